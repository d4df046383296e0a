#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "CoreFixtures.h"
#include "LmFixtures.h"
#include "devices/common/PresetText.h"
#include "devices/core/CBrisaDeviceData.h"

using namespace sonvia::test;

namespace {

// The loudspeaker data with the preset rules of a family that stores into every entry,
// keeps the current kind in a stored entry and takes the kind on a recall.
class KindKeepingDevice : public CCoreDeviceData {
public:
    explicit KindKeepingDevice(const CCoreDeviceData& d) : CCoreDeviceData(d) {}

protected:
    PresetBook GetPresetBook() override
    {
        PresetBook book = CCoreDeviceData::GetPresetBook();
        book.rules = {.factoryEntriesFixed = false,
                      .flagUserEntries = false,
                      .storeKeepsKind = true,
                      .storeTakesStatus = false,
                      .recallTakesKind = true,
                      .streamHoldsNumber = false};
        return book;
    }
};

const sonvia::NameChars kName(reinterpret_cast<const uint8_t*>("Stored name "), 12);

} // namespace

TEST(SharedPresetBookkeeping, RulesOfAFamilyThatKeepsKinds)
{
    KindKeepingDevice d(SampleDevice());
    d.SetPresetKind(9);
    d.SetPresetModified(1);
    d.Config.CfgUserPreset.value = 1;

    d.StorePreset(0, 1, kName);  // a factory entry is written too
    EXPECT_EQ(d.Presets.Entries[1].GetName(), "Stored name ");
    EXPECT_EQ(d.Presets.Entries[1].status, 1);
    EXPECT_EQ(d.Presets.Entries[1].kind, 9);
    EXPECT_EQ(d.Config.CfgUserPreset.value, 0);
    EXPECT_EQ(d.Config.CfgPresetNumber.value, 1);
    EXPECT_EQ(d.Presets.CurrentIndex, 1);
    EXPECT_EQ(d.GetName(), "Stored name ");
    EXPECT_EQ(d.GetPresetModified(), 1);  // the status stays
    EXPECT_EQ(d.GetPresetKind(), 9);

    d.Presets.Entries[6] = CSinglePrst("Other       ", 2, 11);
    d.RecallPreset(0, 6);
    EXPECT_EQ(d.Config.CfgUserPreset.value, 0);
    EXPECT_EQ(d.GetName(), "Other       ");
    EXPECT_EQ(d.GetPresetModified(), 2);
    EXPECT_EQ(d.GetPresetKind(), 11);
}

TEST(SharedPresetText, KindLettersAndNumbers)
{
    const struct {
        int kind;
        const char* letter;
    } cases[] = {{9, "P"}, {10, "F"}, {11, "D"}, {12, "F"}, {0, "U"},
                 {3, "U"}, {8, "U"},  {13, "U"}, {15, "U"}, {-1, "U"}};
    for (const auto& c : cases)
        EXPECT_STREQ(sonvia::PresetKindLetter(c.kind), c.letter) << c.kind;
    EXPECT_EQ(sonvia::PresetNumberText(0), " 1");
    EXPECT_EQ(sonvia::PresetNumberText(16), "17");
}

namespace {

std::vector<uint8_t> PackedConfig(CDeviceData& d, uint8_t fill)
{
    std::vector<uint8_t> record(40, fill);
    d.PackConfig(record);
    return record;
}

// "ENTRY nn" in 12 characters.
std::string EntryName(size_t i)
{
    char name[16];
    std::snprintf(name, sizeof name, "ENTRY %02zu    ", i % 100);
    return name;
}

std::vector<uint8_t> Bytes(const std::string& head, std::vector<uint8_t> tail)
{
    std::vector<uint8_t> bytes(head.begin(), head.end());
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

} // namespace

// The amplifier packs its record into the caller's buffer and keeps the bits no field
// names (word A bits 29-31, B 26-31, C 27-31, D 20-31); the loudspeaker and the processor
// zero them whatever the buffer held.
TEST(SharedConfigRecord, OnlyTheAmplifierKeepsTheCallersUnusedBits)
{
    CRuvoDeviceData amp = AmpFactory(71);
    amp.SetConfigValue23(5);
    // Name, blank password, type 71, read lock 10, air temperature 50, device ID 5.
    const std::string texts = "VIRTUAL     " + std::string(12, ' ');
    EXPECT_EQ(PackedConfig(amp, 0xFF), Bytes(texts, {0x47, 0x0A, 0x00, 0xE0, 0x00, 0x00, 0x00, 0xFC,  //
                                                     0x00, 0x32, 0x00, 0xF8, 0x00, 0x50, 0xF0, 0xFF}));
    EXPECT_EQ(PackedConfig(amp, 0x00), Bytes(texts, {0x47, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
                                                     0x00, 0x32, 0x00, 0x00, 0x00, 0x50, 0x00, 0x00}));

    CBrisaDeviceData speaker;
    speaker.LoadFactoryDefaults(37, false, 0);
    CLmDeviceData processor = LmFactory(65);
    for (CDeviceData* d : {static_cast<CDeviceData*>(&speaker), static_cast<CDeviceData*>(&processor)}) {
        SCOPED_TRACE(d->GetType());
        EXPECT_EQ(PackedConfig(*d, 0xFF), PackedConfig(*d, 0x00));
    }
}

// The name lists a device sends: one record per entry (12 characters, status in the low
// and kind in the high nibble of byte 12, three zero bytes), read back by the family into
// the same entries. The loudspeaker's user list starts after its factory entries, and only
// the loudspeaker has a factory list.
TEST(SharedPresetNameLists, PackedListsReadBackIntoTheirEntries)
{
    struct Case {
        const char* family;
        std::function<std::unique_ptr<CDeviceData>()> make;
        std::function<std::span<CSinglePrst>(CDeviceData&)> entries;
        size_t userBytes;
        size_t firstUserEntry;
        size_t factoryEntries;
    };
    const Case cases[] = {
        {"loudspeaker",
         [] {
             auto d = std::make_unique<CBrisaDeviceData>();
             d->LoadFactoryDefaults(37, false, 0);
             return d;
         },
         [](CDeviceData& d) { return std::span<CSinglePrst>(static_cast<CCoreDeviceData&>(d).Presets.Entries); },
         256, 3, 3},
        {"amplifier", [] { return std::make_unique<CRuvoDeviceData>(AmpFactory(71)); },
         [](CDeviceData& d) { return std::span<CSinglePrst>(static_cast<CRuvoDeviceData&>(d).Presets.Entries); },
         272, 0, 0},
        {"processor", [] { return std::make_unique<CLmDeviceData>(LmFactory(65)); },
         [](CDeviceData& d) { return std::span<CSinglePrst>(static_cast<CLmDeviceData&>(d).Presets.Entries); },
         1280, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        auto sender = c.make();
        const auto sent = c.entries(*sender);
        for (size_t i = 0; i < sent.size(); ++i)
            sent[i] = CSinglePrst(EntryName(i).c_str(), static_cast<int32_t>(i % 3), static_cast<int32_t>(i % 16));
        std::vector<uint8_t> user(c.userBytes, 0xAA);
        sender->PackUserPresetNames(user);
        const size_t second = c.firstUserEntry + 1;
        EXPECT_EQ(std::vector<uint8_t>(user.begin() + 16, user.begin() + 32),
                  Bytes(EntryName(second), {static_cast<uint8_t>(second % 3 | (second % 16) << 4), 0, 0, 0}));

        auto receiver = c.make();
        receiver->SetUserPresetNames(user);
        const auto got = c.entries(*receiver);
        for (size_t i = c.firstUserEntry; i < c.firstUserEntry + c.userBytes / 16; ++i) {
            EXPECT_EQ(got[i].GetName(), sent[i].GetName()) << i;
            EXPECT_EQ(got[i].status, sent[i].status) << i;
            EXPECT_EQ(got[i].kind, sent[i].kind) << i;
        }

        std::vector<uint8_t> factory(48, 0xAA);
        sender->PackFactoryPresetNames(factory);
        if (c.factoryEntries == 0) {
            EXPECT_EQ(factory, std::vector<uint8_t>(48, 0xAA));
            continue;
        }
        receiver->SetFactoryPresetNames(factory);
        for (size_t i = 0; i < c.factoryEntries; ++i)
            EXPECT_EQ(got[i].GetName(), sent[i].GetName()) << i;
    }
}

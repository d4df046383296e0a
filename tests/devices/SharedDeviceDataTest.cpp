#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "devices/common/PresetText.h"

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
                      .recallTakesKind = true};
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

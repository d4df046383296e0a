/*
 * Tests the graphic equaliser CGeq28 and its band type CGeqln through each form their values take:
 * the binary stream, register messages, the packed setup image and the XML preset document.
 * Factory builds an equaliser with known descriptors and values, a test changes a few of them, and
 * the result is compared with bytes or text written out by hand. Bytes turns a block into its
 * stream, which also serves as a quick way to show that nothing at all changed. A recurring point
 * is that values travel while register addresses and ranges stay with the receiving object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include "model/BlockTestKit.h"
#include "model/CGeq28.h"
#include "model/PresetXml.h"
#include "support/StreamBytes.h"

using sonvia::test::Golden;
using sonvia::test::LoadFrom;
using sonvia::test::Written;

namespace {

constexpr int kPage = 0x010A;

CBaseData P(int reg, int max, int min, int value)
{
    return CBaseData(CVscpInfo(kPage, reg, 1), CGlobalInfo(1, 1, 1, 2, max, min), value);
}

// Builds band i in the order type, frequency, gain, active. The gain alone has a register of its
// own, 3 + i, so the 28 bands cover registers 3 to 30; the other three carry register 0. The
// frequency value i + 2 runs from 2 to 29, which is exactly its allowed range.
CGeqln FactoryBand(int i)
{
    return CGeqln(CGlobalInfo(1, 1, 1, 2, 0, 0), CGraphInfo(0, 0, 7, i), P(0, 2, 0, 0), P(0, 29, 2, i + 2),
                  P(3 + i, 136, 16, 76), P(0, 1, 0, 1));
}

CGeq28 Factory()
{
    std::vector<CGeqln> bands;
    for (int i = 0; i < CGeq28::kBands; ++i)
        bands.push_back(FactoryBand(i));
    // The 99 passed here does not become the count: BandCount reads 28 afterwards, as
    // SetTakesAllBandsAndCopyKeepsTheCount checks.
    return CGeq28(CGlobalInfo(1, 1, 1, 2, 0, 0), CGraphInfo(0, 0, 7, 0), 99, P(0, 2, 0, 0), P(1, 1, 0, 1),
                  P(2, 1, 0, 0), bands);
}

// Mirrors FactoryBand byte for byte except for the gain, which the caller supplies. A change to a
// range or register there must be repeated here.
void GoldenBand(Golden& g, int i, int gain)
{
    g.Head(1, 2, 0, 0, {0, 0, 7, i});
    g.Param(kPage, 0, 1, 2, 2, 0, 0);
    g.Param(kPage, 0, 1, 2, 29, 2, i + 2);
    g.Param(kPage, 3 + i, 1, 2, 136, 16, gain);
    g.Param(kPage, 0, 1, 2, 1, 0, 1);
}

sonvia::RegisterMessage Msg(uint8_t reg, uint8_t value)
{
    // Bytes 1 and 2 spell the page 0x010A, followed by the register and its value. The three
    // trailing bytes are non-zero, so a reader that took more than one value byte would give a
    // wrong result.
    const uint8_t d[8] = {7, 1, 10, reg, value, 0xAA, 0xBB, 0xCC};
    return sonvia::RegisterMessage::From(d);
}

template <typename T>
std::vector<uint8_t> Bytes(const T& block)
{
    return Written([&](wxOutputStream& o) { block.Save(o); });
}

} // namespace

TEST(GraphicEq, BandStreamIs223BytesAsLaidOut)
{
    CGeqln band = FactoryBand(5);
    band.Gain.value = 100;
    Golden g;
    GoldenBand(g, 5, 100);
    // 35 bytes of head and four parameters of 47 bytes: 35 + 188 = 223.
    ASSERT_EQ(g.bytes.size(), 223u);
    EXPECT_EQ(Bytes(band), g.bytes);
}

TEST(GraphicEq, EqualiserStreamIs6424BytesAsLaidOut)
{
    CGeq28 geq = Factory();
    geq.Bands[27].Gain.value = 130;
    geq.Flat.value = 1;

    Golden g;
    g.Head(1, 2, 0, 0, {0, 0, 7, 0});
    g.I32(28);
    g.Param(kPage, 0, 1, 2, 2, 0, 0);
    g.Param(kPage, 1, 1, 2, 1, 0, 1);
    g.Param(kPage, 2, 1, 2, 1, 0, 1);
    for (int i = 0; i < 28; ++i)
        GoldenBand(g, i, i == 27 ? 130 : 76);
    // Head 35, count 4, three parameters 141 and 28 bands of 223 bytes: 180 + 6244 = 6424.
    ASSERT_EQ(g.bytes.size(), 6424u);
    EXPECT_EQ(Bytes(geq), g.bytes);
}

TEST(GraphicEq, LoadTakesValuesHeadsAndCountButKeepsDescriptors)
{
    CGeq28 stored = Factory();
    stored.BandCount = 0;  // the count is stored only: all 28 bands still follow
    stored.GlobalInfo.modified = 0;
    stored.Bands[27].GraphInfo.index = 99;
    stored.Bands[27].Gain.value = 17;
    stored.Bypass.value = 0;
    // This page goes into the stream, so the check on live below proves that the loader reads past
    // stored descriptors without taking them over.
    stored.Bands[3].Gain.VscpInfo.page = 0x7777;

    CGeq28 live = Factory();
    live.BandCount = 28;
    live.Bands[3].Gain.VscpInfo.reg = 42;
    LoadFrom(live, Bytes(stored));
    EXPECT_EQ(live.BandCount, 0);
    EXPECT_EQ(live.GlobalInfo.modified, 0);
    EXPECT_EQ(live.Bands[27].GraphInfo.index, 99);
    EXPECT_EQ(live.Bands[27].Gain.value, 17);
    EXPECT_EQ(live.Bypass.value, 0);
    EXPECT_EQ(live.Bands[3].Gain.VscpInfo.page, kPage);
    EXPECT_EQ(live.Bands[3].Gain.VscpInfo.reg, 42);
}

TEST(GraphicEq, SetTakesAllBandsAndCopyKeepsTheCount)
{
    CGeq28 geq = Factory();
    EXPECT_EQ(geq.BandCount, 28);
    EXPECT_EQ(geq.Bands[27].Gain.VscpInfo.reg, 30);
    EXPECT_EQ(geq.Bands[27].Freq.value, 29);

    // A default equaliser has count 0, unlike one built from a table. Copying takes the count as
    // it stands, here 4, and does not work it out again from the bands.
    CGeq28 empty;
    EXPECT_EQ(empty.BandCount, 0);
    geq.BandCount = 4;
    CGeq28 copy(geq);
    EXPECT_EQ(copy.BandCount, 4);
    EXPECT_EQ(Bytes(copy), Bytes(geq));
}

TEST(GraphicEq, CopyValuesAndSetModifiedCoverEveryBand)
{
    CGeq28 from = Factory();
    from.Type.value = 2;
    // 76 lies above the maximum of 1, so this also shows that CopyValues does not clamp.
    from.Flat.value = 76;
    from.Bands[27].Active.value = 0;
    from.Bands[0].Freq.value = 9;

    CGeq28 to;  // default descriptors and count 0
    to.CopyValues(from);
    EXPECT_EQ(to.BandCount, 0);
    EXPECT_EQ(to.Type.value, 2);
    EXPECT_EQ(to.Flat.value, 76);
    EXPECT_EQ(to.Bands[27].Active.value, 0);
    EXPECT_EQ(to.Bands[0].Freq.value, 9);
    EXPECT_EQ(to.Bands[27].Gain.VscpInfo.reg, 0);
    EXPECT_EQ(to.Bands[27].Gain.GlobalInfo.max, 0);

    from.SetModified(0);
    EXPECT_EQ(from.GlobalInfo.modified, 0);
    // The flag sits in each head and in each parameter separately, so both levels are walked for
    // the equaliser and for its bands.
    for (const CBaseData* p : {&from.Type, &from.Bypass, &from.Flat})
        EXPECT_EQ(p->GlobalInfo.modified, 0);
    for (const CGeqln& b : from.Bands) {
        EXPECT_EQ(b.GlobalInfo.modified, 0);
        for (const CBaseData* p : {&b.Type, &b.Freq, &b.Gain, &b.Active})
            EXPECT_EQ(p->GlobalInfo.modified, 0);
    }
}

TEST(GraphicEq, MessagesByRegister)
{
    {
        CGeq28 geq = Factory();
        geq.ApplyMessage(Msg(0, 2));  // the curve type goes to every band too
        EXPECT_EQ(geq.Type.value, 2);
        for (const CGeqln& b : geq.Bands)
            EXPECT_EQ(b.Type.value, 2);
    }
    {
        CGeq28 geq = Factory();
        geq.ApplyMessage(Msg(1, 0));
        geq.ApplyMessage(Msg(2, 76));
        geq.ApplyMessage(Msg(3, 200));  // unsigned byte, no clamping
        // Gain registers map to band reg - 3, so 30 reaches band 27. The value arrives as 255 and
        // not as -1.
        geq.ApplyMessage(Msg(30, 0xFF));
        EXPECT_EQ(geq.Bypass.value, 0);
        EXPECT_EQ(geq.Flat.value, 76);
        EXPECT_EQ(geq.Bands[0].Gain.value, 200);
        EXPECT_EQ(geq.Bands[27].Gain.value, 255);
        EXPECT_EQ(geq.Bands[1].Gain.value, 76);
        EXPECT_EQ(geq.Bands[0].Type.value, 0);
        EXPECT_EQ(geq.Bands[0].GlobalInfo.modified, 1);
    }
    CGeq28 geq = Factory();
    const auto before = Bytes(geq);
    // 31 is the first register past the last band's gain. Comparing whole streams shows that no
    // value, flag or count moved.
    for (uint8_t reg : {31, 32, 52, 128, 255}) {
        geq.ApplyMessage(Msg(reg, 9));
        EXPECT_EQ(Bytes(geq), before) << int(reg);
    }
}

TEST(GraphicEq, BandMessagesTakeTypeAndAnyGainRegister)
{
    struct Case {
        // A band does not compare the register with its own: band 4 has gain register 7, yet 3, 17
        // and 30 all set its gain. Picking the right band is therefore up to the equaliser.
        // Register 0 sets the type, and 1, 2 and anything from 31 up do nothing.
        uint8_t reg;
        int type, gain;
    } cases[] = {{0, 9, 76}, {1, 0, 76}, {2, 0, 76}, {3, 0, 9}, {17, 0, 9}, {30, 0, 9}, {31, 0, 76}, {255, 0, 76}};
    for (const Case& c : cases) {
        CGeqln band = FactoryBand(4);
        band.ApplyMessage(Msg(c.reg, 9));
        EXPECT_EQ(band.Type.value, c.type) << int(c.reg);
        EXPECT_EQ(band.Gain.value, c.gain) << int(c.reg);
        EXPECT_EQ(band.Freq.value, 6) << int(c.reg);
        EXPECT_EQ(band.Active.value, 1) << int(c.reg);
    }
}

TEST(GraphicEq, ClampCoversParametersAndBands)
{
    CGeq28 geq = Factory();
    // ClampValues reports whether it had to change something, so values already in range give
    // false.
    EXPECT_FALSE(geq.ClampValues());
    geq.Bands[27].Gain.value = 200;
    EXPECT_TRUE(geq.ClampValues());
    EXPECT_EQ(geq.Bands[27].Gain.value, 136);
    geq.Bypass.value = -3;
    EXPECT_TRUE(geq.ClampValues());
    EXPECT_EQ(geq.Bypass.value, 0);
    // The band is clamped on its own first, to its minimum 2, so the equaliser then finds nothing
    // left to correct.
    geq.Bands[0].Freq.value = 0;
    EXPECT_TRUE(geq.Bands[0].ClampValues());
    EXPECT_EQ(geq.Bands[0].Freq.value, 2);
    EXPECT_FALSE(geq.ClampValues());
}

TEST(GraphicEq, SetupImageKeepsUnownedBitsAndMasksValues)
{
    CGeq28 geq = Factory();
    geq.Type.value = 9;     // 3 bits: 1
    geq.Bypass.value = 1;
    geq.Bands[0].Freq.value = 40;  // 5 bits: 8
    geq.Bands[0].Type.value = 2;
    geq.Bands[0].Gain.value = 0x1AB;  // 8 bits: 0xAB
    geq.Bands[0].Active.value = 1;
    geq.Bands[27].Active.value = 6;  // 2 bits: 2

    // Starting from all ones makes it visible when packing clears a bit that belongs to no field.
    std::vector<uint8_t> region(CGeq28::kSetupSize, 0xFF);
    geq.PackImage(CGeq28::Image(region));

    std::vector<uint8_t> expected(CGeq28::kSetupSize, 0xFF);
    // word 0: bits 0-2 type 1, bits 3-4 bypass 1, rest kept
    expected[0] = 0xE0 | (1 << 3) | 1;
    // band 0: type 2 (bits 0-2), freq 8 (bits 3-7), gain 0xAB (bits 8-15), active 1 (bits 16-17)
    expected[4] = static_cast<uint8_t>(2 | (8 << 3));
    expected[5] = 0xAB;
    expected[6] = 0xFC | 1;
    for (int i = 1; i < 28; ++i) {
        // The equaliser's own word fills bytes 0 to 3 and band i starts at 4 + 4 * i, so band 27
        // starts at 112. The fourth byte of each word holds no field and stays 0xFF.
        const int at = 4 + 4 * i;
        expected[at] = static_cast<uint8_t>(0 | ((i + 2) << 3));
        expected[at + 1] = 76;
        expected[at + 2] = static_cast<uint8_t>(0xFC | (i == 27 ? 2 : 1));
    }
    EXPECT_EQ(region, expected);

    CGeq28 back = Factory();
    back.Flat.value = 76;
    back.UnpackImage(CGeq28::ConstImage(region));
    // Flat has no place in the image, and unpacking sets it to 0 instead of leaving the old 76.
    EXPECT_EQ(back.Flat.value, 0);
    EXPECT_EQ(back.Type.value, 1);
    EXPECT_EQ(back.Bypass.value, 1);
    EXPECT_EQ(back.Bands[0].Freq.value, 8);
    EXPECT_EQ(back.Bands[0].Gain.value, 0xAB);
    EXPECT_EQ(back.Bands[0].Type.value, 2);
    EXPECT_EQ(back.Bands[27].Freq.value, 29);
    EXPECT_EQ(back.Bands[27].Active.value, 2);
    EXPECT_EQ(back.Bands[27].Gain.VscpInfo.reg, 30);
}

TEST(GraphicEq, EqualiserCreatedByNameHasNoBandsInUse)
{
    // Creation by name yields a default object, which the caller owns; hence the unique_ptr and
    // the count of 0.
    std::unique_ptr<wxObject> geq(wxClassInfo::FindClass("CGeq28")->CreateObject());
    EXPECT_EQ(static_cast<CGeq28*>(geq.get())->BandCount, 0);
}

namespace {

struct GeqRead {
    bool ok;
    CGeq28 geq;
};
// Wraps the body in a processor root and reads it into a factory equaliser, so the caller can see
// both the verdict and what was or was not overwritten.
GeqRead ReadGeq(const std::string& body)
{
    wxXmlDocument doc;
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<processor>" + body + "</processor>";
    // EXPECT is needed because the ASSERT macros return without a value, which does not compile in
    // a function that returns one.
    EXPECT_TRUE(sonvia::PresetXml::ParseText(wxString::FromUTF8(text), doc)) << text;
    GeqRead r{false, Factory()};
    r.ok = CGeq28::FromXml(doc, r.geq);
    return r;
}

} // namespace

TEST(GraphicEqXml, DocumentHoldsTypeBypassAnd28Cells)
{
    CGeq28 geq = Factory();
    geq.BandCount = 0;  // every band is written whatever the count
    geq.Type.value = 2;
    geq.Bypass.value = 0;
    geq.Flat.value = 76;  // not part of the document
    geq.Bands[27].Gain.value = 136;
    geq.Bands[3].Active.value = 0;

    std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<processor>\n"
                           "  <proctype>geq</proctype>\n"
                           "  <release system=\"CORE\">001</release>\n"
                           "  <type>2</type>\n"
                           "  <bypass>0</bypass>\n";
    for (int i = 0; i < 28; ++i) {
        expected += "  <cell number=\"" + std::to_string(i) + "\">\n";
        expected += "    <type>0</type>\n";
        expected += "    <freq>" + std::to_string(i + 2) + "</freq>\n";
        expected += "    <gain>" + std::to_string(i == 27 ? 136 : 76) + "</gain>\n";
        expected += "    <active>" + std::to_string(i == 3 ? 0 : 1) + "</active>\n";
        expected += "  </cell>\n";
    }
    expected += "</processor>\n";
    EXPECT_EQ(sonvia::PresetXml::BlockToText(geq), wxString::FromUTF8(expected));
}

TEST(GraphicEqXml, AcceptedDocuments)
{
    // Fractions are cut off, so 1.8 gives 1. The flat and q elements are passed over, cells may
    // come in any order, and whatever a document omits keeps its factory value.
    GeqRead r = ReadGeq("<type>1.8</type><bypass>0</bypass><flat>76</flat>"
                        "<cell number=\"27\"><gain>100</gain><freq>40</freq><q>3</q></cell>"
                        "<cell number=\"0\"><type>2</type><active>0</active></cell>");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.geq.Type.value, 1);
    EXPECT_EQ(r.geq.Bypass.value, 0);
    EXPECT_EQ(r.geq.Flat.value, 0);
    EXPECT_EQ(r.geq.Bands[27].Gain.value, 100);
    EXPECT_EQ(r.geq.Bands[27].Freq.value, 40);  // raw, not clamped
    EXPECT_EQ(r.geq.Bands[0].Type.value, 2);   // a band's own type, not the root's
    EXPECT_EQ(r.geq.Bands[0].Active.value, 0);
    // Unlike a type message, the type at the root is not spread to the bands, so band 1 keeps 0.
    EXPECT_EQ(r.geq.Bands[1].Type.value, 0);
    EXPECT_EQ(r.geq.BandCount, 28);
}

TEST(GraphicEqXml, RefusedDocumentsLeaveTheEqualiserAsItWas)
{
    // Several bodies put a valid type before the faulty element. If values were stored while
    // reading, that 2 would remain and the stream comparison would fail.
    const char* bodies[] = {
        "<cell number=\"28\"><gain>1</gain></cell>",
        "<cell number=\"-1\"><gain>1</gain></cell>",
        "<type>2</type><proctype>deq</proctype>",
        "<type>2</type><release>01</release>",
        "<bypass>no</bypass>",
        "<type></type>",
        "<cell number=\"0\"><gain>-</gain></cell>",
        "<cell><gain>1</gain></cell>",
    };
    const auto factory = Bytes(Factory());
    for (const char* body : bodies) {
        GeqRead r = ReadGeq(body);
        EXPECT_FALSE(r.ok) << body;
        EXPECT_EQ(Bytes(r.geq), factory) << body;
    }
}

TEST(GraphicEqXml, FileRoundTrip)
{
    // The process id in the name keeps test runs that go on at the same time from sharing a file.
    const wxString path = wxFileName(wxFileName::GetTempDir(),
                                     wxString::Format("sonvia-geq-%lu.geq", wxGetProcessId()))
                              .GetFullPath();
    CGeq28 saved = Factory();
    saved.Type.value = 2;
    saved.Bands[14].Gain.value = 20;
    saved.Flat.value = 76;
    ASSERT_TRUE(saved.SaveXmlFile(path));

    CGeq28 loaded = Factory();
    ASSERT_TRUE(CGeq28::LoadXmlFile(path, loaded));
    EXPECT_EQ(loaded.Type.value, 2);
    EXPECT_EQ(loaded.Bands[14].Gain.value, 20);
    EXPECT_EQ(loaded.Flat.value, 0);
    wxRemoveFile(path);

    // Loading the file just removed is expected to fail; wxLogNull holds back wxWidgets' own error
    // output until the test ends.
    wxLogNull quiet;
    EXPECT_FALSE(CGeq28::LoadXmlFile(path, loaded));
}

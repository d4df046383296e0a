/*
 * Checks the array equaliser bank in memory and in its two stored forms, the binary stream and the
 * "peqarray" XML document used for files and the clipboard. The bank has seven band slots but the
 * table helper fills five, so the last two show how default slots are handled. The stream carries
 * heads, the count and all values; the XML carries six values per cell and leaves Enable, the
 * count and the bank parameters to the target. A load that fails must leave its target as it was,
 * so the tests compare the whole bank afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include "BlockTestKit.h"
#include "model/CParEqArray.h"
#include "model/CStaticEq.h"
#include "model/PresetXml.h"
#include "support/StreamBytes.h"

using sonvia::test::Golden;
using sonvia::test::Written;

namespace {

constexpr int kPage = 0x0108;

// The lower limit is fixed at 0, so callers give only the register, the upper limit and the value.
CBaseData P(int reg, int max, int value)
{
    return CBaseData(CVscpInfo(kPage, reg, 1), CGlobalInfo(1, 1, 1, 2, max, 0), value);
}

// Band b as an array's table gives it: the member loudspeakers' registers and ranges.
CParEqArray TableBand(int b)
{
    // Each band takes six registers, so band 4 starts at 24. The arguments follow the order of the
    // members and not of the registers: Freq is at r + 3 and Gain at r + 1. Enable is outside this
    // run and gets register -1.
    const int r = 6 * b;
    return CParEqArray(CGlobalInfo(1, 1, 1, 2, 0, 0), CGraphInfo(0, 0, 4, b), P(r + 0, 13, 0), P(r + 3, 220, 120),
                       P(r + 2, 59, 19), P(r + 1, 152, 76), P(r + 4, 1, 0), P(r + 5, 12, 0), P(-1, 1, b % 2));
}

CStaticEqArray TableBank()
{
    // Slots 5 and 6 are not given and keep their defaults. The bank's own registers, 42 and 43,
    // still come after room for seven bands, 7 * 6 = 42.
    const CParEqArray bands[5] = {TableBand(0), TableBand(1), TableBand(2), TableBand(3), TableBand(4)};
    return CStaticEqArray(CGlobalInfo(1, 1, 1, 2, 0, 0), CGraphInfo(0, 0, 4, 0), P(42, 15, 3), P(43, 3, 1), bands);
}

Golden BandGolden(int b)
{
    // Spelled out in stream order without using Save, so two members swapped in the stream would
    // change the bytes.
    const int r = 6 * b;
    return Golden()
        .Head(1, 2, 0, 0, {0, 0, 4, b})
        .Param(kPage, r + 0, 1, 2, 13, 0, 0)
        .Param(kPage, r + 3, 1, 2, 220, 0, 120)
        .Param(kPage, r + 2, 1, 2, 59, 0, 19)
        .Param(kPage, r + 1, 1, 2, 152, 0, 76)
        .Param(kPage, r + 4, 1, 2, 1, 0, 0)
        .Param(kPage, r + 5, 1, 2, 12, 0, 0)
        .Param(kPage, -1, 1, 2, 1, 0, b % 2);
}

Golden DefaultBandGolden()
{
    Golden g;
    g.Head(1, 0, 0, 0, {0, 0, 0, 0});
    // A default band still saves seven parameters after its head, so it takes as many bytes as a
    // filled one.
    for (int i = 0; i < 7; ++i)
        g.Param(0, 0, 0, 0, 0, 0, 0);
    return g;
}

// Every value of the bank, Enable included, in a fixed order.
std::vector<int32_t> AllValues(const CStaticEqArray& eq)
{
    std::vector<int32_t> v{eq.BandCount, eq.BankParam1.value, eq.BankParam2.value};
    for (const CParEqArray& b : eq.Bands)
        v.insert(v.end(), {b.Type.value, b.Freq.value, b.Band.value, b.Gain.value, b.Flat.value, b.Slope.value,
                           b.Enable.value});
    return v;
}

// Takes in registers, ranges and heads as well, so equal bytes prove more than equal AllValues
// lists.
std::vector<uint8_t> Bytes(const CStaticEqArray& eq)
{
    return Written([&](wxOutputStream& o) { eq.Save(o); });
}

// The process ID in the name keeps test runs that overlap from using the same file.
wxString TempPath(const wxString& name)
{
    return wxFileName(wxFileName::GetTempDir(), wxString::Format("sonvia-%lu-%s", wxGetProcessId(), name))
        .GetFullPath();
}

} // namespace

TEST(ArrayEq, StreamFormsAreByteExact)
{
    const auto bandBytes = Written([](wxOutputStream& o) { TableBand(3).Save(o); });
    // A 35-byte head and seven parameters of 47 bytes: 35 + 7 * 47 = 364.
    ASSERT_EQ(bandBytes.size(), 364u);
    EXPECT_EQ(bandBytes, BandGolden(3).bytes);

    Golden g;
    g.Head(1, 2, 0, 0, {0, 0, 4, 0}).I32(5).Param(kPage, 42, 1, 2, 15, 0, 3).Param(kPage, 43, 1, 2, 3, 0, 1);
    for (int b = 0; b < 5; ++b)
        g.Append(BandGolden(b));
    // BandCount says 5, yet all seven slots are written; the count does not set the length of the
    // stream.
    g.Append(DefaultBandGolden()).Append(DefaultBandGolden());
    const auto bankBytes = Bytes(TableBank());
    // Head, count, two bank parameters and seven bands: 35 + 4 + 2 * 47 + 7 * 364 = 2681.
    ASSERT_EQ(bankBytes.size(), 2681u);
    EXPECT_EQ(bankBytes, g.bytes);
}

TEST(ArrayEq, TableConstructionAndCopyKeepEverySlot)
{
    const CStaticEqArray bank = TableBank();
    EXPECT_EQ(bank.BandCount, 5);
    EXPECT_EQ(bank.Bands[4].Gain.VscpInfo.reg, 25);
    EXPECT_EQ(bank.Bands[5].Gain.VscpInfo.page, 0);
    EXPECT_EQ(bank.Bands[6].Enable.GlobalInfo.max, 0);

    CStaticEqArray source = bank;
    // Slot 6 is changed while the count drops to 2, so a copy that stopped at BandCount, or that
    // left out the ranges, would give different bytes.
    source.Bands[6].Enable.value = 1;
    source.Bands[6].Enable.GlobalInfo.max = 1;
    source.BandCount = 2;
    CStaticEqArray copy;
    copy.Copy(source);
    EXPECT_EQ(Bytes(copy), Bytes(source));

    // Creating the bank by its class name gives a count of 0. Deleting it through wxObject works
    // because that destructor is virtual.
    std::unique_ptr<wxObject> byName(wxClassInfo::FindClass("CStaticEqArray")->CreateObject());
    EXPECT_EQ(static_cast<CStaticEqArray*>(byName.get())->BandCount, 0);
}

TEST(ArrayEq, LoadTakesHeadsCountAndValuesButKeepsDescriptors)
{
    CStaticEqArray source = TableBank();
    source.BandCount = 9;  // no bound on the count
    source.GraphInfo = CGraphInfo(1, 2, 3, 4);
    source.BankParam2.value = 77;
    source.Bands[6].GraphInfo = CGraphInfo(5, 6, 7, 6);
    source.Bands[2].Gain.value = 999;  // beyond its range: kept as stored
    source.Bands[6].Enable.value = 1;
    // Clears the flag in one band's head, to show that this flag does come from the stream.
    source.Bands[1].SetModified(0);
    const auto bytes = Bytes(source);

    // A default bank is used on purpose: its registers and ranges are 0, while the stream holds
    // those of the table, so taking them over would show.
    CStaticEqArray target;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(target.Load(in));
    EXPECT_EQ(AllValues(target), AllValues(source));
    EXPECT_EQ(target.GraphInfo, source.GraphInfo);
    EXPECT_EQ(target.Bands[6].GraphInfo, source.Bands[6].GraphInfo);
    EXPECT_EQ(target.Bands[1].GlobalInfo.modified, 0);
    // Descriptors are the target's own.
    EXPECT_EQ(target.Bands[2].Gain.VscpInfo.reg, 0);
    EXPECT_EQ(target.Bands[2].Gain.GlobalInfo.max, 0);
    EXPECT_EQ(target.Bands[2].Gain.GlobalInfo.modified, 1);
}

TEST(ArrayEq, ShortStreamFailsAndChangesNothing)
{
    CStaticEqArray source = TableBank();
    // Gain and count now differ from the target's, so a value stored before the stream ran out
    // would be noticed.
    source.Bands[0].Gain.value = 11;
    source.BandCount = 3;
    const auto bytes = Bytes(source);
    const auto before = Bytes(TableBank());
    // The cuts fall before any data, after one byte, after the head and count (35 + 4 = 39), four
    // bytes into the first band (39 + 2 * 47 + 4 = 137), and one byte before the end.
    for (size_t cut : {size_t{0}, size_t{1}, size_t{39}, size_t{137}, size_t{2680}}) {
        CStaticEqArray target = TableBank();
        wxMemoryInputStream in(bytes.data(), cut);
        EXPECT_FALSE(target.Load(in)) << cut;
        EXPECT_EQ(Bytes(target), before) << cut;
    }

    const auto bandBytes = Written([](wxOutputStream& o) { TableBand(1).Save(o); });
    CParEqArray band = TableBand(4);
    // The same rule holds for a band loaded by itself, here with 363 of its 364 bytes.
    wxMemoryInputStream in(bandBytes.data(), bandBytes.size() - 1);
    EXPECT_FALSE(band.Load(in));
    EXPECT_EQ(Written([&](wxOutputStream& o) { band.Save(o); }), BandGolden(4).bytes);
}

// --- "peqarray" preset documents ---

namespace {

CStaticEqArray XmlSample()
{
    CStaticEqArray eq = TableBank();
    for (int b = 0; b < 7; ++b) {
        CParEqArray& band = eq.Bands[b];
        // All seven slots are filled, and the larger members get separate offsets, so a value that
        // lands in the wrong band or member is noticed. Band 6 has slope -1 to put a negative
        // number into the text.
        band.Type.value = b;
        band.Freq.value = 100 + b;
        band.Band.value = 10 + b;
        band.Gain.value = 70 + b;
        band.Flat.value = b % 2;
        band.Slope.value = b == 6 ? -1 : 2 * b;
        band.Enable.value = b < 3 ? 1 : 0;
    }
    return eq;
}

struct Read {
    bool ok;
    CStaticEqArray eq;
};
Read ReadText(const wxString& body)
{
    // The target starts as the sample, so elements that the body leaves out keep known values, and
    // a refused document can be compared with the same sample.
    Read r{false, XmlSample()};
    r.ok = sonvia::PresetXml::BlockFromText(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><processor>" + body + "</processor>", r.eq);
    return r;
}

} // namespace

TEST(ArrayEqXml, WriterEmitsTheFrameAndSevenCellsWithoutEnable)
{
    CStaticEqArray eq = XmlSample();
    // A count of 2 does not shorten the document; the expected text still has seven cells.
    eq.BandCount = 2;
    wxString expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<processor>\n"
                        "  <proctype>peqarray</proctype>\n"
                        "  <release system=\"CORE\">001</release>\n";
    const int slope[7] = {0, 2, 4, 6, 8, 10, -1};
    for (int b = 0; b < 7; ++b) {
        expected += wxString::Format("  <cell number=\"%d\">\n"
                                     "    <type>%d</type>\n"
                                     "    <freq>%d</freq>\n"
                                     "    <band>%d</band>\n"
                                     "    <gain>%d</gain>\n"
                                     "    <flat>%d</flat>\n"
                                     "    <slope>%d</slope>\n"
                                     "  </cell>\n",
                                     b, b, 100 + b, 10 + b, 70 + b, b % 2, slope[b]);
    }
    expected += "</processor>\n";
    EXPECT_EQ(sonvia::PresetXml::BlockToText(eq), expected);
}

TEST(ArrayEqXml, FileAndClipboardRoundTripsLeaveEnableAlone)
{
    CStaticEqArray target = TableBank();
    target.BankParam1.value = 9;
    target.BandCount = 4;
    for (CParEqArray& b : target.Bands)
        b.Enable.value = 1;
    // The expected bank is the sample with the target's own values put back for everything the XML
    // does not carry.
    CStaticEqArray expected = XmlSample();
    expected.BankParam1.value = 9;
    expected.BandCount = 4;
    for (CParEqArray& b : expected.Bands)
        b.Enable.value = 1;

    const wxString path = TempPath("array.peq");
    ASSERT_TRUE(XmlSample().SaveXmlFile(path));
    CStaticEqArray fromFile = target;
    ASSERT_TRUE(CStaticEqArray::LoadXmlFile(path, fromFile));
    EXPECT_EQ(AllValues(fromFile), AllValues(expected));
    // Registers stay the target's: band 3 starts at 18 and Freq is three further on.
    EXPECT_EQ(fromFile.Bands[3].Freq.VscpInfo.reg, 21);
    wxRemoveFile(path);

    CStaticEqArray pasted = target;
    ASSERT_TRUE(sonvia::PresetXml::BlockFromText(sonvia::PresetXml::BlockToText(XmlSample()), pasted));
    EXPECT_EQ(AllValues(pasted), AllValues(expected));
    EXPECT_STREQ(CStaticEqArray::kClipboardFormat, "zwx_processor_arraypeq");

    // A cell's "enable" element is not a member of the document.
    Read r = ReadText("<cell number='6.9'><enable>0</enable><gain>1</gain></cell>");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.eq.Bands[6].Gain.value, 1);
    EXPECT_EQ(r.eq.Bands[0].Enable.value, 1);
    EXPECT_EQ(r.eq.Bands[6].Enable.value, 0);
}

TEST(ArrayEqXml, RefusedDocumentsChangeNothing)
{
    // Cell numbers run from 0 to 6 and may not be missing. A proctype that is present must match
    // exactly, without added blanks. Two cases put a good cell before the bad part: if cells were
    // applied as they are read, band 0 would show gain 1 where the sample has 70.
    const char* cases[] = {
        "<cell number='7'><gain>1</gain></cell>",
        "<cell number='-1'><gain>1</gain></cell>",
        "<proctype>peq</proctype>",
        "<proctype> peqarray </proctype>",
        "<cell number='0'><gain>1</gain></cell><release>002</release>",
        "<cell number='0'><gain>1</gain></cell><cell number='1'><gain>x</gain></cell>",
        "<cell><gain>1</gain></cell>",
    };
    for (const char* body : cases) {
        Read r = ReadText(body);
        EXPECT_FALSE(r.ok) << body;
        EXPECT_EQ(AllValues(r.eq), AllValues(XmlSample())) << body;
    }
    CStaticEqArray wrongRoot = XmlSample();
    // The cell itself is acceptable here; the document is refused for its root element, which has
    // to be "processor".
    EXPECT_FALSE(sonvia::PresetXml::BlockFromText("<peqarray><cell number='0'/></peqarray>", wrongRoot));

    // Neither EQ bank reads the other's document.
    CStaticEq staticEq;
    // Tried in both directions, because the two banks share the same frame and readers. The array
    // bank is also compared afterwards, as a refusal must leave its values alone.
    EXPECT_FALSE(sonvia::PresetXml::BlockFromText(sonvia::PresetXml::BlockToText(XmlSample()), staticEq));
    CStaticEqArray array = XmlSample();
    EXPECT_FALSE(sonvia::PresetXml::BlockFromText(sonvia::PresetXml::BlockToText(CStaticEq()), array));
    EXPECT_EQ(AllValues(array), AllValues(XmlSample()));
}

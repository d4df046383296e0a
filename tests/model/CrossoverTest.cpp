/*
 * Tests the crossover block, which holds two filters, two bank parameters and a stored filter
 * count, and the XML preset form of the filters. The binary stream carries the whole block, while
 * XML carries filter values alone, so the rest of a target block must outlive an XML load. Sample
 * builds the common starting block and FilterValues flattens its filters for comparison. Read
 * parses a document into a fresh Sample, which makes both partial updates and unwanted changes
 * visible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include "BlockTestKit.h"
#include "model/CXover.h"
#include "model/PresetXml.h"
#include "support/StreamBytes.h"

using sonvia::test::ExportText;
using sonvia::test::Golden;
using sonvia::test::LoadFrom;
using sonvia::test::Written;

using sonvia::test::PackOver;
using sonvia::test::UnpackFrom;

namespace {

constexpr auto& P = sonvia::test::Param;

// Output 1 of a loudspeaker: filter f at registers 3f..3f+2 of page 0x1107.
CXovEq Filter(int f, int type, int freq, int byp)
{
    // Limits are 0..25 for Type, 18..220 for Freq and 0..1 for Byp; the clamp test relies on them.
    return CXovEq(CGlobalInfo(1, 1, 1, 9, 0, 0), CGraphInfo(0, 128, 1, f), P(0x1107, 3 * f, 1, 9, 25, 0, type),
                  P(0x1107, 3 * f + 1, 1, 9, 220, 18, freq), P(0x1107, 3 * f + 2, 1, 9, 1, 0, byp));
}

CXover Sample()
{
    // The bank parameters have no size and limits of 0..0, so clamping turns whatever they hold
    // into 0. The count is not passed, yet the stream test expects 2.
    const CXovEq filters[] = {Filter(0, 4, 120, 1), Filter(1, 7, 60, 0)};
    return CXover(CGlobalInfo(1, 1, 1, 9, 0, 0), CGraphInfo(0, 128, 1, 0), P(0, 0, 0, 9, 0, 0, 0),
                  P(0, 0, 0, 9, 0, 0, 0), filters);
}

Golden FilterBytes(int f, int type, int freq, int byp)
{
    Golden g;
    g.Head(1, 9, 0, 0, {0, 128, 1, f})
        .Param(0x1107, 3 * f, 1, 9, 25, 0, type)
        .Param(0x1107, 3 * f + 1, 1, 9, 220, 18, freq)
        .Param(0x1107, 3 * f + 2, 1, 9, 1, 0, byp);
    return g;
}

// Lists Type, Freq, Byp of filter 0 and then of filter 1, so one comparison covers both filters
// and shows a value that landed in the wrong one.
std::vector<int32_t> FilterValues(const CXover& x)
{
    std::vector<int32_t> v;
    for (const CXovEq& f : x.Filters)
        v.insert(v.end(), {f.Type.value, f.Freq.value, f.Byp.value});
    return v;
}

// The process id in the name keeps test runs that share the temp directory from using each other's
// files.
wxString TempPath(const wxString& name)
{
    return wxFileName(wxFileName::GetTempDir(), wxString::Format("sonvia-xov-%lu-%s", wxGetProcessId(), name))
        .GetFullPath();
}

// Compared character by character with the writer's output, so the two-space indent, the attribute
// quotes and the final line break all count.
const char* const kSampleXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<processor>\n"
                               "  <proctype>xov</proctype>\n"
                               "  <release system=\"CORE\">001</release>\n"
                               "  <cell number=\"0\">\n"
                               "    <type>4</type>\n"
                               "    <freq>120</freq>\n"
                               "    <bypass>1</bypass>\n"
                               "  </cell>\n"
                               "  <cell number=\"1\">\n"
                               "    <type>7</type>\n"
                               "    <freq>60</freq>\n"
                               "    <bypass>0</bypass>\n"
                               "  </cell>\n"
                               "</processor>\n";

// Keeps the verdict and the block together, since a rejected document must also be checked for
// what it left behind.
struct ReadResult {
    bool ok;
    CXover block;
};

// Parsing is expected to succeed even for documents that should be rejected: the refusal has to
// come from CXover::FromXml, not from broken XML.
ReadResult Read(const char* xml)
{
    wxXmlDocument doc;
    EXPECT_TRUE(sonvia::PresetXml::ParseText(wxString::FromUTF8(xml), doc)) << xml;
    ReadResult r{false, Sample()};
    r.ok = CXover::FromXml(doc, r.block);
    return r;
}

} // namespace

// A filter is a block with a head and three parameters, 35 + 3 * 47 = 176 bytes. The crossover
// adds a four-byte count after its own head: 35 + 4 + 2 * 47 + 2 * 176 = 485.
TEST(Crossover, FilterStreamIs176BytesAndBlockStreamIs485Bytes)
{
    const CXover x = Sample();
    const auto fb = Written([&](wxOutputStream& o) { x.Filters[1].Save(o); });
    ASSERT_EQ(fb.size(), 176u);
    EXPECT_EQ(fb, FilterBytes(1, 7, 60, 0).bytes);

    Golden g;
    g.Head(1, 9, 0, 0, {0, 128, 1, 0})
        .I32(2)
        .Param(0, 0, 0, 9, 0, 0, 0)
        .Param(0, 0, 0, 9, 0, 0, 0)
        .Append(FilterBytes(0, 4, 120, 1))
        .Append(FilterBytes(1, 7, 60, 0));
    const auto b = Written([&](wxOutputStream& o) { x.Save(o); });
    ASSERT_EQ(b.size(), 485u);
    EXPECT_EQ(b, g.bytes);
}

// The stored count is kept as data and does not steer the reading: with 9 in the stream, the same
// two filters are loaded. Values outside the limits also arrive unchanged, such as Type 30 and
// Freq 10.
TEST(Crossover, LoadTakesTheStoredCountAndClampLeavesIt)
{
    Golden g;
    g.Head(0, 3, 0, 0, {0, 129, 1, 0})
        .I32(9)
        .Param(5, 5, 5, 5, 5, 5, 4)
        .Param(5, 5, 5, 5, 5, 5, 0)
        .Append(FilterBytes(0, 30, 10, 1))
        .Append(FilterBytes(1, 2, 230, 3));
    CXover x = Sample();
    LoadFrom(x, g.bytes);
    EXPECT_EQ(x.FilterCount, 9);
    EXPECT_EQ(x.GraphInfo.channel, 129);
    EXPECT_EQ(x.BankParam1.value, 4);
    EXPECT_EQ(x.BankParam1.VscpInfo.page, 0);  // descriptor stays the receiver's
    EXPECT_EQ(FilterValues(x), (std::vector<int32_t>{30, 10, 1, 2, 230, 3}));

    // Clamping uses the receiver's limits: 30 becomes 25, 10 becomes 18, 230 becomes 220 and Byp 3
    // becomes 1. The count has no limits and stays at 9.
    EXPECT_TRUE(x.ClampValues());
    EXPECT_EQ(x.FilterCount, 9);
    EXPECT_EQ(x.BankParam1.value, 0);
    EXPECT_EQ(FilterValues(x), (std::vector<int32_t>{25, 18, 1, 2, 220, 1}));
    EXPECT_FALSE(x.ClampValues());
}

// Register r belongs to filter r / 3 and member r % 3, so 4 is the Freq of filter 1. The bank
// parameters also carry register 0 in their descriptors, yet a message for 0 must go to the first
// filter and leave them alone.
TEST(Crossover, MessagesGoToTheFilterOfTheirRegister)
{
    std::vector<sonvia::test::Member<CXover>> members = {
        BLOCK_MEMBER(CXover, BankParam1),      BLOCK_MEMBER(CXover, BankParam2),
        BLOCK_MEMBER(CXover, Filters[0].Type), BLOCK_MEMBER(CXover, Filters[0].Freq),
        BLOCK_MEMBER(CXover, Filters[0].Byp),  BLOCK_MEMBER(CXover, Filters[1].Type),
        BLOCK_MEMBER(CXover, Filters[1].Freq), BLOCK_MEMBER(CXover, Filters[1].Byp)};
    sonvia::test::CheckMessages<CXover>(Sample(), members,
                                        {
                                            {0, {0x0B, 0, 0, 0}, "Filters[0].Type", 11},
                                            {1, {0xC8, 0, 0, 0}, "Filters[0].Freq", 200},
                                            {2, {0x00, 0, 0, 0}, "Filters[0].Byp", 0},
                                            {3, {0x10, 0, 0, 0}, "Filters[1].Type", 16},
                                            {4, {0xFF, 0, 0, 0}, "Filters[1].Freq", 255},
                                            {5, {0x01, 0, 0, 0}, "Filters[1].Byp", 1},
                                            {6, {0x01, 0, 0, 0}, nullptr, 0},
                                            {255, {0x01, 0, 0, 0}, nullptr, 0},
                                        });
    // A filter takes registers 0..5 by their place in its triple, without checking its own.
    sonvia::test::CheckMessages<CXovEq>(
        Filter(0, 4, 120, 1), {BLOCK_MEMBER(CXovEq, Type), BLOCK_MEMBER(CXovEq, Freq), BLOCK_MEMBER(CXovEq, Byp)},
        {
            {4, {0x50, 0, 0, 0}, "Freq", 80},
            {3, {0x02, 0, 0, 0}, "Type", 2},
            {6, {0x02, 0, 0, 0}, nullptr, 0},
        });
}

// Type sits in bits 0..4, Freq in 5..12 and Byp in 13..14; the 17 bits above are not the filter's.
// Unpacking a word of ones gives each field's largest value, 31, 255 and 3.
TEST(Crossover, FilterWordMasksToWidthAndKeepsUpperBits)
{
    CXovEq f = Filter(0, 40, 220, 3);  // Type 40 -> 8 in five bits; Byp 3 fits two bits
    uint32_t word = 0xFFFFFFFFu;
    PackOver(f, word);
    EXPECT_EQ(word, 0xFFFF8000u | (3u << 13) | (220u << 5) | 8u);
    word = 0xABCD0000u;
    PackOver(f, word);
    EXPECT_EQ(word, 0xABCD0000u | 0x6000u | 0x1B80u | 8u);

    CXovEq back;
    UnpackFrom(back, 0xFFFFFFFFu);
    EXPECT_EQ(back.Type.value, 31);
    EXPECT_EQ(back.Freq.value, 255);
    EXPECT_EQ(back.Byp.value, 3);
}

// CopyValues takes the bank and filter values but neither the count nor the descriptors, so 7 does
// not replace the default 0. Copy takes all of these.
TEST(Crossover, CopyValuesKeepsCountAndDescriptors)
{
    CXover src = Sample();
    src.FilterCount = 7;
    src.BankParam2.value = 3;
    src.Filters[1].Freq.value = 99;
    CXover dst;
    dst.CopyValues(src);
    EXPECT_EQ(dst.FilterCount, 0);
    EXPECT_EQ(dst.BankParam2.value, 3);
    EXPECT_EQ(dst.Filters[1].Freq.value, 99);
    EXPECT_EQ(dst.Filters[1].Freq.VscpInfo.page, 0);
    EXPECT_EQ(dst.Filters[1].GraphInfo.index, 0);

    CXover copy;
    copy.Copy(src);
    EXPECT_EQ(copy.FilterCount, 7);
    EXPECT_EQ(copy.Filters[1].Freq.VscpInfo.reg, 4);
    EXPECT_EQ(copy.Filters[1].GraphInfo.index, 1);

    copy.SetModified(0);
    EXPECT_EQ(copy.GlobalInfo.modified, 0);
    EXPECT_EQ(copy.BankParam2.GlobalInfo.modified, 0);
    EXPECT_EQ(copy.Filters[1].GlobalInfo.modified, 0);
    EXPECT_EQ(copy.Filters[1].Byp.GlobalInfo.modified, 0);
}

TEST(Crossover, FilterExportText)
{
    const CXover x = Sample();
    EXPECT_EQ(ExportText([&](wxTextOutputStream& t) { x.Filters[0].ExportSource(t); }), "{4,120,1 }");
}

TEST(CrossoverXml, WritesTwoCellsWithTypeFreqBypass)
{
    EXPECT_EQ(sonvia::PresetXml::BlockToText(Sample()), wxString(kSampleXml));
}

// The count of 1 must not shorten the file: both cells are written, and filter 1 comes back with
// 7, 60, 0. The count and bank parameters are not in the file, so the target keeps its own 0 and
// 5.
TEST(CrossoverXml, FileRoundTripRestoresFilterValuesOnly)
{
    CXover src = Sample();
    src.FilterCount = 1;
    src.Filters[0].Freq.value = 300;  // stored raw, no clamping either way
    const wxString path = TempPath("rt.xov");
    ASSERT_TRUE(src.SaveXmlFile(path));

    CXover target;
    target.BankParam1.value = 5;
    ASSERT_TRUE(CXover::LoadXmlFile(path, target));
    EXPECT_EQ(FilterValues(target), (std::vector<int32_t>{4, 300, 1, 7, 60, 0}));
    EXPECT_EQ(target.FilterCount, 0);
    EXPECT_EQ(target.BankParam1.value, 5);
    EXPECT_EQ(target.Filters[0].Freq.VscpInfo.page, 0);
    wxRemoveFile(path);

    // Silences wxWidgets' log messages until the end of the test, as both calls below are meant to
    // fail on missing paths.
    wxLogNull quiet;
    EXPECT_FALSE(CXover::LoadXmlFile(TempPath("missing.xov"), target));
    EXPECT_FALSE(src.SaveXmlFile(TempPath("no-such-dir") + "/x.xov"));
}

// Missing parts keep the sample's values, so an empty processor element is valid. Numbers lose
// their fraction, 80.7 giving 80 and cell 0.9 giving cell 0, and spaces around them are ignored.
// Unknown elements such as gain are skipped, and when a cell is repeated the later one wins.
TEST(CrossoverXml, AcceptedDocuments)
{
    const struct {
        const char* xml;
        std::vector<int32_t> values;
    } cases[] = {
        {"<processor/>", {4, 120, 1, 7, 60, 0}},
        {"<processor><proctype>xov</proctype><cell number='1'><freq>80.7</freq></cell></processor>",
         {4, 120, 1, 7, 80, 0}},
        {"<processor><cell number='0.9'><byp>0</byp><bypass> 0 </bypass><gain>3</gain></cell></processor>",
         {4, 120, 0, 7, 60, 0}},
        {"<processor><cell number='1'><type>1</type></cell><cell number='1'><type>2</type></cell></processor>",
         {4, 120, 1, 2, 60, 0}},
    };
    for (const auto& c : cases) {
        ReadResult r = Read(c.xml);
        EXPECT_TRUE(r.ok) << c.xml;
        EXPECT_EQ(FilterValues(r.block), c.values) << c.xml;
    }
}

// Reading is all or nothing. Several cases put a valid type 1 ahead of the error, such as a wrong
// proctype after the cell or a freq that is not a number, so storing values while still reading
// would leave a changed filter behind.
TEST(CrossoverXml, RejectedDocumentsLeaveTheBlockUntouched)
{
    const char* cases[] = {
        "<xov><cell number='0'><type>1</type></cell></xov>",
        "<processor><cell number='0'><type>1</type></cell><proctype>peq</proctype></processor>",
        "<processor><cell number='0'><type>1</type></cell><release>002</release></processor>",
        "<processor><cell number='2'><type>1</type></cell></processor>",
        "<processor><cell number='-1'><type>1</type></cell></processor>",
        "<processor><cell><type>1</type></cell></processor>",
        "<processor><cell number='first'><type>1</type></cell></processor>",
        "<processor><cell number='0'><type>1</type><freq>high</freq></cell></processor>",
        "<processor><cell number='1'><bypass/></cell></processor>",
    };
    for (const char* xml : cases) {
        ReadResult r = Read(xml);
        EXPECT_FALSE(r.ok) << xml;
        EXPECT_EQ(FilterValues(r.block), FilterValues(Sample())) << xml;
    }
}

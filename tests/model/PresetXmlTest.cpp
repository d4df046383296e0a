#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include <wx/filename.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include "model/PresetXml.h"

namespace PresetXml = sonvia::PresetXml;

namespace {

// A small block of the cell kind with one root-level value, built on the frame the way
// the EQ blocks are.
struct Band {
    CBaseData A;
    CBaseData B;
};

struct Block {
    CBaseData Top;
    std::array<Band, 2> Bands;

    void Copy(const Block& other) { *this = other; }

    // One table pairs element names with members for both AddCells and ReadCell, so writing and
    // reading cannot drift apart. Its order is also the order inside a written cell: a, then b.
    static constexpr PresetXml::Member<Band> kMembers[] = {{"a", &Band::A}, {"b", &Band::B}};

    // The order of the calls fixes the order of the text: NewDocument supplies the root with the
    // frame, then top, then one cell per band.
    static bool ToXml(wxXmlDocument& doc, const Block& block)
    {
        wxXmlNode* root = PresetXml::NewDocument(doc, "test");
        PresetXml::AddValue(root, "top", block.Top.value);
        PresetXml::AddCells(root, block.Bands, kMembers);
        return true;
    }
    // The lambda handles one child element at a time, and returning false refuses the document.
    // Names it does not know return true, which is what lets foreign elements pass.
    static bool FromXml(const wxXmlDocument& doc, Block& target)
    {
        return PresetXml::ReadBlock(doc, "test", target, [](const wxXmlNode& e, Block& b) {
            if (e.GetName() == "top")
                return PresetXml::ReadValue(e, b.Top);
            if (e.GetName() == "cell")
                return PresetXml::ReadCell(e, b.Bands, kMembers);
            return true;
        });
    }
};

Block Sample()
{
    Block b;
    b.Top.value = -7;
    b.Bands[0].A.value = 1;
    b.Bands[0].B.value = 2;
    b.Bands[1].A.value = 3;
    b.Bands[1].B.value = 4;
    return b;
}

// Compares the five values only; other CBaseData contents may differ without failing a test.
bool SameValues(const Block& x, const Block& y)
{
    return x.Top.value == y.Top.value && x.Bands[0].A.value == y.Bands[0].A.value &&
           x.Bands[0].B.value == y.Bands[0].B.value && x.Bands[1].A.value == y.Bands[1].A.value &&
           x.Bands[1].B.value == y.Bands[1].B.value;
}

// Parses `xml` and reads it into a copy of Sample(); reports the result and the copy.
struct ReadResult {
    bool ok;
    Block block;
};
// Starting from Sample() instead of an empty block makes members that the document leaves out
// visible as unchanged. The parse is expected to succeed, so a false `ok` comes from FromXml
// refusing the content, not from malformed XML.
ReadResult Read(const char* xml)
{
    wxXmlDocument doc;
    EXPECT_TRUE(PresetXml::ParseText(wxString::FromUTF8(xml), doc)) << xml;
    ReadResult r{false, Sample()};
    r.ok = Block::FromXml(doc, r.block);
    return r;
}

const char* const kSampleText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<processor>\n"
                                "  <proctype>test</proctype>\n"
                                "  <release system=\"CORE\">001</release>\n"
                                "  <top>-7</top>\n"
                                "  <cell number=\"0\">\n"
                                "    <a>1</a>\n"
                                "    <b>2</b>\n"
                                "  </cell>\n"
                                "  <cell number=\"1\">\n"
                                "    <a>3</a>\n"
                                "    <b>4</b>\n"
                                "  </cell>\n"
                                "</processor>\n";

// Only builds a name and creates nothing. The process id keeps test runs going on at the same time
// from overwriting each other's files.
wxString TempPath(const wxString& name)
{
    return wxFileName(wxFileName::GetTempDir(), wxString::Format("sonvia-%lu-%s", wxGetProcessId(), name))
        .GetFullPath();
}

} // namespace

// Conversion stops at the first character that no longer fits a number: "1e" gives 1 because an
// exponent without digits is dropped, and "0x10" gives 0. Fractions are cut toward zero after the
// exponent is applied, so "25e-1" is 2.5 and yields 2, and "-3.9" yields -3. Values beyond int32_t
// stop at its limits instead of wrapping.
TEST(PresetXmlNumbers, ConversionTakesTheLongestDecimalPrefixTruncated)
{
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    const int32_t kMin = std::numeric_limits<int32_t>::min();
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"12abc", 12}, {"3.9", 3},        {"-1", -1},        {"1e2", 100},       {" 76 ", 76},
        {"80.7", 80},  {"-3.9", -3},      {"+5", 5},         {"\t\n 9", 9},      {"6.9", 6},
        {"1e", 1},     {"1e+1x", 10},     {"25e-1", 2},      {".5", 0},          {"5.", 5},
        {"-.7", 0},    {"0x10", 0},       {"1e400", kMax},   {"-1e400", kMin},   {"1e-400", 0},
        {"3000000000", kMax}, {"-2147483648", kMin}, {"2147483647", kMax}, {"007", 7},
    };
    for (const auto& c : cases) {
        // No case expects 12345, so a conversion that returns true without storing anything still
        // fails.
        int32_t v = 12345;
        EXPECT_TRUE(PresetXml::ToNumber(c.text, v)) << c.text;
        EXPECT_EQ(v, c.expected) << c.text;
    }
}

// A sign, a point or an exponent needs at least one mantissa digit beside it. On refusal the
// output keeps its earlier value, so callers can pass a live member.
TEST(PresetXmlNumbers, TextWithoutANumberIsRefused)
{
    for (const char* text : {"", " ", "abc", "-", "+", ".", "-.", "e5", "+-1", "--1", "x12"}) {
        int32_t v = 12345;
        EXPECT_FALSE(PresetXml::ToNumber(text, v)) << '"' << text << '"';
        EXPECT_EQ(v, 12345) << text;
    }
}

TEST(PresetXmlWriter, WritesTheFrameThenTheBlockElements)
{
    // Compares the exact text, so indentation, line breaks and the final newline are part of the
    // format.
    EXPECT_EQ(PresetXml::BlockToText(Sample()), wxString(kSampleText));

    wxXmlDocument doc;
    Block::ToXml(doc, Sample());
    EXPECT_EQ(doc.GetVersion(), "1.0");
    EXPECT_EQ(doc.GetFileEncoding(), "UTF-8");
}

// The first call leaves a frame with proctype "old" in the document; any trace of it or a second
// root would change the text.
TEST(PresetXmlWriter, NewDocumentReplacesAnEarlierTree)
{
    wxXmlDocument doc;
    PresetXml::NewDocument(doc, "old");
    Block::ToXml(doc, Sample());
    EXPECT_EQ(PresetXml::ToText(doc), wxString(kSampleText));
}

TEST(PresetXmlReader, ReadsItsOwnTextBack)
{
    Block target;
    ASSERT_TRUE(PresetXml::BlockFromText(kSampleText, target));
    EXPECT_TRUE(SameValues(target, Sample()));
}

TEST(PresetXmlReader, AcceptedDocuments)
{
    // The five numbers are the expected block after the read; those equal to Sample() (-7, 1, 2,
    // 3, 4) were left alone. With number='1.9' the index is cut to 1, so " 80.7 " lands in the
    // second band as 80 and "1e2" as 100.
    const struct {
        const char* xml;
        int32_t top, a0, b0, a1, b1;
    } cases[] = {
        // no children at all: nothing changes
        {"<processor/>", -7, 1, 2, 3, 4},
        // proctype and release optional; cells in any order, later ones win
        {"<processor><cell number='1'><a>30</a></cell><cell number='1'><a>31</a></cell></processor>", -7, 1,
         2, 31, 4},
        // release system attribute is not looked at
        {"<processor><release system='OTHER'>001</release><top>5</top></processor>", 5, 1, 2, 3, 4},
        {"<processor><release>001</release><top>5</top></processor>", 5, 1, 2, 3, 4},
        // unknown elements, unknown cell children, comments and text are skipped
        {"<processor><!-- c --><other>9</other>text<cell number='0'><zz>8</zz><b>20</b></cell></processor>", -7,
         1, 20, 3, 4},
        // number text is converted and truncated; member text as well
        {"<processor><cell number='1.9'><a> 80.7 </a><b>1e2</b></cell></processor>", -7, 1, 2, 80, 100},
        // an empty cell changes nothing
        {"<processor><cell number='0'/></processor>", -7, 1, 2, 3, 4},
        // CDATA counts as text
        {"<processor><proctype><![CDATA[test]]></proctype><top><![CDATA[12]]></top></processor>", 12, 1, 2, 3, 4},
    };
    for (const auto& c : cases) {
        ReadResult r = Read(c.xml);
        EXPECT_TRUE(r.ok) << c.xml;
        EXPECT_EQ(r.block.Top.value, c.top) << c.xml;
        EXPECT_EQ(r.block.Bands[0].A.value, c.a0) << c.xml;
        EXPECT_EQ(r.block.Bands[0].B.value, c.b0) << c.xml;
        EXPECT_EQ(r.block.Bands[1].A.value, c.a1) << c.xml;
        EXPECT_EQ(r.block.Bands[1].B.value, c.b1) << c.xml;
    }
}

// Several cases put a good value before the bad part, such as a 50 ahead of a cell without a
// number, so a reader that writes straight into the target would be caught. Names, proctype and
// release must match exactly, without trimming or case folding, and cell indexes must lie in 0..1.
TEST(PresetXmlReader, RejectedDocumentsLeaveTheTargetUntouched)
{
    const char* cases[] = {
        "<other><top>5</top></other>",
        "<Processor/>",
        "<processor><cell number='0'><a>50</a></cell><proctype>peq</proctype></processor>",
        "<processor><proctype>TEST</proctype></processor>",
        "<processor><proctype> test </proctype></processor>",
        "<processor><proctype/></processor>",
        "<processor><top>5</top><release system='CORE'>002</release></processor>",
        "<processor><cell number='0'><a>50</a></cell><release>01</release></processor>",
        "<processor><release/></processor>",
        "<processor><cell number='2'><a>50</a></cell></processor>",
        "<processor><cell number='-1'><a>50</a></cell></processor>",
        "<processor><cell number='0'><a>50</a></cell><cell><a>51</a></cell></processor>",
        "<processor><cell number='one'><a>50</a></cell></processor>",
        "<processor><cell number=''><a>50</a></cell></processor>",
        "<processor><cell number='0'><a>50</a><b>abc</b></cell></processor>",
        "<processor><cell number='1'><a/></cell></processor>",
        "<processor><top>5</top><top> </top></processor>",
    };
    for (const char* xml : cases) {
        ReadResult r = Read(xml);
        EXPECT_FALSE(r.ok) << xml;
        EXPECT_TRUE(SameValues(r.block, Sample())) << xml;
    }
}

TEST(PresetXmlReader, DocumentWithoutRootIsRefused)
{
    wxXmlDocument empty;
    Block b = Sample();
    EXPECT_FALSE(Block::FromXml(empty, b));
    EXPECT_TRUE(SameValues(b, Sample()));
}

TEST(PresetXmlFiles, SaveWritesTheFrameAndLoadReadsItBack)
{
    const wxString path = TempPath("frame.xml");
    ASSERT_TRUE(PresetXml::SaveBlockFile(path, Sample()));
    wxString text;
    {
        // Binary mode keeps line endings untranslated, so the comparison sees the bytes as saved.
        // The scope closes the file before it is loaded and removed.
        wxFFile f(path, "rb");
        ASSERT_TRUE(f.ReadAll(&text, wxConvUTF8));
    }
    EXPECT_EQ(text, wxString(kSampleText));

    Block target;
    EXPECT_TRUE(PresetXml::LoadBlockFile(path, target));
    EXPECT_TRUE(SameValues(target, Sample()));
    wxRemoveFile(path);
}

TEST(PresetXmlFiles, UnreadableOrMalformedFilesAndTextsAreRefused)
{
    // Silences wxWidgets log output while it lives, since the failures below are expected.
    wxLogNull quiet;
    const wxString missing = TempPath("missing.xml");
    // The same target goes through each failing load, and one comparison at the end covers them
    // together.
    Block target = Sample();
    EXPECT_FALSE(PresetXml::LoadBlockFile(missing, target));

    const wxString broken = TempPath("broken.xml");
    {
        // The closing root tag is missing, so the file breaks off after a complete cell. Leaving
        // the scope closes it before the load.
        wxFFile f(broken, "wb");
        f.Write(wxString("<processor><cell number='0'><a>50</a></cell>"));
    }
    EXPECT_FALSE(PresetXml::LoadBlockFile(broken, target));
    wxRemoveFile(broken);

    EXPECT_FALSE(PresetXml::BlockFromText("not xml at all", target));
    EXPECT_FALSE(PresetXml::BlockFromText("", target));
    EXPECT_TRUE(SameValues(target, Sample()));

    EXPECT_FALSE(PresetXml::SaveBlockFile(TempPath("no-such-dir") + "/x.xml", Sample()));
}

namespace {

// Nested(2) gives "<n><n></n></n>"; a depth of 0 gives just `inner`.
std::string Nested(int depth, const std::string& inner = "")
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "<n>";
    s += inner;
    for (int i = 0; i < depth; ++i)
        s += "</n>";
    return s;
}

// A valid document whose elements reach `depth` levels, root included.
std::string DocOfDepth(int depth)
{
    return "<processor><top>1</top>" + Nested(depth - 1) + "</processor>";
}

} // namespace

TEST(PresetXmlLimits, HugeOrDeepDocumentsAreRefusedBeforeParsing)
{
    // 300,000 levels in 2 MB: the XML library would run out of stack freeing the tree.
    const std::string deep = "<processor>" + Nested(300000 / 2) + "</processor>";
    // Depth counts open elements, so siblings do not add up, and tags inside quotes, comments or
    // CDATA do not count. In the case starting with "<!-->", the closing tags still belong to the
    // comment; counting them would lower the depth and hide that root plus kMaxDepth levels is one
    // too many. The last case exceeds the size limit because its padding alone fills it.
    const struct {
        std::string xml;
        bool ok;
    } cases[] = {
        {DocOfDepth(PresetXml::kMaxDepth), true},
        {DocOfDepth(PresetXml::kMaxDepth + 1), false},
        {"<processor><top>1</top>" + std::string(40, ' ') + "<a/><a/><a/></processor>", true},
        {"<processor><top a='>' b=\"<x>\">1</top><!--" + Nested(40) + "--></processor>", true},
        {"<processor><top><![CDATA[" + Nested(40) + "]]></top></processor>", true},
        {"<?xml version=\"1.0\"?><!DOCTYPE processor><processor/>", false},
        {"<processor><!--></a></a></a>-->" + Nested(PresetXml::kMaxDepth) + "</processor>", false},
        {deep, false},
        {"<processor><top>1</top><!--" + std::string(PresetXml::kMaxDocumentBytes, ' ') + "--></processor>", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PresetXml::WithinLimits(c.xml), c.ok) << c.xml.substr(0, 80);
        Block target = Sample();
        wxLogNull quiet;
        const bool read = PresetXml::BlockFromText(wxString::FromUTF8(c.xml.data(), c.xml.size()), target);
        // Only refusals are tied to the read result; being within the limits does not by itself
        // mean that a document is accepted.
        if (!c.ok) {
            EXPECT_FALSE(read) << c.xml.substr(0, 80);
            EXPECT_TRUE(SameValues(target, Sample()));
        }
    }
    Block target = Sample();
    EXPECT_TRUE(PresetXml::BlockFromText(wxString(DocOfDepth(PresetXml::kMaxDepth)), target));
    EXPECT_EQ(target.Top.value, 1);

    // Files: the same refusal; a file just at the size limit is still read.
    const wxString path = TempPath("deep.xml");
    {
        wxFFile f(path, "wb");
        f.Write(deep.data(), deep.size());
    }
    EXPECT_FALSE(PresetXml::LoadBlockFile(path, target));
    std::string atLimit = "<processor><top>3</top><!--";
    // The opening part is 27 characters and the closing part 15, so subtracting 16 leaves the text
    // one byte short of the limit. The resize then adds a single trailing space and never cuts
    // into the closing tag.
    atLimit += std::string(PresetXml::kMaxDocumentBytes - atLimit.size() - 16, ' ') + "--></processor>";
    atLimit.resize(PresetXml::kMaxDocumentBytes, ' ');
    {
        wxFFile f(path, "wb");
        f.Write(atLimit.data(), atLimit.size());
    }
    EXPECT_TRUE(PresetXml::LoadBlockFile(path, target));
    EXPECT_EQ(target.Top.value, 3);
    {
        // One more space keeps the XML well-formed, so size alone decides the refusal.
        wxFFile f(path, "ab");
        f.Write(" ", 1);
    }
    // The previous load set Top to 3, so the target is reset before checking that a refusal leaves
    // it alone.
    target = Sample();
    EXPECT_FALSE(PresetXml::LoadBlockFile(path, target));
    EXPECT_TRUE(SameValues(target, Sample()));
    wxRemoveFile(path);
}

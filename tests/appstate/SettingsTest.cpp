/*
 * Checks how CSettings moves between memory, its binary settings file and an XML snapshot node. A
 * hand-built byte image of the default file is the reference: the first-start test compares the
 * written file with it, and the damaged-file test alters copies of it and expects the original
 * back on disk after a refusal. The colour tests show that applying a colour set and storing its
 * number are separate steps, which the round trip and the snapshot rules depend on.
 */
#include "StateFixture.h"

#include "appstate/CSettings.h"

#include <wx/mstream.h>
#include <wx/xml/xml.h>

using namespace sonvia::test;

namespace {

// The default settings file, field by field.
std::vector<uint8_t> DefaultSettingsFile()
{
    // Built by hand instead of through SaveFile, so a change to the order or width of a field
    // shows up as a mismatch. Numbers are little-endian: version 1010 is F2 03 00 00.
    std::vector<uint8_t> b;
    PutLe32(b, 1010);
    b.insert(b.end(), {1, 0, 1});    // start off line, group link, sync down
    PutLe32(b, 0);                   // reserved
    PutLe32(b, 0);                   // shape shown as Q
    // An element is a four-byte name length, the name without a terminator, then foreground and
    // background of four bytes each. Workspace therefore takes 4 + 9 + 8 = 21 bytes.
    auto element = [&b](const char* name, std::initializer_list<uint8_t> colours) {
        const std::string n(name);
        PutLe32(b, static_cast<uint32_t>(n.size()));
        b.insert(b.end(), n.begin(), n.end());
        b.insert(b.end(), colours);
    };
    element("Workspace", {255, 255, 255, 255, 255, 255, 255, 255});
    element("Editor", {40, 40, 40, 255, 240, 240, 240, 255});
    element("Frames", {207, 207, 207, 255, 24, 66, 122, 255});
    PutLe32(b, 0); // colour set
    PutLe32(b, 0); // magnitude range
    PutLe32(b, 0); // phase plot
    b.insert(b.end(), {1, 1, 1});
    b.insert(b.end(), {240, 240, 240, 255});
    for (int i = 1; i <= 7; ++i)
        b.insert(b.end(), {120, 120, 120, 255});
    for (int i = 8; i <= 9; ++i)
        b.insert(b.end(), {0, 0, 150, 255});
    b.insert(b.end(), {1, 1, 0}); // frequency drag, gain drag, reserved
    PutLe32(b, 1);
    PutLe32(b, 1);
    PutLe32(b, 1); // warn on several devices
    return b;
}

// With no usable file in the folder, LoadFile also writes the defaults there, so calling this can
// change the disk.
CSettings Loaded(const TempDir& dir)
{
    CSettings s;
    s.LoadFile(dir.Dir());
    return s;
}

} // namespace

TEST(SettingsFile, FirstStartWritesTheDefaultsByteExactly)
{
    TempDir dir;
    const CSettings s = Loaded(dir);
    const std::vector<uint8_t> expected = DefaultSettingsFile();
    // 15 bytes of head, 21 + 18 + 18 of elements, 12 + 3 of settings, 40 of plot colours and 3 +
    // 12 at the end.
    ASSERT_EQ(expected.size(), 142u);
    EXPECT_EQ(ReadBytes(dir.File("SonviaQzapp.set")), expected);
    EXPECT_EQ(s.m_startOffline, 1);
    // Offsets of the fixed head and of the first element, as a reader of the file sees them.
    EXPECT_EQ(expected[4], 1);
    // The head is 4 + 3 + 4 + 4 bytes, so the first name length starts at offset 15 and its text
    // at 19.
    EXPECT_EQ(expected[15], 9);
    EXPECT_EQ(std::string(expected.begin() + 19, expected.begin() + 28), "Workspace");
}

TEST(SettingsFile, RoundTripKeepsStoredColoursWithoutApplyingASet)
{
    TempDir dir;
    CSettings s;
    s.SetDefaults();
    s.ApplyColourSet(1); // dark colours, but m_colourSet stays 0
    s.m_groupLink = 1;
    s.m_reserved4 = 77;
    s.m_colourElements[2].m_name = L"Fr\u00e4mes"; // one Windows-1252 byte
    ASSERT_TRUE(s.SaveFile(dir.Dir()));
    // In UTF-8 the changed name would take seven bytes and the file 143.
    EXPECT_EQ(ReadBytes(dir.File("SonviaQzapp.set")).size(), 142u);

    const CSettings back = Loaded(dir);
    EXPECT_EQ(back.m_colourSet, 0);
    // If loading applied set 0 again, this background would come back white instead of the stored
    // 100.
    EXPECT_EQ(back.m_colourElements[0].m_background, wxColour(100, 100, 100));
    EXPECT_EQ(back.m_colourElements[2].m_name, L"Fr\u00e4mes");
    EXPECT_EQ(back.m_plotColours[9], wxColour(30, 100, 250));
    EXPECT_EQ(back.m_groupLink, 1);
    EXPECT_EQ(back.m_reserved4, 77);
}

TEST(SettingsFile, DamagedOrForeignFilesAreReplacedByDefaults)
{
    const std::vector<uint8_t> good = DefaultSettingsFile();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool accepted;
    };
    std::vector<Case> cases;
    {
        auto v = good;
        v[0] = 0xF1; // 1009
        cases.push_back({"version 1009", v, false});
    }
    // Plot colours fill offsets 87 to 126, so 100 bytes end inside the fourth of them.
    cases.push_back({"cut inside the plot colours", {good.begin(), good.begin() + 100}, false});
    cases.push_back({"cut after the last field but one", {good.begin(), good.end() - 1}, false});
    {
        auto v = good;
        // The length becomes 0x7FFF, or 32767, against a file of 142 bytes.
        v[15] = 0xFF; // name length far beyond the file
        v[16] = 0x7F;
        cases.push_back({"element name longer than the file", v, false});
    }
    {
        auto v = good;
        v.insert(v.end(), {9, 9, 9});
        v[5] = 1; // group link on, to see that it was read
        cases.push_back({"extra bytes after the last field", v, true});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteBytes(dir.File("SonviaQzapp.set"), c.bytes);
        const CSettings s = Loaded(dir);
        // Group link is 0 by default, so the 1 in the accepted case can only come from the file.
        EXPECT_EQ(s.m_groupLink, c.accepted ? 1 : 0);
        if (!c.accepted) {
            EXPECT_EQ(ReadBytes(dir.File("SonviaQzapp.set")), good);
        }
    }
}

TEST(SettingsFile, WriteFailureIsLoggedAndReported)
{
    RecordingWindow window;
    CSettings s;
    s.SetDefaults();
    EXPECT_FALSE(s.SaveFile("/nonexistent-folder/sonvia"));
    ASSERT_EQ(window.lines.size(), 1u);
    EXPECT_EQ(window.lines[0].level, 2);
}

TEST(SettingsColours, NewObjectDefaultsAndBothSets)
{
    // The constructor and SetDefaults give different values: start off line and the device warning
    // are 0 here but 1 in the default file.
    const CSettings fresh;
    EXPECT_EQ(fresh.m_startOffline, 0);
    EXPECT_EQ(fresh.m_syncMaster, 1);
    EXPECT_EQ(fresh.m_colourElements[1].m_foreground, wxColour(200, 200, 200));
    EXPECT_EQ(fresh.m_plotColours[0], wxColour(40, 40, 40));
    EXPECT_EQ(fresh.m_warnMultipleDevices, 0);

    CSettings s;
    s.SetDefaults();
    s.ApplyColourSet(1);
    const CElement_colour dark[3] = {{"Workspace", {100, 100, 100}, {100, 100, 100}},
                                     {"Editor", {240, 240, 240}, {40, 40, 40}},
                                     {"Frames", {207, 207, 207}, {24, 66, 122}}};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(s.m_colourElements[i] == dark[i]) << i;
    EXPECT_EQ(s.m_plotColours[0], wxColour(40, 40, 40));
    EXPECT_EQ(s.m_plotColours[7], wxColour(150, 150, 150));
    EXPECT_EQ(s.m_plotColours[8], wxColour(30, 100, 250));
    // ApplyColourSet leaves the stored set number alone, so a caller that wants both has to assign
    // m_colourSet too.
    EXPECT_EQ(s.m_colourSet, 0);
    s.ApplyColourSet(5); // any set but 0 is the dark one
    EXPECT_TRUE(s.m_colourElements[1] == dark[1]);
    s.ApplyColourSet(0);
    EXPECT_EQ(s.m_colourElements[1].m_background, wxColour(240, 240, 240));
}

TEST(SettingsColours, UnrepresentableNameCharacterIsWrittenAsQuestionMark)
{
    CElement_colour e(L"\u4e2d", wxColour(0, 0, 0), wxColour(255, 255, 255));
    wxMemoryOutputStream out;
    ASSERT_TRUE(e.WriteStream(out));
    std::vector<uint8_t> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    // The length counts the bytes written, here 1, which gives 4 + 1 + 8 = 13 bytes.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 0, 0, '?', 0, 0, 0, 255, 255, 255, 255, 255}));
}

TEST(SettingsSnapshot, AttributesAndReadRules)
{
    CSettings s;
    s.SetDefaults();
    s.m_groupLink = 1;
    s.m_syncMaster = 0;
    s.m_colourSet = 1;
    wxXmlNode root(wxXML_ELEMENT_NODE, "root");
    root.AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "first"));
    s.WriteSnapshotNode(&root);
    const wxXmlNode* node = root.GetChildren()->GetNext();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetName(), "SettingsQz");
    const wxXmlAttribute* a = node->GetAttributes();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetName() + "=" + a->GetValue(), "link=1");
    EXPECT_EQ(a->GetNext()->GetName() + "=" + a->GetNext()->GetValue(), "syncmaster=0");
    EXPECT_EQ(a->GetNext()->GetNext()->GetName() + "=" + a->GetNext()->GetNext()->GetValue(), "colourset=1");

    struct Case {
        const char* link;
        const char* colourset;
        int groupLink;
        int colourSet;
    };
    // A value above zero reads as 1; zero, a negative number, text that is no number or a missing
    // link reads as 0.
    const Case cases[] = {
        {"1", "7", 1, 1}, {"5", "-3", 1, 0}, {"0", "1", 0, 1}, {"-2", "0", 0, 0}, {"x", "1", 0, 1}, {nullptr, "0", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.link ? c.link : "(none)") + " " + c.colourset);
        CSettings t;
        t.SetDefaults();
        // Starts from the opposite value, so a read that left the field untouched would fail, the
        // missing link included.
        t.m_groupLink = 1 - c.groupLink;
        t.m_syncMaster = 1;
        wxXmlNode r(wxXML_ELEMENT_NODE, "root");
        auto* e = new wxXmlNode(wxXML_ELEMENT_NODE, "SettingsQz");
        if (c.link)
            e->AddAttribute("link", c.link);
        e->AddAttribute("syncmaster", "0");
        e->AddAttribute("colourset", c.colourset);
        r.AddChild(e);
        EXPECT_TRUE(t.ReadSnapshotNode(&r));
        EXPECT_EQ(t.m_groupLink, c.groupLink);
        EXPECT_EQ(t.m_colourSet, c.colourSet);
        EXPECT_EQ(t.m_syncMaster, 1); // never read back
        EXPECT_EQ(t.m_colourElements[0].m_background,
                  c.colourSet == 1 ? wxColour(100, 100, 100) : wxColour(255, 255, 255));
    }

    CSettings u;
    u.SetDefaults();
    wxXmlNode none(wxXML_ELEMENT_NODE, "root");
    // The node name is matched with its case, so this one is not found and the colour set stays as
    // it was.
    none.AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "settingsqz"));
    EXPECT_FALSE(u.ReadSnapshotNode(&none));
    EXPECT_EQ(u.m_colourSet, 0);
}

/*
 * Checks how options and vendor records are stored in their binary files, and how defaults, stored
 * values and vendor passwords combine on loading. An options file has a 13-byte head of version,
 * magic, advanced byte and level, then three passwords of 12 four-byte cells, 157 bytes in total;
 * a vendor file puts a 4-byte index before the same cells, 148 bytes. Helpers build such files
 * byte by byte, so the readers are tested apart from the program's own writers. The vendor index
 * selects the options file name.
 */
#include "StateFixture.h"

#include "appstate/COptions.h"
#include "appstate/CVendors.h"
#include "util/CharCell.h"

#include <sys/stat.h>

#include <wx/defs.h>
#include <wx/mstream.h>

using namespace sonvia::test;

namespace {

constexpr uint8_t kOffset = sonvia::kScrambleOffset;

// Low bytes of the 12 cells of a password at `at`.
std::string CellText(const std::vector<uint8_t>& b, size_t at)
{
    std::string s;
    // Cells are four bytes apart with the low byte first. The outer cast makes the subtraction
    // wrap modulo 256, undoing the addition made when the cell was built.
    for (size_t i = 0; i < 12; ++i)
        s += static_cast<char>(static_cast<uint8_t>(b[at + 4 * i] - kOffset));
    return s;
}

// An options file with the given header, advanced byte, level and three passwords.
std::vector<uint8_t> OptionsFile(int32_t version, int32_t magic, uint8_t advanced, int32_t level,
                                 const char* p1 = "aaaaaaaaaaaa", const char* p2 = "bbbbbbbbbbbb",
                                 const char* p3 = "cccccccccccc")
{
    std::vector<uint8_t> b;
    PutLe32(b, static_cast<uint32_t>(version));
    PutLe32(b, static_cast<uint32_t>(magic));
    b.push_back(advanced);
    PutLe32(b, static_cast<uint32_t>(level));
    // Each text must have 12 characters, because the loop reads p[0] to p[11] without looking for
    // the end. The filled upper three bytes show that a reader has to ignore them.
    for (const char* p : {p1, p2, p3})
        for (int i = 0; i < 12; ++i)
            PutLe32(b, 0xA5A5A500u | static_cast<uint8_t>(p[i] + kOffset));
    return b;
}

CVendors Vendor(int index, const char* p1 = "svc", const char* p2 = "factory", const char* p3 = "full-rnd")
{
    CVendors v;
    v.m_vendorIndex = index;
    v.SetPassword(0, p1);
    v.SetPassword(1, p2);
    v.SetPassword(2, p3);
    return v;
}

} // namespace

TEST(OptionsFile, WrittenFormByteExactly)
{
    TempDir dir;
    COptions o;
    o.m_advancedMode = 1;
    o.m_accessLevel = 3;
    o.SetPassword(0, "one");
    o.SetPassword(1, "twotwotwotwo");
    o.SetPassword(2, L"\u00e9t\u00e9");
    ASSERT_TRUE(o.Save(0, dir.Dir()));
    const auto b = ReadBytes(dir.File("SonviaQzapp.opt"));
    ASSERT_EQ(b.size(), 157u);
    // The head is little-endian: F2 03 is 1010 and D7 4F 6B is 7032791, followed by the advanced
    // byte 1 and the level 3.
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 13),
              (std::vector<uint8_t>{0xF2, 0x03, 0, 0, 0xD7, 0x4F, 0x6B, 0x00, 1, 3, 0, 0, 0}));
    EXPECT_EQ(CellText(b, 13), "one         ");
    // Each password takes 12 * 4 = 48 bytes, so they start at 13, 61 and 109.
    EXPECT_EQ(CellText(b, 61), "twotwotwotwo");
    // Each accented letter takes one cell with its Latin-1 value, not two UTF-8 bytes; nine spaces
    // fill the rest.
    EXPECT_EQ(CellText(b, 109), "\xe9t\xe9         ");
    struct stat st{};
    ASSERT_EQ(::stat(dir.File("SonviaQzapp.opt").c_str(), &st), 0);
    // The file holds passwords, so group and others get no access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A second save may change the upper bytes of the cells, never the low ones.
    ASSERT_TRUE(o.Save(0, dir.Dir()));
    const auto again = ReadBytes(dir.File("SonviaQzapp.opt"));
    for (size_t cell = 13; cell < 157; cell += 4)
        EXPECT_EQ(again[cell], b[cell]) << cell;
}

TEST(OptionsFile, ReadAcceptsOlderVersionsButNot1004Or1005)
{
    struct Case {
        int32_t version;
        int32_t magic;
        size_t cut; // 0: whole file
        bool accepted;
    };
    const Case cases[] = {
        {1010, 7032791, 0, true}, {900, 7032791, 0, true},   {1009, 7032791, 0, true},
        {1004, 7032791, 0, false}, {1005, 7032791, 0, false}, {1010, 7032792, 0, false},
        {1010, 7032791, 156, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.magic << " cut " << c.cut);
        TempDir dir;
        auto bytes = OptionsFile(c.version, c.magic, 1, 3, "abcdefghijkl");
        // Cutting to 156 drops just the last byte of the last cell, which is enough to refuse the
        // file.
        if (c.cut)
            bytes.resize(c.cut);
        WriteBytes(dir.File("o.opt"), bytes);
        COptions o;
        EXPECT_EQ(o.ReadFile(wxString::FromUTF8(dir.File("o.opt").string())), c.accepted);
        // A refused read must leave the fresh object as it was. In the cut file the level and
        // first password are still intact, so a reader that stored values as it went would fail
        // here.
        EXPECT_EQ(o.m_accessLevel, c.accepted ? 3 : 0);
        EXPECT_EQ(o.GetPassword(0), c.accepted ? wxString("abcdefghijkl") : wxString(12, wxUniChar(0)));
    }
}

TEST(OptionsLoad, MissingOrRefusedFileGivesEditionDefaultsWrittenBack)
{
    struct Case {
        int edition;
        const char* file;
        int level;
    };
    // Edition 0 has a name without a suffix and starts at level 0; editions 1 and 2 start at level
    // 2.
    const Case cases[] = {{0, "SonviaQzapp.opt", 0}, {1, "SonviaQzapp_001.opt", 2}, {2, "SonviaQzapp_002.opt", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        TempDir dir;
        COptions o;
        // Set beforehand to prove that loading the defaults resets it.
        o.m_advancedMode = 1;
        EXPECT_TRUE(o.Load(Vendor(c.edition), dir.Dir()));
        EXPECT_EQ(o.m_advancedMode, 0);
        EXPECT_EQ(o.m_accessLevel, c.level);
        EXPECT_EQ(o.GetPassword(0), "svc         ");
        EXPECT_EQ(o.GetPassword(1), "factory     ");
        EXPECT_EQ(o.GetPassword(2), "full-rnd    ");
        const auto b = ReadBytes(dir.File(c.file));
        ASSERT_EQ(b.size(), 157u);
        EXPECT_EQ(b[0], 0xF2);
        // Byte 9 is the low byte of the level, after 4 + 4 + 1 bytes of version, magic and
        // advanced flag.
        EXPECT_EQ(b[9], c.level);
        EXPECT_EQ(CellText(b, 61), "factory     ");
    }

    // Version 1005 with the right magic is refused and replaced.
    TempDir dir;
    WriteBytes(dir.File("SonviaQzapp_001.opt"), OptionsFile(1005, 7032791, 1, 3));
    COptions o;
    o.Load(Vendor(1), dir.Dir());
    EXPECT_EQ(o.m_accessLevel, 2);
    // 1005 would begin with 0xED, so 0xF2 shows that the file was rewritten as 1010.
    EXPECT_EQ(ReadBytes(dir.File("SonviaQzapp_001.opt"))[0], 0xF2);

    // An existing file of the edition wins over the vendor passwords.
    WriteBytes(dir.File("SonviaQzapp_001.opt"), OptionsFile(900, 7032791, 1, 3, "mine........"));
    COptions p;
    p.Load(Vendor(1), dir.Dir());
    EXPECT_EQ(p.m_accessLevel, 3);
    EXPECT_EQ(p.GetPassword(0), "mine........");

    // An edition outside 0..2 names no file: the members stay, nothing is written.
    TempDir other;
    COptions q;
    q.m_accessLevel = 1;
    q.Load(Vendor(5), other.Dir());
    EXPECT_EQ(q.m_accessLevel, 1);
    // The vendor's passwords are taken over even for this edition, while the level keeps its 1.
    EXPECT_EQ(q.GetPassword(2), "full-rnd    ");
    EXPECT_TRUE(std::filesystem::is_empty(other.File("")));
}

TEST(OptionsPasswords, PaddedCutAndIndexChecked)
{
    COptions o;
    // Fifteen characters are cut to twelve; a shorter text is filled up with spaces.
    o.SetPassword(0, "abcdefghijklmno");
    o.SetPassword(1, "xyz");
    o.SetPassword(3, "never");
    o.SetPassword(-1, "never");
    EXPECT_EQ(o.GetPassword(0), "abcdefghijkl");
    EXPECT_EQ(o.GetPassword(1), "xyz         ");
    // A password that was not set reads as 12 NUL characters, unlike an index out of range, which
    // gives an empty string.
    EXPECT_EQ(o.GetPassword(2), wxString(12, wxUniChar(0)));
    EXPECT_EQ(o.GetPassword(3), "");
    EXPECT_EQ(o.GetPassword(-1), "");

    COptions copy;
    copy.CopyFrom(o);
    EXPECT_EQ(copy.GetPassword(1), "xyz         ");
}

TEST(OptionsFile, SaveFailureIsLogged)
{
    // Created before the save so that it can collect the logged line.
    RecordingWindow window;
    COptions o;
    EXPECT_FALSE(o.Save(0, "/nonexistent-folder/sonvia"));
    ASSERT_EQ(window.lines.size(), 1u);
    EXPECT_EQ(window.lines[0].level, 2);
    EXPECT_FALSE(o.Save(3, "/tmp")); // names no file
}

TEST(PreviousRelease, Table)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes; // empty: no file
        bool present;
    };
    // Builds just the first 8 bytes, without advanced flag, level or passwords.
    auto head = [](int32_t version, int32_t magic) {
        std::vector<uint8_t> b;
        PutLe32(b, static_cast<uint32_t>(version));
        PutLe32(b, static_cast<uint32_t>(magic));
        return b;
    };
    // A file counts when its version is below 1010 or its magic differs. The two advanced rows for
    // 1009 differ in level alone: level 2 makes the answer false, level 3 leaves it true. A bare
    // header still counts.
    const Case cases[] = {
        {"no file", {}, false},
        {"this release", OptionsFile(1010, 7032791, 0, 0), false},
        {"a later release", OptionsFile(1011, 7032791, 0, 0), false},
        {"1009", OptionsFile(1009, 7032791, 0, 0), true},
        {"1009 advanced at level 2", OptionsFile(1009, 7032791, 1, 2), false},
        {"1009 advanced at level 3", OptionsFile(1009, 7032791, 1, 3), true},
        {"1010 with another magic", OptionsFile(1010, 1234, 0, 0), true},
        {"header only", head(1009, 7032791), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (!c.bytes.empty())
            WriteBytes(dir.File("SonviaQzapp_002.opt"), c.bytes);
        // Index 2 looks for the _002 name written above, while index 0 looks for the name without
        // a suffix, which isn't in this folder.
        EXPECT_EQ(IsPreviousReleasePresent(Vendor(2), dir.Dir()), c.present);
        // Only the running edition's file counts.
        EXPECT_FALSE(IsPreviousReleasePresent(Vendor(0), dir.Dir()));
    }
}

TEST(VendorFile, ReadsTheInstalledForm)
{
    TempDir dir;
    std::vector<uint8_t> b;
    PutLe32(b, 1);
    for (const char* p : {"level-one...", "level-two...", "level-3....."})
        for (int i = 0; i < 12; ++i)
            PutLe32(b, 0x12345600u | static_cast<uint8_t>(p[i] + kOffset));
    ASSERT_EQ(b.size(), 148u);
    WriteBytes(dir.File("vdrdt.001"), b);

    RecordingWindow window;
    CVendors v;
    EXPECT_TRUE(v.LoadVendorFile(wxString::FromUTF8(dir.File("vdrdt.001").string()), &window));
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(v.m_vendorIndex, 1);
    EXPECT_EQ(v.GetPassword(0), "level-one...");
    EXPECT_EQ(v.GetPassword(2), "level-3.....");
    EXPECT_EQ(v.GetPassword(3), "");

    // The writer of the build tool gives back the same bytes' low parts.
    wxMemoryOutputStream out;
    ASSERT_TRUE(v.WriteStream(out));
    std::vector<uint8_t> written(out.GetSize());
    out.CopyTo(written.data(), written.size());
    ASSERT_EQ(written.size(), 148u);
    // Visits the index bytes 0 to 3 one by one, then 4, 8, 12 and so on, the low byte of each
    // cell; the upper bytes may differ.
    for (size_t i = 0; i < b.size(); i += (i < 4 ? 1 : 4))
        EXPECT_EQ(written[i], b[i]) << i;
}

TEST(VendorFile, MissingOrShortFileTellsTheUserAndKeepsTheRecord)
{
    TempDir dir;
    std::vector<uint8_t> shortFile;
    PutLe32(shortFile, 2);
    // One cell of 36 follows the index, so reading fails after a valid index of 2. The record must
    // still show index 0 afterwards, not a half-read state.
    PutLe32(shortFile, 0x41 + kOffset);
    WriteBytes(dir.File("short"), shortFile);
    for (const char* name : {"missing", "short"}) {
        SCOPED_TRACE(name);
        RecordingWindow window;
        CVendors v;
        // The result is true even though loading failed; the message box is what tells the two
        // outcomes apart.
        EXPECT_TRUE(v.LoadVendorFile(wxString::FromUTF8(dir.File(name).string()), &window));
        ASSERT_EQ(window.boxes.size(), 1u);
        EXPECT_EQ(window.boxes[0].text, "Can't find vendors files: check for the right installation files!");
        EXPECT_EQ(window.boxes[0].caption, "Vendor files");
        EXPECT_EQ(window.boxes[0].style, wxOK | wxICON_EXCLAMATION);
        EXPECT_EQ(v.m_vendorIndex, 0);
        EXPECT_EQ(v.GetPassword(0), wxString(12, wxUniChar(0)));
    }
}

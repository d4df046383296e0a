#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "AppFixture.h"
#include "app/SnapshotFiles.h"

using sonvia::test::ReadBytes;
using sonvia::test::TempHome;

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every file below the folder with its bytes, by relative path.
std::map<std::string, std::vector<uint8_t>> Contents(const fs::path& folder)
{
    std::map<std::string, std::vector<uint8_t>> files;
    if (!fs::is_directory(folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path());
    return files;
}

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A saved snapshot "Show" and the next one written under its temporary names.
struct Snapshots {
    Snapshots()
    {
        Write(home.File("Show/ID1Brisa.dvp"), std::string("\x01\x02\x00\xff", 4));
        Write(home.File("Show/ARRAY0/ARRAY0.dvp"), "array");
        Write(home.File("Show.sph"), "<SnapshotQZ DirName=\"Show\"/>\n");
        Write(home.File("Show.sph-new/ID2Brisa.dvp"), "new device");
        Write(home.File("Show.sph.new"), "<SnapshotQZ/>\n");
        folder = Contents(home.File("Show"));
        document = ReadBytes(home.File("Show.sph"));
    }
    bool Replace(const sonvia::RenameFunction& rename = sonvia::RenamePath) const
    {
        return sonvia::ReplaceSnapshot(Path("Show.sph-new"), Path("Show.sph.new"), Path("Show"), Path("Show.sph"),
                                       rename);
    }
    wxString Path(const std::string& name) const { return wxString::FromUTF8(home.File(name).string()); }

    TempHome home;
    std::map<std::string, std::vector<uint8_t>> folder;
    std::vector<uint8_t> document;
};

} // namespace

// Each rename failing in turn: the previous folder and document stay byte for byte and the
// old folder's temporary name is gone; the new files are left for the caller to remove.
TEST(SnapshotFiles, AFailedRenameKeepsThePreviousSnapshot)
{
    const struct {
        int failing;
        std::set<std::string> left;
    } cases[] = {
        {1, {"Show", "Show.sph", "Show.sph-new", "Show.sph.new"}},
        {2, {"Show", "Show.sph", "Show.sph-new", "Show.sph.new"}},
        {3, {"Show", "Show.sph", "Show.sph.new"}},
    };
    for (const auto& c : cases) {
        Snapshots s;
        int call = 0;
        const auto rename = [&](const wxString& from, const wxString& to) {
            return ++call != c.failing && sonvia::RenamePath(from, to);
        };
        EXPECT_FALSE(s.Replace(rename)) << c.failing;
        EXPECT_EQ(Contents(s.home.File("Show")), s.folder) << c.failing;
        EXPECT_EQ(ReadBytes(s.home.File("Show.sph")), s.document) << c.failing;
        EXPECT_EQ(Names(s.home.File("")), c.left) << c.failing;
    }
}

TEST(SnapshotFiles, ReplacedWhole)
{
    Snapshots s;
    const auto next = Contents(s.home.File("Show.sph-new"));
    const auto nextDocument = ReadBytes(s.home.File("Show.sph.new"));
    EXPECT_TRUE(s.Replace());
    EXPECT_EQ(Contents(s.home.File("Show")), next);
    EXPECT_EQ(ReadBytes(s.home.File("Show.sph")), nextDocument);
    EXPECT_EQ(Names(s.home.File("")), (std::set<std::string>{"Show", "Show.sph"}));
}

// A file where the data folder should be: the rename of the new folder fails on any file
// system and for any user.
TEST(SnapshotFiles, AFileWhereTheFolderShouldBe)
{
    Snapshots s;
    fs::remove_all(s.home.File("Show"));
    const std::string file = "not a folder";
    Write(s.home.File("Show"), file);
    EXPECT_FALSE(s.Replace());
    EXPECT_EQ(ReadBytes(s.home.File("Show")), std::vector<uint8_t>(file.begin(), file.end()));
    EXPECT_EQ(ReadBytes(s.home.File("Show.sph")), s.document);
    EXPECT_EQ(Names(s.home.File("")), (std::set<std::string>{"Show", "Show.sph", "Show.sph-new", "Show.sph.new"}));
}

// The access tool writes an options file that the program reads back at the given level.
#include "StateFixture.h"

#include "appstate/COptions.h"
#include "appstate/CVendors.h"

#include <spawn.h>
#include <sys/wait.h>

#include <wx/wfstream.h>

extern char** environ;

using namespace sonvia::test;

namespace {

// The tool's exit status.
int RunTool(std::vector<std::string> args)
{
    args.insert(args.begin(), ACCESSGEN);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(AccessTool, WritesTheLevelTheProgramReadsBack)
{
    // The tool runs with the sanitizers of the build; its leaks are not the test's concern.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    TempDir dir;
    RecordingWindow window;
    CVendors vendors;
    vendors.m_vendorIndex = 1;
    const char* const passwords[] = {"service-dev", "factory-dev", "full-dev"};
    for (int i = 0; i < 3; ++i)
        vendors.SetPassword(i, passwords[i]);
    const std::string vendorFile = dir.File("vdrdt.001").string();
    {
        wxFileOutputStream out(wxString::FromUTF8(vendorFile));
        ASSERT_TRUE(vendors.WriteStream(out) && out.Close());
    }
    const std::string data = dir.File("data").string();

    // A new folder: level and advanced flag as asked, the vendor's edition and passwords.
    ASSERT_EQ(RunTool({"--data", data, "--vendor", vendorFile, "3", "advanced"}), 0);
    COptions options;
    options.Load(vendors, wxString::FromUTF8(data));
    EXPECT_EQ(options.m_accessLevel, 3);
    EXPECT_EQ(options.m_advancedMode, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(options.GetPassword(i), vendors.GetPassword(i));
    EXPECT_EQ(ReadBytes(dir.File("data/SonviaQzapp_001.opt")).size(), size_t{COptions::kFileSize});
    EXPECT_TRUE(window.lines.empty());

    // An existing file keeps its passwords; no "advanced" switches the mode off.
    options.SetPassword(0, "own");
    ASSERT_TRUE(options.WriteFile(wxString::FromUTF8(data) + "/SonviaQzapp.opt"));
    ASSERT_EQ(RunTool({"--data", data, "1"}), 0);
    COptions edition0;
    CVendors none;
    edition0.Load(none, wxString::FromUTF8(data));
    EXPECT_EQ(edition0.m_accessLevel, 1);
    EXPECT_EQ(edition0.m_advancedMode, 0);
    EXPECT_EQ(edition0.GetPassword(0), "own         ");

    // Refused: a level out of range, a word it does not know, no passwords to take, an
    // unreadable vendor file. Nothing is written.
    const std::string empty = dir.File("empty").string();
    const std::vector<std::vector<std::string>> refused = {
        {"--data", empty, "--vendor", vendorFile, "4"},
        {"--data", empty, "--vendor", vendorFile, "2", "advance"},
        {"--data", empty, "--vendor", vendorFile},
        {"--data", empty, "2"},
        {"--data", empty, "--vendor", empty + "/missing", "2"},
    };
    for (const auto& args : refused)
        EXPECT_NE(RunTool(args), 0) << args.back();
    EXPECT_FALSE(std::filesystem::exists(empty));
}

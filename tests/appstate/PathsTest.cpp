/*
 * Checks where the user data folder lies, how it is created and how a file is replaced. The folder
 * comes from environment variables, so each test sets them through a scope object that puts the
 * former values back, keeping tests independent of each other and of the caller's environment.
 */
#include "StateFixture.h"

#include "appstate/Paths.h"

#include <sys/stat.h>

using namespace sonvia::test;

namespace {

// Sets or clears an environment variable for one scope.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : m_name(name)
    {
        // The old value is copied because setenv may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name))
            m_old = old, m_had = true;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvScope()
    {
        // The flag tells a variable that was unset from one that was empty, which m_old alone
        // can't.
        if (m_had)
            ::setenv(m_name, m_old.c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

} // namespace

TEST(UserDataDir, XdgFolderWithVendorAndProgramCreatedOwnerOnly)
{
    TempDir dir;
    const std::string base = dir.File("data").string();
    // Cleared because a value here would take the place of the XDG folder.
    EnvScope home("SONVIAQZ_HOME", nullptr);
    EnvScope xdg("XDG_DATA_HOME", base.c_str());
    EXPECT_EQ(sonvia::UserDataDir("sonviaqz"), wxString::FromUTF8(base + "/SONVIA/sonviaqz/"));
    ASSERT_TRUE(sonvia::CreateUserDataDir("sonviaqz"));
    for (const char* level : {"data/SONVIA", "data/SONVIA/sonviaqz"}) {
        struct stat st{};
        ASSERT_EQ(::stat(dir.File(level).c_str(), &st), 0) << level;
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u) << level;
    }
    EXPECT_TRUE(sonvia::CreateUserDataDir("sonviaqz")); // already there
}

TEST(UserDataDir, HomeVariableIsTheFolderItself)
{
    TempDir dir;
    EnvScope home("SONVIAQZ_HOME", dir.File("mine").c_str());
    EXPECT_EQ(sonvia::UserDataDir("sonviaqz"), wxString::FromUTF8(dir.File("mine").string() + "/"));
    EXPECT_EQ(sonvia::JoinPath("/a/b", "c.set"), "/a/b/c.set");
    EXPECT_EQ(sonvia::JoinPath("/a/b/", "c.set"), "/a/b/c.set");
}

TEST(WriteFileReplacing, FailedWriteKeepsTheOldFile)
{
    TempDir dir;
    const auto path = dir.File("f");
    WriteBytes(path, {1, 2, 3});
    const wxString p = wxString::FromUTF8(path.string());
    // The writer reports failure, so the old bytes must stay and no temporary file may remain.
    EXPECT_FALSE(sonvia::WriteFileReplacing(p, [](wxOutputStream&) { return false; }));
    EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(dir.File("f.tmp")));
}

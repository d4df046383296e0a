#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <vector>

#include <wx/dynlib.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "net/vscp/CDllWrapper.h"

namespace {

// Keeps what is logged while it is the active target: level, text and function.
class RecordingLog : public wxLog {
public:
    struct Line {
        wxLogLevel level;
        wxString text;
        std::string func;
    };

    explicit RecordingLog(wxLogLevel level) : m_previous(wxLog::SetActiveTarget(this)), m_level(wxLog::GetLogLevel())
    {
        wxLog::SetLogLevel(level);
    }
    ~RecordingLog() override
    {
        wxLog::SetActiveTarget(m_previous);
        wxLog::SetLogLevel(m_level);
    }
    std::vector<wxString> WrapperReports() const
    {
        std::vector<wxString> out;
        for (const Line& l : lines)
            if (l.level == wxLOG_Debug && l.func == "CDllWrapper::initialize")
                out.push_back(l.text);
        return out;
    }

    std::vector<Line> lines;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override
    {
        lines.push_back({level, msg, info.func ? info.func : ""});
    }

private:
    wxLog* m_previous;
    wxLogLevel m_level;
};

// True when the library at the path is mapped into the process.
bool IsMapped(const char* path)
{
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// The twelve entries before "CanalGetVendorString" in lookup order, then it and the three
// optional ones.
std::vector<const void*> RequiredEntries(const CDllWrapper& w)
{
    return {reinterpret_cast<const void*>(w.m_proc_CanalOpen), reinterpret_cast<const void*>(w.m_proc_CanalClose),
            reinterpret_cast<const void*>(w.m_proc_CanalGetLevel), reinterpret_cast<const void*>(w.m_proc_CanalSend),
            reinterpret_cast<const void*>(w.m_proc_CanalDataAvailable),
            reinterpret_cast<const void*>(w.m_proc_CanalReceive),
            reinterpret_cast<const void*>(w.m_proc_CanalGetStatus),
            reinterpret_cast<const void*>(w.m_proc_CanalGetStatistics),
            reinterpret_cast<const void*>(w.m_proc_CanalSetFilter),
            reinterpret_cast<const void*>(w.m_proc_CanalSetMask),
            reinterpret_cast<const void*>(w.m_proc_CanalGetVersion),
            reinterpret_cast<const void*>(w.m_proc_CanalGetDllVersion)};
}

std::vector<const void*> OptionalEntries(const CDllWrapper& w)
{
    return {reinterpret_cast<const void*>(w.m_proc_CanalBlockingSend),
            reinterpret_cast<const void*>(w.m_proc_CanalBlockingReceive),
            reinterpret_cast<const void*>(w.m_proc_CanalGetDriverInfo)};
}

} // namespace

TEST(CDllWrapper, TestLibrariesCarryThePlatformSuffix)
{
    for (const char* path : {CANAL_FULL, CANAL_GEN1, CANAL_NOVENDOR})
        EXPECT_TRUE(wxString(path).EndsWith(wxDynamicLibrary::GetDllExt(wxDL_LIBRARY))) << path;
}

// A new wrapper holds nothing; one that never loaded unloads nothing.
TEST(CDllWrapper, StartsEmpty)
{
    CDllWrapper w;
    EXPECT_TRUE(w.m_strPath.empty());
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(w.m_devid, 0);
    EXPECT_FALSE(w.m_bInit);
    EXPECT_EQ(w.m_registerReadErrorTimeout, 2000u);
    EXPECT_EQ(w.m_registerReadResendTimeout, 5000u);
    EXPECT_EQ(w.m_registerReadMaxRetries, 3u);
    for (const void* entry : RequiredEntries(w))
        EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(w.m_proc_CanalGetVendorString, nullptr);
}

// Every function exported: 0, every entry set, no report; the calls go through the entries.
TEST(CDllWrapper, FullDriverSetsEveryEntry)
{
    RecordingLog log(wxLOG_Debug);
    CDllWrapper w;
    EXPECT_EQ(w.initialize(CANAL_FULL), 0);
    EXPECT_TRUE(w.m_bInit);
    EXPECT_EQ(w.m_strPath, CANAL_FULL);
    for (const void* entry : RequiredEntries(w))
        EXPECT_NE(entry, nullptr);
    EXPECT_NE(w.m_proc_CanalGetVendorString, nullptr);
    for (const void* entry : OptionalEntries(w))
        EXPECT_NE(entry, nullptr);
    EXPECT_TRUE(log.WrapperReports().empty());
    // The entries reach the driver: its status is 0 only for a channel it opened.
    CanalStatus status{};
    EXPECT_NE(w.m_proc_CanalGetStatus(w.m_devid, &status), 0);
    const long handle = w.m_proc_CanalOpen("bus", 0);
    EXPECT_GT(handle, 0);
    EXPECT_EQ(w.m_proc_CanalGetStatus(handle, &status), 0);
    EXPECT_EQ(w.m_proc_CanalClose(handle), 0);
    EXPECT_STREQ(w.m_proc_CanalGetVendorString(), "stub");
}

// A first-generation driver: 0 with the three optional entries null, and one report each,
// recorded only while debug messages are.
TEST(CDllWrapper, FirstGenerationDriverReportsItsMissingFunctions)
{
    const std::vector<wxString> expected = {
        "Unable to get dl entry for CanalBlockingSend. Probably Generation 1 driver.",
        "Unable to get dl entry for CanalBlockingReceive. Probably Generation 1 driver.",
        "Unable to get dl entry for CanalGetDriverInfo. Probably Generation 1 driver."};
    {
        RecordingLog log(wxLOG_Debug);
        CDllWrapper w;
        EXPECT_EQ(w.initialize(CANAL_GEN1), 0);
        EXPECT_TRUE(w.m_bInit);
        for (const void* entry : RequiredEntries(w))
            EXPECT_NE(entry, nullptr);
        for (const void* entry : OptionalEntries(w))
            EXPECT_EQ(entry, nullptr);
        EXPECT_EQ(log.WrapperReports(), expected);
        // The loader itself stays quiet about optional functions.
        EXPECT_EQ(log.lines.size(), expected.size());
    }
    {
        RecordingLog log(wxLOG_Info);
        CDllWrapper w;
        EXPECT_EQ(w.initialize(CANAL_GEN1), 0);
        EXPECT_TRUE(log.WrapperReports().empty());
    }
}

// Without "CanalGetVendorString": 34 after the twelve lookups before it, none after, its
// report; the flag stays false and the library goes with the wrapper.
TEST(CDllWrapper, MissingRequiredFunctionFails)
{
    ASSERT_FALSE(IsMapped(CANAL_NOVENDOR));
    {
        RecordingLog log(wxLOG_Debug);
        CDllWrapper w;
        EXPECT_EQ(w.initialize(CANAL_NOVENDOR), 34);
        EXPECT_FALSE(w.m_bInit);
        for (const void* entry : RequiredEntries(w))
            EXPECT_NE(entry, nullptr);
        EXPECT_EQ(w.m_proc_CanalGetVendorString, nullptr);
        EXPECT_EQ(log.WrapperReports(), std::vector<wxString>{"Unable to get dl entry for CanalGetVendorString."});
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_TRUE(IsMapped(CANAL_NOVENDOR));
    }
    EXPECT_FALSE(IsMapped(CANAL_NOVENDOR));
}

// No file: 34, nothing stored, nothing reported. A file that is no library: 34 and only
// the wrapper's report.
TEST(CDllWrapper, MissingOrBrokenFileFails)
{
    const wxString dir = wxFileName::CreateTempFileName("canal");
    wxRemoveFile(dir);
    ASSERT_TRUE(wxFileName::Mkdir(dir));
    const wxString missing = dir + "/absent" + wxDynamicLibrary::GetDllExt(wxDL_LIBRARY);
    const wxString broken = dir + "/broken" + wxDynamicLibrary::GetDllExt(wxDL_LIBRARY);
    {
        FILE* f = std::fopen(broken.utf8_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("not a library\n", f);
        std::fclose(f);
    }
    {
        RecordingLog log(wxLOG_Debug);
        CDllWrapper w;
        EXPECT_EQ(w.initialize(missing), 34);
        EXPECT_TRUE(w.m_strPath.empty());
        EXPECT_FALSE(w.IsLoaded());
        EXPECT_TRUE(log.lines.empty());
    }
    {
        RecordingLog log(wxLOG_Debug);
        CDllWrapper w;
        EXPECT_EQ(w.initialize(broken), 34);
        EXPECT_FALSE(w.m_bInit);
        EXPECT_FALSE(w.IsLoaded());
        EXPECT_EQ(log.WrapperReports(), std::vector<wxString>{"Unable to load dynamic library."});
        // The loader's own error stays out of the log, so no error box reaches the user.
        EXPECT_EQ(log.lines.size(), 1u);
    }
    wxRemoveFile(broken);
    wxFileName::Rmdir(dir);
}

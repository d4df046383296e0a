#include "net/vscp/CDllWrapper.h"

#include <wx/filename.h>
#include <wx/log.h>

namespace {

constexpr int32_t kInitOk = 0;
constexpr int32_t kInitFailed = 34;

// A debug report of the wrapper, recorded only while debug messages are.
void Report(const wxString& text)
{
    if (wxLog::IsLevelEnabled(wxLOG_Debug, wxLOG_COMPONENT))
        wxLogger(wxLOG_Debug, __FILE__, __LINE__, "CDllWrapper::initialize", wxLOG_COMPONENT).Log("%s", text);
}

template <typename Fn>
bool Lookup(const wxDynamicLibrary& dll, const char* name, Fn& entry)
{
    bool found = false;
    void* symbol = nullptr;
    {
        // The library's own error box stays away; the wrapper reports at debug level.
        wxLogNull quiet;
        symbol = dll.GetSymbol(name, &found);
    }
    entry = found ? reinterpret_cast<Fn>(symbol) : nullptr;
    return found && symbol != nullptr;
}

} // namespace

CDllWrapper::~CDllWrapper()
{
    if (m_wxdll.IsLoaded())
        m_wxdll.Unload();
    m_strPath.clear();
}

int32_t CDllWrapper::initialize(const wxString& path)
{
    if (!wxFileName::FileExists(path))
        return kInitFailed;
    m_strPath = path;
    bool loaded = false;
    {
        wxLogNull quiet;
        loaded = m_wxdll.Load(path, wxDL_VERBATIM | wxDL_NOW);
    }
    if (!loaded) {
        Report("Unable to load dynamic library.");
        return kInitFailed;
    }

    // The required functions, in the order the driver interface lists them; the first
    // missing one ends the lookups.
    const auto required = [this](const char* name, auto& entry) {
        if (Lookup(m_wxdll, name, entry))
            return true;
        Report(wxString::Format("Unable to get dl entry for %s.", name));
        return false;
    };
    if (!required("CanalOpen", m_proc_CanalOpen) || !required("CanalClose", m_proc_CanalClose) ||
        !required("CanalGetLevel", m_proc_CanalGetLevel) || !required("CanalSend", m_proc_CanalSend) ||
        !required("CanalDataAvailable", m_proc_CanalDataAvailable) ||
        !required("CanalReceive", m_proc_CanalReceive) || !required("CanalGetStatus", m_proc_CanalGetStatus) ||
        !required("CanalGetStatistics", m_proc_CanalGetStatistics) ||
        !required("CanalSetFilter", m_proc_CanalSetFilter) || !required("CanalSetMask", m_proc_CanalSetMask) ||
        !required("CanalGetVersion", m_proc_CanalGetVersion) ||
        !required("CanalGetDllVersion", m_proc_CanalGetDllVersion) ||
        !required("CanalGetVendorString", m_proc_CanalGetVendorString))
        return kInitFailed;

    // Functions a first-generation driver does not have: the loader stays quiet about them.
    const char* missing[3] = {};
    {
        wxLogNull quiet;
        if (!Lookup(m_wxdll, "CanalBlockingSend", m_proc_CanalBlockingSend))
            missing[0] = "CanalBlockingSend";
        if (!Lookup(m_wxdll, "CanalBlockingReceive", m_proc_CanalBlockingReceive))
            missing[1] = "CanalBlockingReceive";
        if (!Lookup(m_wxdll, "CanalGetDriverInfo", m_proc_CanalGetDriverInfo))
            missing[2] = "CanalGetDriverInfo";
    }
    for (const char* name : missing)
        if (name)
            Report(wxString::Format("Unable to get dl entry for %s. Probably Generation 1 driver.", name));

    m_bInit = true;
    return kInitOk;
}

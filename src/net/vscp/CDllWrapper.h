#pragma once

#include <cstdint>

#include <wx/dynlib.h>
#include <wx/string.h>

#include "net/vscp/CanalInterface.h"

// Loads a CANAL driver library and finds its functions by name. The user calls the driver
// through the entries; the wrapper never opens the driver itself. Main thread only.
class CDllWrapper {
public:
    CDllWrapper() = default;
    // Unloads the library when one is loaded.
    virtual ~CDllWrapper();
    CDllWrapper(const CDllWrapper&) = delete;
    CDllWrapper& operator=(const CDllWrapper&) = delete;

    // 0 when the library is loaded and every required function was found, else 34.
    // Missing optional functions leave null entries. Called once per wrapper.
    int32_t initialize(const wxString& path);

    bool IsLoaded() const { return m_wxdll.IsLoaded(); }

    wxString m_strPath;
    wxDynamicLibrary m_wxdll;
    // What the driver's open function returned; the wrapper never sets it.
    int32_t m_devid = 0;
    bool m_bInit = false;
    // The configuration's CANAL values, for a user that drives the bus; not used here.
    uint32_t m_registerReadErrorTimeout = 2000;
    uint32_t m_registerReadResendTimeout = 5000;
    uint16_t m_registerReadMaxRetries = 3;

    LPFNDLL_CANALOPEN m_proc_CanalOpen = nullptr;
    LPFNDLL_CANALCLOSE m_proc_CanalClose = nullptr;
    LPFNDLL_CANALGETLEVEL m_proc_CanalGetLevel = nullptr;
    LPFNDLL_CANALSEND m_proc_CanalSend = nullptr;
    LPFNDLL_CANALRECEIVE m_proc_CanalReceive = nullptr;
    LPFNDLL_CANALDATAAVAILABLE m_proc_CanalDataAvailable = nullptr;
    LPFNDLL_CANALGETSTATUS m_proc_CanalGetStatus = nullptr;
    LPFNDLL_CANALGETSTATISTICS m_proc_CanalGetStatistics = nullptr;
    LPFNDLL_CANALSETFILTER m_proc_CanalSetFilter = nullptr;
    LPFNDLL_CANALSETMASK m_proc_CanalSetMask = nullptr;
    LPFNDLL_CANALGETVERSION m_proc_CanalGetVersion = nullptr;
    LPFNDLL_CANALGETDLLVERSION m_proc_CanalGetDllVersion = nullptr;
    LPFNDLL_CANALGETVENDORSTRING m_proc_CanalGetVendorString = nullptr;
    LPFNDLL_CANALBLOCKINGSEND m_proc_CanalBlockingSend = nullptr;
    LPFNDLL_CANALBLOCKINGRECEIVE m_proc_CanalBlockingReceive = nullptr;
    LPFNDLL_CANALGETDRIVERINFO m_proc_CanalGetDriverInfo = nullptr;
};

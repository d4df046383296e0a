#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "net/vscp/VscpEvent.h"

// One CANAL driver interface.
struct CanalIfEntry {
    wxString description;
    // The driver library's file path.
    wxString path;
    // The driver's configuration string.
    wxString config;
    // The driver's open flags.
    uint32_t flags = 0;
};

// One VSCP daemon interface.
struct VscpDaemonIfEntry {
    wxString description;
    // Address and TCP port joined by ":".
    wxString host;
    wxString username;
    wxString password;
    // A protected password of the file that did not open; written back as it is while
    // `password` stays empty.
    wxString unopenedPassword;
    bool level2 = false;
    // An interface inside the daemon.
    wxString interfacename;
    std::array<uint8_t, 16> guid{};
    VscpEventFilter vscpfilter;
};

// The entries are owned by their list and kept in file order; none is removed or moved
// while the program runs.
using LIST_CANAL_IF = std::vector<std::unique_ptr<CanalIfEntry>>;
using LIST_VSCP_IF = std::vector<std::unique_ptr<VscpDaemonIfEntry>>;

// The settings of the network interfaces. Numbers start at the values of a new file; the
// lists start empty.
struct NetConfig {
    // Which interface opens the network.
    enum Interface : int32_t { kCanal = 0, kLocalDaemon = 1, kRemoteDaemon = 2 };

    uint32_t ManufacturerId = 0;
    uint32_t ManufacturerSubId = 0;
    int32_t Release = 1010;
    bool enable = false;
    wxString path2logfile;
    // 0 info, 1 warning, 2 error, 3 debug.
    uint8_t level = 0;
    uint8_t CANALReadMaxRetries = 3;
    uint32_t CANALReadResendTimeout = 1000;
    uint32_t CANALReadErrorTimeout = 5000;
    uint32_t TCPIPResponseTimeout = 3000;
    uint32_t TCPIPSleepAfterCommand = 200;
    uint8_t TCPIPReadMaxRetries = 3;
    uint32_t TCPIPReadResendTimeout = 2000;
    uint32_t TCPIPReadErrorTimeout = 3000;
    LIST_CANAL_IF canalIfs;
    LIST_VSCP_IF vscpIfs;
    int32_t SelectedInterface = kLocalDaemon;
    wxString SelectIfDescription;
};

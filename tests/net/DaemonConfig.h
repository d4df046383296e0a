#pragma once

#include <memory>

#include <wx/string.h>

#include "SimDaemon.h"
#include "net/NetConfig.h"
#include "net/NetManager.h"

namespace sonvia::test {

// Points both daemon entries of the manager's configuration at one host, with the test
// credentials, and selects the interface.
inline void UseDaemon(NetManager& manager, const wxString& host, int selected = NetConfig::kRemoteDaemon)
{
    NetConfig& config = manager.GetConfig();
    config.vscpIfs.clear();
    for (int i = 0; i < 2; ++i) {
        auto entry = std::make_unique<VscpDaemonIfEntry>();
        entry->host = host;
        entry->username = kUser;
        entry->password = kPassword;
        config.vscpIfs.push_back(std::move(entry));
    }
    config.SelectedInterface = selected;
    manager.SelectInterface();
}

} // namespace sonvia::test

#pragma once

#include "devices/EditorServices.h"

namespace sonvia {

class NetShellServices;

// The editor refresh that device data asks for, carried out by the node of the nickname:
// it refreshes the open editor when the editor shows that node. The main window hands it
// out as its editor services.
class NodeEditorRefresh : public EditorServices {
public:
    explicit NodeEditorRefresh(NetShellServices& shell) : m_shell(shell) {}

    void RefreshEditorIfShown(int nickname, int pageHigh, int pageLow, int reg, int reason) override;

private:
    NetShellServices& m_shell;
};

} // namespace sonvia

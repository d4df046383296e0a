#include "net/NodeEditorRefresh.h"

#include "net/CDeviceNode.h"
#include "net/NetServices.h"

namespace sonvia {

void NodeEditorRefresh::RefreshEditorIfShown(int nickname, int pageHigh, int pageLow, int reg, int reason)
{
    if (auto* node = dynamic_cast<CDeviceNode*>(m_shell.GetNetwork().FindNode(nickname)))
        node->RefreshEditorIfShown(nickname, pageHigh, pageLow, reg, reason);
}

} // namespace sonvia

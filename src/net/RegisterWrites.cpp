#include <algorithm>

#include <wx/intl.h>

#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "net/DaemonControllers.h"
#include "net/NetClock.h"
#include "net/NetServices.h"

namespace {

constexpr uint16_t kRegisterWriteType = 38;
constexpr uint16_t kRegisterReplyType = 37;

// The echo of `request`: class 0 type 37 from the target node, for its page and register,
// with the value byte the device now holds.
bool IsRegisterReply(const VscpEvent& request, const VscpEvent& reply)
{
    return reply.vscp_class == 0 && reply.vscp_type == kRegisterReplyType && reply.pdata != nullptr &&
           reply.sizeData >= 4 && reply.GUID[15] == request.pdata[0] &&
           std::equal(reply.pdata, reply.pdata + 3, request.pdata + 1);
}

} // namespace

void RDWRWorkerThread::BeforeSend(VscpTcpIf& tcp, const VscpEvent& event)
{
    // An echo that came after its write had ended must not confirm this one.
    if (event.vscp_type != kRegisterWriteType)
        return;
    for (int waiting = tcp.doCmdDataAvailable(); waiting > 0 && !Stopping(); --waiting) {
        sonvia::OwnedEvent stale;
        if (tcp.doCmdReceive(&stale) != sonvia::kVscpOk)
            break;
    }
}

void RDWRWorkerThread::Exchange(VscpTcpIf& tcp, const VscpEvent& request)
{
    if (request.vscp_type != kRegisterWriteType || request.pdata == nullptr || request.sizeData < 5)
        return;
    sonvia::NetClock& clock = *m_context->clock;
    const int64_t sent = clock.Now();
    bool resent = false;
    int result = 2;
    while (!Stopping()) {
        if (tcp.doCmdDataAvailable() > 0) {
            sonvia::OwnedEvent reply;
            if (tcp.doCmdReceive(&reply) != sonvia::kVscpOk || !IsRegisterReply(request, reply))
                continue;
            result = reply.pdata[3] == request.pdata[4] ? 0 : 1;
            break;
        }
        // A lost connection that cannot be opened again ends the write at once.
        if (tcp.ConnectionLost() && !SendAgain(tcp, request))
            break;
        clock.Pause(50);
        const int64_t elapsed = clock.Now() - sent;
        if (elapsed >= 11)
            break;
        if (elapsed >= 4 && !resent) {
            tcp.doCmdSend(request);
            resent = true;
        }
    }
    if (Stopping())
        return;
    m_context->lastResult = result;
    wxThreadEvent out(EVT_NET_REG_WRITE, m_context->eventId);
    out.SetInt(result);
    out.SetExtraLong(request.pdata[0]);
    Post(out);
}

void ctrlRdWr::OnWriteRegEvent(wxThreadEvent& event)
{
    if (event.GetInt() == 0)
        return;
    const int nickname = static_cast<int>(event.GetExtraLong());
    CDeviceNode* node = m_registry ? m_registry->FindNode(nickname) : nullptr;
    if (node == nullptr)
        return;
    node->SetDisconnected();
    m_shell.logMsg(wxGetTranslation("OnWriteRegEvent::autodisconnect"), nickname, 2);
}

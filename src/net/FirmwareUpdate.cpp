/*
 * Runs a firmware update over VSCP as a chain of requests and replies. The controller queues a
 * request and waits until the worker has finished the exchange; the worker posts the outcome as an
 * event, and OnUpdateEvent picks the next step from it. After the boot loader is entered, each
 * block is started, sent and programmed, flash 0 before flash 1, and then the new image is
 * activated. The position is held in m_area and m_block, and m_run must be true for a step to send
 * anything. A failure clears m_run, and the dialog hears of one outcome per update.
 */
#include "net/FirmwareUpdate.h"

#include <algorithm>
#include <chrono>

#include <wx/intl.h>

#include "devices/DeviceTypes.h"
#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "net/NetClock.h"
#include "net/NetServices.h"

namespace sonvia {

namespace {

// The target's nickname goes into GUID[3], where Exchange reads it back to check which node
// answered.
OwnedEvent BootRequest(int nickname, uint16_t type, std::span<const uint8_t> data)
{
    OwnedEvent e;
    e.vscp_class = 0;
    e.vscp_type = type;
    e.GUID[3] = static_cast<uint8_t>(nickname);
    e.SetData(data);
    return e;
}

uint8_t High(int value)
{
    return static_cast<uint8_t>((value >> 8) & 0xFF);
}

uint8_t Low(int value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

} // namespace

OwnedEvent BootEnterRequest(int nickname)
{
    const uint8_t data[8] = {static_cast<uint8_t>(nickname), 16, 0, 0, 0, 0, 0, 0};
    return BootRequest(nickname, 12, data);
}

OwnedEvent BootStartBlockRequest(int nickname, int block, int area)
{
    // The block number is split around the other fields, high byte first and low byte last: block
    // 300 (0x012C) puts 0x01 in byte 0 and 0x2C in byte 3.
    const uint8_t data[4] = {High(block), Low(area), static_cast<uint8_t>(nickname), Low(block)};
    return BootRequest(nickname, 15, data);
}

// The frame number travels in GUID[11] and GUID[12], which leaves the data field to at most 8
// image bytes. Exchange reads the number from the same two places to find the last frame, so both
// must change together.
OwnedEvent BootDataFrame(int nickname, int frame, std::span<const uint8_t> bytes)
{
    OwnedEvent e = BootRequest(nickname, 16, bytes.first(std::min<size_t>(bytes.size(), 8)));
    e.GUID[11] = Low(frame);
    e.GUID[12] = High(frame);
    return e;
}

OwnedEvent BootProgramRequest(int nickname, int block, int area)
{
    const uint8_t data[4] = {High(block), Low(area), 0, Low(block)};
    return BootRequest(nickname, 19, data);
}

OwnedEvent BootActivateRequest(int nickname, uint32_t checksumSum)
{
    // The sum is cut to its low 16 bits: 0x1A2B3 goes out as 0xA2, 0xB3.
    const uint8_t data[2] = {High(static_cast<int>(checksumSum & 0xFFFF)), Low(static_cast<int>(checksumSum))};
    return BootRequest(nickname, 22, data);
}

} // namespace sonvia

namespace {

// Where a mask bit is set, the event must agree with the filter. The type mask leaves the low five
// bits free, so types 0 to 31 of class 0 pass, which takes in the replies 13 to 26 that Exchange
// looks for.
VscpEventFilter UpdateFilter()
{
    VscpEventFilter f;
    f.filter_class = 0;
    f.mask_class = 0xFFFF;
    f.filter_type = 0x1F;
    f.mask_type = 0xFFE0;
    return f;
}

// The data bytes of a reply's event data text; none when the text holds none.
std::vector<uint8_t> ReplyBytes(const wxString& text)
{
    VscpEvent e;
    std::vector<uint8_t> bytes;
    if (ParseEventDataText(&e, text) && e.pdata)
        bytes.assign(e.pdata, e.pdata + e.sizeData);
    // The bytes have been copied by now, so the event's array is released whether or not the text
    // could be parsed.
    delete[] e.pdata;
    return bytes;
}

// The data bytes each positive reply is read up to.
size_t BytesRead(int type)
{
    // Each count is one more than the highest index OnUpdateEvent reads for that type, such as
    // bytes[5] for 17, so reading further there needs a larger count here. Types that give 0 are
    // accepted without data.
    switch (type) {
    case 13: return 8;
    case 25: return 2;
    case 17: return 6;
    case 20: return 4;
    default: return 0;
    }
}

} // namespace

// ---- worker

UPDATEWorkerThread::UPDATEWorkerThread(OutQueueContext* context)
    : QueueWorker(context, MakeChannel(), 100), m_update(EVT_NET_UPDATE, context->eventId),
      m_lost(EVT_NET_UPDATE_LOST, context->eventId), m_lastAnswer(context->clock->Now())
{
}

NetWorkerThread::Channel UPDATEWorkerThread::MakeChannel()
{
    return {UpdateFilter(), "VSCP TX thread - Unable to connect to server.",
            "VSCP update thread - Unable to set filters.", EVT_NET_UPDATE_LOST, "update"};
}

// Watches for silence between exchanges. It applies only while m_inProgress is set, from an
// accepted boot request (13) to an accepted activation (23), and measures from the last positive
// answer. Clearing the flag makes one silence post one event.
void UPDATEWorkerThread::BeforeWait()
{
    if (m_inProgress && m_context->clock->Now() - m_lastAnswer >= 11) {
        Post(m_lost);
        m_inProgress = false;
    }
}

// Waits for the answer to a request and posts exactly one m_update for it. The extra value tells
// the outcome: 0 for a reply that fits the request and the node, 1 for one that does not, 2 for a
// time-out. Requests that expect no answer return after a short pause and post nothing.
void UPDATEWorkerThread::Exchange(VscpTcpIf& tcp, const VscpEvent& request)
{
    const int type = request.vscp_type;
    const int frame = request.GUID[11] | request.GUID[12] << 8;
    // A block's data frames are answered once, after frame 63, the last of 64. Frames 0 to 62 must
    // not wait here, or each would run into the time-out.
    const bool awaited = type == 12 || type == 15 || type == 19 || type == 22 || (type == 16 && frame == 63);
    if (!awaited) {
        m_context->clock->Pause(2);
        return;
    }
    const int target = request.GUID[3];
    sonvia::NetClock& clock = *m_context->clock;
    const int64_t sent = clock.Now();
    bool resent = false;
    for (;;) {
        if (tcp.doCmdDataAvailable() == 0) {
            // A lost connection that cannot be opened again ends the step as a time-out.
            const bool lost = tcp.ConnectionLost() && !SendAgain(tcp, request);
            if (!lost)
                clock.Pause(100);
            const int64_t elapsed = clock.Now() - sent;
            // The limit is tested before the resend, so a wait that is already at 20 seconds ends
            // without sending the request again.
            if (lost || elapsed >= 20) {
                m_update.SetInt(target);
                m_update.SetExtraLong(2);
                m_update.SetString(wxString());
                Post(m_update);
                return;
            }
            // One repeat goes out at 17 seconds, which leaves the device about three more to
            // answer. The flag keeps later rounds from repeating it again.
            if (elapsed >= 17 && !resent) {
                tcp.doCmdSend(request);
                resent = true;
            }
            continue;
        }
        sonvia::OwnedEvent reply;
        if (tcp.doCmdReceive(&reply) != sonvia::kVscpOk || reply.vscp_class != 0)
            continue;
        // Maps each reply, positive or negative, to the request type it answers. Other types leave
        // through the default branch, whose continue applies to the outer loop, so unrelated
        // traffic does not end the wait.
        int answers = 0;
        switch (reply.vscp_type) {
        case 13: case 14: answers = 12; break;
        case 25: case 26: answers = 15; break;
        case 17: case 18: answers = 16; break;
        case 20: case 21: answers = 19; break;
        case 23: case 24: answers = 22; break;
        default: continue;
        }
        // A reply counts only from the target node.
        const long extra = (type == answers && reply.GUID[15] == target) ? 0 : 1;
        const int replyType = reply.vscp_type;
        wxString text;
        if (extra == 0) {
            if (replyType == 13)
                m_inProgress = true;
            else if (replyType == 23)
                m_inProgress = false;
            // Refusals do not renew the time, so BeforeWait counts from the last step the device
            // accepted.
            if (replyType == 13 || replyType == 25 || replyType == 17 || replyType == 20 || replyType == 23)
                m_lastAnswer = clock.Now();
            if (replyType == 13 || replyType == 25 || replyType == 17 || replyType == 20)
                FormatEventDataText(reply, text);
        }
        // Type and node share one integer: reply 13 from node 5 is 0x000D0005, which OnUpdateEvent
        // splits again. The event object is reused, so its three fields are set before each post
        // and no old text remains.
        m_update.SetInt(replyType << 16 | target);
        m_update.SetExtraLong(extra);
        m_update.SetString(text);
        Post(m_update);
        return;
    }
}

// ---- controller

ctrlUpdate::ctrlUpdate(CDeviceManager* registry, sonvia::NetShellServices& shell, sonvia::NetClock& clock)
    : Controller(shell, clock), m_registry(registry)
{
    Bind(EVT_NET_UPDATE, &ctrlUpdate::OnUpdateEvent, this);
    Bind(EVT_NET_UPDATE_LOST, &ctrlUpdate::OnConnectionLost, this);
}

ctrlUpdate::~ctrlUpdate()
{
    // The stop request has to come before Join, which waits for the worker to end.
    m_context.RequestStop();
    StopPause(300);
    m_update.Join();
}

int ctrlUpdate::StartWorkers(const sonvia::WorkingInterface& settings)
{
    SetInterface(settings.useDaemon, settings.daemon, settings.canal);
    return m_update.StartWorker();
}

void ctrlUpdate::Log(const wxString& text, int nickname)
{
    m_shell.logMsg(text, nickname, 0);
}

// Reports the first outcome of an update and drops later ones, so an error that follows another,
// or a late success, does not reach the dialog. StartUpdate rearms it; a retired controller stays
// silent.
void ctrlUpdate::Notify(int code, const wxString& reason)
{
    if (m_notified || m_retired)
        return;
    m_notified = true;
    m_shell.GetFeedback().NotifyFirmwareUpdateDialog(code, reason);
}

// Counts whole blocks, leaving out a partial one at the end. Flash 0 starts at m_offset: with
// 512-byte blocks, 4096 bytes and an offset of 1024 give 6. The size is compared first because the
// unsigned subtraction would wrap for an image shorter than the offset.
int ctrlUpdate::Blocks(int area) const
{
    if (area == 0)
        return m_image1.size() > static_cast<size_t>(m_offset)
                   ? static_cast<int>((m_image1.size() - static_cast<size_t>(m_offset)) / sonvia::kBootBlockSize)
                   : 0;
    return static_cast<int>(m_image2.size() / sonvia::kBootBlockSize);
}

// Block numbers are relative to the area's start, so block 0 of flash 0 begins at m_offset. A
// number out of range gives an empty span, which SendBlockData recognises by its size.
std::span<const uint8_t> ctrlUpdate::Block(int area, int block) const
{
    if (block < 0 || block >= Blocks(area))
        return {};
    const size_t start = (area == 0 ? static_cast<size_t>(m_offset) : 0) +
                         static_cast<size_t>(block) * sonvia::kBootBlockSize;
    const std::vector<uint8_t>& image = area == 0 ? m_image1 : m_image2;
    return std::span<const uint8_t>(image).subspan(start, sonvia::kBootBlockSize);
}

// On success, place is the request's position in the queue, to be passed to Await. On failure the
// update has already been ended through UpdateError, so callers just return.
bool ctrlUpdate::Queue(const VscpEvent& request, uint64_t& place)
{
    if (!WorkerRuns()) {
        UpdateError(_("The update worker does not run: there is no connection to a VSCP daemon."));
        return false;
    }
    place = m_context.Queue(request);
    return true;
}

// Blocks the caller until the worker has completed the request at place. True means that the
// exchange ended, not that the device agreed: a refusal or a time-out also completes it, and its
// result arrives separately as an event.
bool ctrlUpdate::Await(uint64_t place)
{
    const auto start = std::chrono::steady_clock::now();
    bool done = false;
    {
        std::unique_lock<std::mutex> lock(m_context.completionMutex);
        // The wait also ends when the worker stops, so the count is tested again afterwards to
        // tell a finished exchange from a dead worker. The inner scope releases the mutex before
        // UpdateError calls into the shell.
        done = m_context.completion.wait_until(lock, start + std::chrono::seconds(sonvia::kBootStepWaitSeconds), [&] {
            return m_context.completed >= place || !WorkerRuns();
        }) && m_context.completed >= place;
    }
    const int64_t waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    m_longestWaitMs = std::max(m_longestWaitMs, waited);
    if (!done)
        UpdateError(_("The update worker did not end its exchange with the device in time."));
    return done;
}

// Copies both images, so the caller's buffers need not outlive the call. The state is reset before
// the checks because a refusal reports through Notify, which would stay silent if m_notified were
// still set from an earlier update.
void ctrlUpdate::StartUpdate(int nickname, std::span<const uint8_t> image1, std::span<const uint8_t> image2)
{
    if (m_retired)
        return;
    m_image1.assign(image1.begin(), image1.end());
    m_image2.assign(image2.begin(), image2.end());
    m_nickname = nickname;
    const CDeviceNode* node = m_registry ? m_registry->FindNode(nickname) : nullptr;
    m_offset = sonvia::GetFirmwareImageOffset(node ? node->GetTypeCode() : 0);
    m_startTime = m_clock.Now();
    m_endTime = -1;
    m_resends = 0;
    m_block = 0;
    m_area = 0;
    m_sum = 0;
    m_run = true;
    m_notified = false;
    // An image 1 without a whole block past its start offset is refused before anything
    // is sent.
    if (!node) {
        const wxString reason = wxString::Format(_("Firmware update: no device with ID %d in the network."), nickname);
        Log(reason, nickname);
        UpdateError(reason);
        return;
    }
    if (Blocks(0) == 0) {
        // The image comes padded to whole blocks, so its size is not the file's: the text
        // gives none.
        const wxString reason = wxString::Format(
            _("Firmware image 1 is too short: this device type programs flash 0 from byte %d (0x%X) on, and the "
              "image holds no whole block of %d bytes beyond that. Nothing was sent."),
            m_offset, static_cast<unsigned>(m_offset), sonvia::kBootBlockSize);
        Log(reason, nickname);
        UpdateError(reason);
        return;
    }
    uint64_t place = 0;
    if (!Queue(sonvia::BootEnterRequest(nickname), place))
        return;
    Log(_("Start update firmware request."), nickname);
    Await(place);
}

void ctrlUpdate::RequestStartBlock(int nickname, int block, int area)
{
    if (!m_run)
        return;
    uint64_t place = 0;
    if (!Queue(sonvia::BootStartBlockRequest(nickname, block, area), place))
        return;
    Log(wxString::Format(_("Sending Request to Start Block n.%2d Transfer for flash%d"), block, area), nickname);
    Await(place);
}

void ctrlUpdate::SendBlockData()
{
    if (!m_run)
        return;
    // An empty span means the position is outside the image; the check must precede the loop,
    // which cuts 8-byte pieces without testing the range.
    const std::span<const uint8_t> block = Block(m_area, m_block);
    if (block.size() != sonvia::kBootBlockSize) {
        UpdateError(wxString::Format(_("The device asked for %s, which lies beyond the image."), BlockText()));
        return;
    }
    uint64_t place = 0;
    for (int frame = 0; frame < sonvia::kBootFramesPerBlock; ++frame) {
        if (!Queue(sonvia::BootDataFrame(m_nickname, frame, block.subspan(static_cast<size_t>(frame) * 8, 8)), place))
            return;
        m_clock.Pause(5);
    }
    m_clock.Pause(10);
    Log(wxString::Format(_("Queued %3d packets of block %2d for transfer"), sonvia::kBootFramesPerBlock, m_block),
        m_nickname);
    // The last frame's place is enough to wait for, since the frames before it hold earlier places
    // in the queue.
    Await(place);
}

void ctrlUpdate::ProgramBlock(int block, int area)
{
    if (!m_run)
        return;
    uint64_t place = 0;
    if (!Queue(sonvia::BootProgramRequest(m_nickname, block, area), place))
        return;
    m_clock.Pause(1);
    Log(_("Send Block Program Message"), m_nickname);
    Await(place);
}

void ctrlUpdate::ActivateNewImage()
{
    if (!m_run)
        return;
    uint64_t place = 0;
    if (!Queue(sonvia::BootActivateRequest(m_nickname, m_sum), place))
        return;
    Log(_("Activate new image request."), m_nickname);
    Await(place);
}

// Stops further steps without telling the dialog. A request already queued is not taken back, and
// the m_run tests keep its positive reply from starting another step.
void ctrlUpdate::ForceStop()
{
    Log(_("Force Firmware update stop."), m_nickname);
    m_run = false;
}

void ctrlUpdate::UpdateError(const wxString& reason)
{
    // A failed update sends nothing more to the device.
    m_run = false;
    Log(_("Update Error."), m_nickname);
    Notify(1, reason);
}

wxString ctrlUpdate::BlockText() const
{
    return wxString::Format(_("block %d of flash%d"), m_block, m_area);
}

// Silences the controller for good, since nothing here clears m_retired. The callback is run by
// HandlerScope when the outermost handler ends, not by Retire itself, and a retired controller
// opens no new scope, so retiring outside a handler does not trigger it.
void ctrlUpdate::Retire(std::function<void()> whenIdle)
{
    m_run = false;
    m_retired = true;
    m_whenIdle = std::move(whenIdle);
}

ctrlUpdate::HandlerScope::~HandlerScope()
{
    // Handlers can nest, because a step may dispatch pending events, so the callback waits until
    // the count is back at zero.
    if (--m_owner.m_handling == 0 && m_owner.m_retired && m_owner.m_whenIdle) {
        // The owner deletes the controller later, outside its event handling.
        const std::function<void()> whenIdle = std::move(m_owner.m_whenIdle);
        m_owner.m_whenIdle = nullptr;
        whenIdle();
    }
}

void ctrlUpdate::OnConnectionLost(wxThreadEvent&)
{
    if (m_retired)
        return;
    m_run = false;
    Log(_("Connection Lost."), m_nickname);
    Notify(1, _("The connection to the device was lost: it stopped answering, or the VSCP daemon could not be "
                "reached."));
}

void ctrlUpdate::ProgressStep(int nickname)
{
    m_shell.GetFeedback().StepFirmwareUpdateProgress();
    Log(wxString::Format(_("progress: prepare program block n.%2d"), m_block), nickname);
    // Dispatching can run other handlers in the middle of this step, including ones that retire or
    // stop the controller, so both flags are read again before the next request.
    m_shell.DispatchPendingEvents();
    // The dialog may have been closed meanwhile.
    if (m_retired)
        return;
    m_clock.Pause(5);
    if (m_run)
        RequestStartBlock(nickname, m_block, m_area);
}

void ctrlUpdate::OnUpdateEvent(wxThreadEvent& event)
{
    if (m_retired)
        return;
    // Opened before any step that may dispatch events, so that a Retire arriving meanwhile gets
    // its callback only when this handler has finished.
    const HandlerScope scope(*this);
    const int type = event.GetInt() >> 16;
    const int nickname = event.GetInt() & 0xFFFF;
    const CDeviceNode* node = m_registry ? m_registry->FindNode(nickname) : nullptr;
    const std::vector<uint8_t> bytes = ReplyBytes(event.GetString());
    if (!node)
        return;
    // Time-outs and mismatches carry no data text, so they must be sorted out before the length
    // check, which would otherwise report them as answers that are too short.
    if (event.GetExtraLong() == 2) {
        UpdateError(_("The device did not answer in time, or the VSCP daemon could not be reached."));
        return;
    }
    if (event.GetExtraLong() != 0) {
        UpdateError(_("The answer does not belong to the request sent: another request, or another device."));
        return;
    }
    // A positive reply is read only as far as it holds bytes.
    if (bytes.size() < BytesRead(type)) {
        // A short 13 that arrives when no update runs is ignored rather than reported.
        if (type != 13 || m_run)
            UpdateError(_("The device's answer is too short."));
        return;
    }
    switch (type) {
    case 13: {
        if (!m_run)
            return;
        Log(_("Firmware update request accepted."), nickname);
        // Each 16-bit value is split around another, as in the requests: bytes 0 and 3 enclose
        // bytes 1 and 2, and bytes 4 and 7 enclose 5 and 6. A size of 512 for flash 0 arrives as 2
        // in byte 0 and 0 in byte 3.
        const int blockSize1 = bytes[0] << 8 | bytes[3];
        const int blockSize2 = bytes[1] << 8 | bytes[2];
        const size_t blocks0 = static_cast<size_t>(bytes[4] << 8 | bytes[7]);
        const size_t blocks1 = static_cast<size_t>(bytes[5] << 8 | bytes[6]);
        // The block size must match exactly, while the capacity may exceed the need. Flash 0 is
        // checked against the whole of image 1, including the part before m_offset that is not
        // sent.
        if (blockSize1 != sonvia::kBootBlockSize || blockSize2 != sonvia::kBootBlockSize ||
            blocks0 < m_image1.size() / sonvia::kBootBlockSize || blocks1 < m_image2.size() / sonvia::kBootBlockSize) {
            UpdateError(wxString::Format(_("The device's boot loader does not take these images: it offers blocks "
                                           "of %d and %d bytes, %d blocks in flash0 and %d in flash1; the images "
                                           "need blocks of %d bytes, %zu in flash0 and %zu in flash1."),
                                         blockSize1, blockSize2, static_cast<int>(blocks0), static_cast<int>(blocks1),
                                         sonvia::kBootBlockSize, m_image1.size() / sonvia::kBootBlockSize,
                                         m_image2.size() / sonvia::kBootBlockSize));
            return;
        }
        // The table has to be built before the first start reply, where Compute uses it.
        m_crcTable.Build();
        m_block = 0;
        m_area = 0;
        m_sum = 0;
        m_clock.Pause(2000);
        Log(_("Start download firmware data."), nickname);
        RequestStartBlock(nickname, 0, 0);
        return;
    }
    case 25:
        Log(_("Request accepted! Start Block ACK received"), nickname);
        if (bytes[1] != m_area) {
            UpdateError(wxString::Format(_("The device started a block of flash%d instead of %s."),
                                         static_cast<int>(bytes[1]), BlockText()));
            return;
        }
        // The checksum is taken before the data goes out and kept in m_crc for comparison with the
        // one the device returns in reply 17.
        m_crc = m_crcTable.Compute(Block(m_area, m_block));
        m_shell.DispatchPendingEvents();
        if (m_retired)
            return;
        m_clock.Pause(15);
        Log(wxString::Format(_("Send packet data block n.%3d of flash%1d transmission."), m_block, m_area), nickname);
        if (m_run)
            SendBlockData();
        return;
    case 17: {
        Log(_("Block Data ACK received"), nickname);
        const int crc = bytes[0] << 8 | bytes[1];
        const int block = bytes[2] << 8 | bytes[5];
        // Both values must match: the checksum shows that the data arrived intact, the number that
        // it belongs to the current block.
        if (crc == m_crc && block == m_block) {
            Log(wxString::Format(_("Transmitted entire block data n.%3d of flash%1d"), m_block, m_area), nickname);
            if (m_run)
                ProgramBlock(m_block, m_area);
            return;
        }
        if (crc != m_crc)
            Log(_("Checksum error on block"), nickname);
        if (block != m_block) {
            Log(wxString::Format(_("Error! expected block ack n.%2d"), m_block), nickname);
            Log(wxString::Format(_("Error! arrived block ack n.%2d"), block), nickname);
        }
        // The first three failures lead to another try and the fourth ends the update, which makes
        // four sends. Reply 20 resets the count, so each block has its own allowance.
        if (++m_resends > 3) {
            UpdateError(wxString::Format(_("The device did not confirm %s after four sends."), BlockText()));
            return;
        }
        Log(wxString::Format(_("Error! Send again block n.%2d"), m_block), nickname);
        // A retry begins again with the start request, so the whole block is sent anew and not
        // just its data acknowledgement awaited.
        if (m_run)
            RequestStartBlock(nickname, m_block, m_area);
        return;
    }
    case 20: {
        const int block = bytes[0] << 8 | bytes[3];
        Log(wxString::Format(_("Received ACK for Block Program Message n.%2d"), block), nickname);
        if (block != m_block || bytes[1] != m_area) {
            UpdateError(wxString::Format(_("The device programmed block %d of flash%d instead of %s."), block,
                                         static_cast<int>(bytes[1]), BlockText()));
            return;
        }
        m_resends = 0;
        if (m_area == 0) {
            // Added when the block is programmed, not when its data arrives, so a block that was
            // sent again counts once. Flash 1 adds nothing to the sum sent with the activation.
            m_sum += m_crc;
            // With three blocks in flash 0, finishing block 2 raises m_block to 3, which moves the
            // position to block 0 of flash 1.
            if (++m_block >= Blocks(0)) {
                m_block = 0;
                m_area = 1;
            }
        } else {
            ++m_block;
        }
        // An image 2 without a whole block leaves flash area 1 out.
        if (m_area == 1 && m_block >= Blocks(1)) {
            if (m_run)
                ActivateNewImage();
            return;
        }
        ProgressStep(nickname);
        return;
    }
    case 23: {
        // This pause comes before the end time is read, so it is part of the duration shown.
        m_clock.Pause(8000);
        m_endTime = m_clock.Now();
        // The clamp keeps a clock that was set back from giving a negative duration. A value of
        // 3725 seconds is shown as 01:02:05.
        const int64_t taken = std::max<int64_t>(0, m_endTime - m_startTime);
        Log(_("Update Firmware Finished... taking: ") +
                wxString::Format("%02d:%02d:%02d", static_cast<int>(taken / 3600), static_cast<int>(taken / 60 % 60),
                                 static_cast<int>(taken % 60)),
            nickname);
        Notify(0);
        return;
    }
    // A refusal at any stage ends the update at once, unlike a wrong checksum in reply 17, which
    // is retried.
    case 14:
        UpdateError(_("The device refused to enter its boot loader."));
        Log(_("event NACK bootloader"), nickname);
        return;
    case 26:
        UpdateError(wxString::Format(_("The device refused the start of %s."), BlockText()));
        Log(_("event NACK start block"), nickname);
        return;
    case 18:
        UpdateError(wxString::Format(_("The device refused the data of %s."), BlockText()));
        Log(_("event NACK data block"), nickname);
        return;
    case 21:
        UpdateError(wxString::Format(_("The device refused to program %s."), BlockText()));
        Log(_("event NACK program block"), nickname);
        return;
    case 24:
        UpdateError(_("The device refused to activate the new image."));
        Log(_("event NACK activate new image"), nickname);
        return;
    default: return;
    }
}

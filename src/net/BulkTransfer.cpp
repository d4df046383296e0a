/*
 * Moves blocks of device data as series of small events and reports how each exchange ended. The
 * controller builds requests and queues them; the worker drops stale replies, then collects or
 * compares the new ones by a plan derived from the request's bytes alone. The outcome travels two
 * ways: lastResult, for callers that wait in the controller, and an EVT_NET_DUMP event, which ends
 * in calls on the device node. Requests built here start with nickname, command, a zero and a
 * two-byte size, preset or index; GUID bytes 11 and 12 hold a total or reply size where the plan
 * needs one.
 */
#include "net/BulkTransfer.h"

#include <algorithm>
#include <array>

#include <wx/intl.h>

#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "net/DaemonControllers.h"
#include "net/NetClock.h"
#include "net/NetServices.h"

namespace sonvia {

namespace {

uint8_t Low(int value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

uint8_t High(int value)
{
    return static_cast<uint8_t>((value >> 8) & 0xFF);
}

// The low byte comes first here, unlike the size in the data bytes: 300 is stored as 44 in
// GUID[11] and 1 in GUID[12].
int Total(const VscpEvent& event)
{
    return event.GUID[12] * 256 + event.GUID[11];
}

} // namespace

// The size travels in two bytes, high byte first, so 300 goes out as 1, 44 and anything above
// 65535 loses its upper bits.
OwnedEvent UploadRequest(int nickname, int command, int size)
{
    OwnedEvent e;
    e.vscp_class = 0;
    e.vscp_type = kUploadRequestType;
    const uint8_t data[5] = {Low(nickname), Low(command), 0, High(size), Low(size)};
    e.SetData(data);
    return e;
}

// The preset number takes the place of the size in the data, so the expected reply size moves to
// the GUID bytes that Total reads.
OwnedEvent RecallRequest(int nickname, int preset, int replySize)
{
    OwnedEvent e = UploadRequest(nickname, DUMP_RECALL_PRESET, preset);
    e.GUID[11] = Low(replySize);
    e.GUID[12] = High(replySize);
    return e;
}

std::vector<OwnedEvent> DownloadFrames(int nickname, int command, std::span<const uint8_t> payload, bool total,
                                       bool shortLast)
{
    // Rounds up: one byte beyond a full frame makes a second frame, and an empty payload makes
    // none.
    const size_t count = (payload.size() + kDownloadFrameBytes - 1) / kDownloadFrameBytes;
    std::vector<OwnedEvent> frames;
    frames.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t first = i * kDownloadFrameBytes;
        const size_t carried = std::min<size_t>(kDownloadFrameBytes, payload.size() - first);
        std::vector<uint8_t> data{Low(nickname), Low(command), 0, High(static_cast<int>(i)), Low(static_cast<int>(i))};
        // A last frame that is not full is padded with zeros to the common length, unless the
        // caller asks for it to end with the payload.
        for (size_t b = 0; b < kDownloadFrameBytes; ++b) {
            if (b < carried)
                data.push_back(payload[first + b]);
            else if (!shortLast)
                data.push_back(0);
        }
        OwnedEvent e;
        e.vscp_class = 0;
        e.vscp_type = kDownloadFrameType;
        e.SetData(data);
        // The frame count in every frame lets PlanExchange recognise the last one: of 14 frames,
        // only index 13 equals the total less one.
        if (total) {
            e.GUID[11] = Low(static_cast<int>(count));
            e.GUID[12] = High(static_cast<int>(count));
        }
        frames.push_back(std::move(e));
    }
    return frames;
}

// Gives 14 bytes: the preset number, then three words, each with its most significant byte first.
// Words from PackNameWords hold the first character lowest, so each group of four name bytes goes
// out reversed.
std::vector<uint8_t> StorePresetPayload(int preset, std::span<const uint32_t, 3> nameWords)
{
    std::vector<uint8_t> bytes{High(preset), Low(preset)};
    for (uint32_t word : nameWords)
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<uint8_t>(word >> shift));
    return bytes;
}

// The first byte of each four lands in the lowest bits: 1, 2, 3, 4 become 0x04030201.
std::array<uint32_t, 3> PackNameWords(std::span<const uint8_t, 12> name)
{
    std::array<uint32_t, 3> words{};
    for (size_t k = 0; k < 3; ++k)
        for (size_t b = 0; b < 4; ++b)
            words[k] |= static_cast<uint32_t>(name[4 * k + b]) << (8 * b);
    return words;
}

// Sorts requests by the command in d[1]: uploads that collect data, writes where each frame is
// answered, and writes where only the last frame is. A request without the five leading bytes
// keeps the default plan, as does an unlisted command.
DumpPlan PlanExchange(const VscpEvent& request)
{
    DumpPlan plan;
    if (request.pdata == nullptr || request.sizeData < 5)
        return plan;
    const uint8_t* d = request.pdata;
    switch (d[1]) {
    case 33:
    case 34:
    case 35:
    case 36:
    case 47:
        plan.upload = true;
        plan.size = d[3] * 256 + d[4];
        break;
    case 37:
        plan.upload = true;
        plan.size = Total(request);
        break;
    case 38:
    case 41:
    case 42:
    case 43:
    case 44: plan.awaited = true; return plan;
    // Only the low index byte is compared here, which covers up to 256 frames; the next group
    // compares both bytes.
    case 39:
    case 45:
    case 48: plan.awaited = d[4] == Total(request) - 1; return plan;
    case 40:
    case 46: plan.awaited = d[3] * 256 + d[4] == Total(request) - 1; return plan;
    default: return plan;
    }
    plan.awaited = true;
    // The reply count is rounded up. A remainder of zero means that the last reply is a full one,
    // not an empty one.
    plan.expected = (plan.size + kUploadReplyBytes - 1) / kUploadReplyBytes;
    plan.lastBytes = plan.size % kUploadReplyBytes;
    return plan;
}

// A reply belongs to the request when it comes from the same nickname and its first three bytes
// repeat request bytes 1 to 3. No position within an upload is checked, so Exchange places replies
// by order of arrival.
bool IsDumpReply(const VscpEvent& request, const DumpPlan& plan, const VscpEvent& reply, int payloadBytes)
{
    if (reply.vscp_class != 0 || reply.vscp_type != kDumpReplyType || reply.pdata == nullptr ||
        request.pdata == nullptr || reply.GUID[15] != request.pdata[0] || reply.sizeData < 3)
        return false;
    if (!std::equal(reply.pdata, reply.pdata + 3, request.pdata + 1))
        return false;
    // A write is echoed without its nickname, hence one byte less. This minimum also keeps the
    // reads in Exchange inside the reply: it compares sizeData - 4 bytes from offset 3, which ends
    // at sizeData - 1.
    const int needed = plan.upload ? 3 + payloadBytes : request.sizeData - 1;
    return reply.sizeData >= needed;
}

} // namespace sonvia

// ---- the worker's exchange

void DUMPWorkerThread::BeforeSend(VscpTcpIf& tcp, const VscpEvent& event)
{
    // Replies waiting now belong to ended exchanges: none may count for this one.
    if (!sonvia::PlanExchange(event).awaited)
        return;
    // This has to happen before the request is sent, or its own replies would be thrown away. The
    // count is taken once, so the loop ends even if events keep coming in.
    for (int waiting = tcp.doCmdDataAvailable(); waiting > 0 && !Stopping(); --waiting) {
        sonvia::OwnedEvent stale;
        if (tcp.doCmdReceive(&stale) != sonvia::kVscpOk)
            break;
    }
}

// Reads request bytes up to index 4 unchecked. That holds because Exchange gets here only with an
// awaited plan, which PlanExchange grants after checking for five bytes.
void DUMPWorkerThread::PostResult(const VscpEvent& request, const char* result, std::vector<uint8_t> payload)
{
    wxThreadEvent out(EVT_NET_DUMP, m_context->eventId);
    out.SetInt(request.pdata[0]);
    long extra = request.pdata[1];
    // A completed recall packs the low byte of its preset number above the command: preset 5 adds
    // 0x500, which OnDumpEvent shifts back out.
    if (request.pdata[1] == DUMP_RECALL_PRESET && !payload.empty())
        extra |= static_cast<long>(request.pdata[4]) << 8;
    out.SetExtraLong(extra);
    out.SetString(result);
    // Every result carries a payload, empty but for a completed upload.
    out.SetPayload(std::move(payload));
    Post(out);
}

// Runs one request until it succeeds, fails or times out, and posts a single result for it.
// Unawaited frames and a stopping thread post none.
void DUMPWorkerThread::Exchange(VscpTcpIf& tcp, const VscpEvent& request)
{
    const sonvia::DumpPlan plan = sonvia::PlanExchange(request);
    sonvia::NetClock& clock = *m_context->clock;
    if (!plan.awaited) {
        clock.Pause(2);
        return;
    }
    if (plan.upload && plan.expected == 0) {
        // Nothing to collect.
        m_context->lastResult = sonvia::kExchangeError;
        PostResult(request, "ERROR", {});
        return;
    }
    std::vector<uint8_t> buffer(plan.upload ? static_cast<size_t>(plan.size) : 0);
    // Counts the accepted replies and is also the slot of the next one, so setting it to zero
    // starts the upload over.
    int received = 0;
    const int64_t sent = clock.Now();
    bool resent = false;
    while (!Stopping()) {
        if (tcp.doCmdDataAvailable() <= 0) {
            // The start time is not reset after a reconnect, so the exchange keeps its original
            // limit. If sending again fails, the loop ends and the request is reported as a
            // timeout.
            if (tcp.ConnectionLost()) {
                // Replies that went with the connection come again, from the start.
                if (!SendAgain(tcp, request))
                    break;
                received = 0;
                continue;
            }
            clock.Pause(100);
            const int64_t elapsed = clock.Now() - sent;
            if (elapsed >= 6)
                break;
            // One repeat after 4 seconds leaves about 2 more for the answer. A partial upload
            // cannot be continued, as replies are placed by arrival, so collecting starts at the
            // first slot again.
            if (elapsed >= 4 && !resent) {
                received = 0;
                tcp.doCmdSend(request);
                resent = true;
            }
            continue;
        }
        sonvia::OwnedEvent reply;
        if (tcp.doCmdReceive(&reply) != sonvia::kVscpOk)
            continue;
        if (plan.upload) {
            const bool last = received + 1 == plan.expected;
            // Taking only the remainder from the last reply keeps the copy inside the buffer,
            // which is exactly plan.size bytes long.
            const int bytes = last && plan.lastBytes != 0 ? plan.lastBytes : sonvia::kUploadReplyBytes;
            if (!sonvia::IsDumpReply(request, plan, reply, bytes))
                continue;
            std::copy_n(reply.pdata + 3, bytes, buffer.begin() + received * sonvia::kUploadReplyBytes);
            if (++received < plan.expected)
                continue;
            m_context->lastResult = sonvia::kExchangeOk;
            PostResult(request, "OK", std::move(buffer));
            return;
        }
        if (!sonvia::IsDumpReply(request, plan, reply, 0))
            continue;
        // IsDumpReply has already matched request bytes 1 to 3, so only the rest is compared. A
        // differing echo ends the exchange as an error at once instead of waiting for another.
        const bool same = std::equal(request.pdata + 4, request.pdata + request.sizeData, reply.pdata + 3);
        m_context->lastResult = same ? sonvia::kExchangeOk : sonvia::kExchangeError;
        PostResult(request, same ? "OK" : "ERROR", {});
        return;
    }
    // A controller going away wants no more results.
    if (Stopping())
        return;
    m_context->lastResult = sonvia::kExchangeTimeout;
    PostResult(request, "TIMEOUT", {});
}

// ---- the controller: request builders

void ctrlDump::QueueUpload(const sonvia::OwnedEvent& request, const char* logText, int nickname)
{
    // Nothing waits here; the uploaded data reaches the node later through OnDumpEvent.
    QueueEvent(request);
    if (logText)
        m_shell.logMsg(wxGetTranslation(logText), nickname, 3);
}

// Asks for 40 bytes, as many as DownloadConfig takes from a record.
void ctrlDump::RequestConfigUpload(int nickname)
{
    QueueUpload(sonvia::UploadRequest(nickname, DUMP_CONFIG_UPLOAD, 40), "config  upload req", nickname);
}

void ctrlDump::RequestPresetUpload(int nickname, int size)
{
    QueueUpload(sonvia::UploadRequest(nickname, DUMP_SETUP_UPLOAD, size), "preset upload req", nickname);
}

void ctrlDump::RequestNameListUpload(int nickname, int size)
{
    QueueUpload(sonvia::UploadRequest(nickname, DUMP_USER_NAMES_UPLOAD, size), "name list upload req", nickname);
}

void ctrlDump::RequestFactoryNameListUpload(int nickname)
{
    QueueUpload(sonvia::UploadRequest(nickname, DUMP_FACTORY_NAMES_UPLOAD, 48), "name factory list upload req",
                nickname);
}

void ctrlDump::RequestUtilityUpload(int nickname, int size)
{
    QueueUpload(sonvia::UploadRequest(nickname, DUMP_UTILITY_UPLOAD, size), nullptr, nickname);
}

// Stands in for the worker's result when the wait ran out first, in the same form, so OnDumpEvent
// treats both alike. The queue takes ownership of the event, hence the heap clone.
void ctrlDump::PostTimeout(int nickname, int command)
{
    wxThreadEvent timeout(EVT_NET_DUMP, m_context.eventId);
    timeout.SetInt(nickname);
    timeout.SetExtraLong(command);
    timeout.SetString("TIMEOUT");
    timeout.SetPayload(std::vector<uint8_t>());
    wxQueueEvent(this, timeout.Clone());
}

// Each queued exchange counts one second more than its limit, and every 50 frames add another: 2
// queued and 120 frames add 14 + 2 seconds to the base.
int ctrlDump::WaitBound(size_t frames)
{
    // Each exchange still queued ahead may run to its give-up at 6 s.
    return sonvia::kDumpWaitSeconds + 7 * static_cast<int>(m_context.QueuedCount()) + static_cast<int>(frames / 50);
}

bool ctrlDump::RecallPreset(int nickname, int preset, int replySize)
{
    const bool ended = QueueAndWait(sonvia::RecallRequest(nickname, preset, replySize), WaitBound(1));
    m_shell.logMsg(wxGetTranslation("recall preset upload req"), nickname, 3);
    if (!ended)
        PostTimeout(nickname, DUMP_RECALL_PRESET);
    // lastResult speaks for this request only if the wait ended; otherwise it may still hold the
    // outcome of an earlier exchange.
    return ended && m_context.lastResult.load() == sonvia::kExchangeOk;
}

// Waits for the answer to each frame before queuing the next, so the frames carry no total. True
// means that every frame was confirmed; an empty payload sends nothing and also gives true.
bool ctrlDump::WriteFramesOneByOne(int nickname, int command, std::span<const uint8_t> payload, bool shortLast,
                                   const char* logText)
{
    const auto frames = sonvia::DownloadFrames(nickname, command, payload, false, shortLast);
    for (size_t i = 0; i < frames.size(); ++i) {
        const bool ended = QueueAndWait(frames[i], WaitBound(1));
        if (logText)
            m_shell.logMsg(wxGetTranslation(logText) + wxString::Format(" %d", static_cast<int>(i + 1)), nickname, 3);
        if (!ended) {
            PostTimeout(nickname, command);
            return false;
        }
        // Later frames would land on a device that missed one.
        if (m_context.lastResult.load() != sonvia::kExchangeOk)
            return false;
    }
    return true;
}

// Queues all frames together and waits once. Only the last frame is answered, and the outcome
// reaches the node through the posted event, not the caller.
void ctrlDump::WriteFramesAtOnce(int nickname, int command, std::span<const uint8_t> payload, const char* logText)
{
    if (payload.empty())
        return;
    const auto frames = sonvia::DownloadFrames(nickname, command, payload, true);
    // The unawaited frames go out back to back before the last one's exchange.
    const bool ended = QueueAllAndWait(frames, WaitBound(frames.size()));
    m_shell.logMsg(wxGetTranslation(logText), nickname, 3);
    if (!ended)
        PostTimeout(nickname, command);
}

bool ctrlDump::StorePreset(int nickname, int preset, std::span<const uint32_t, 3> nameWords)
{
    const std::vector<uint8_t> payload = sonvia::StorePresetPayload(preset, nameWords);
    return WriteFramesOneByOne(nickname, DUMP_STORE_PRESET, payload, true, "store preset");
}

void ctrlDump::DownloadConfig(int nickname, std::span<const uint8_t> record)
{
    // The record, then zero filler up to 42 bytes.
    std::array<uint8_t, sonvia::kConfigDownloadBytes> payload{};
    // A shorter record leaves zeros behind it and a longer one is cut at 40 bytes, so the last two
    // bytes are always filler.
    std::copy_n(record.begin(), std::min<size_t>(record.size(), 40), payload.begin());
    WriteFramesAtOnce(nickname, DUMP_CONFIG_DOWNLOAD, payload, "download config");
}

void ctrlDump::DownloadCurrentPreset(int nickname, std::span<const uint8_t> image, int size)
{
    if (size <= 0)
        return;
    // The size, not the image, sets the length sent: a short image is filled up with zeros and a
    // long one is cut.
    std::vector<uint8_t> payload(static_cast<size_t>(size), 0);
    std::copy_n(image.begin(), std::min(image.size(), payload.size()), payload.begin());
    WriteFramesAtOnce(nickname, DUMP_SETUP_DOWNLOAD, payload, "download current preset");
}

void ctrlDump::WriteDeviceName(int nickname, std::span<const uint8_t, 12> name)
{
    WriteFramesOneByOne(nickname, DUMP_DEVICE_NAME, name, false, nullptr);
}

void ctrlDump::WritePassword(int nickname, std::span<const uint8_t, 12> password)
{
    WriteFramesOneByOne(nickname, DUMP_PASSWORD, password, false, nullptr);
}

// ---- the controller: results

void ctrlDump::OnDumpEvent(wxThreadEvent& event)
{
    const int nickname = event.GetInt();
    // The node is looked up again by nickname because it may have gone since the request was
    // queued; its result is then dropped.
    CDeviceNode* node = m_registry ? m_registry->FindNode(nickname) : nullptr;
    if (node == nullptr)
        return;
    // ERROR and TIMEOUT take the same path, so a node cannot tell a wrong echo from silence.
    if (event.GetString() != "OK") {
        node->OnDumpTimeout();
        m_shell.logMsg(wxGetTranslation("Data answer error."), nickname, 3);
        return;
    }
    const auto payload = event.GetPayload<std::vector<uint8_t>>();
    bool refresh = false;
    // The low byte is the command; the bits above it hold a recalled preset and must be masked off
    // first.
    switch (event.GetExtraLong() & 0xFF) {
    case DUMP_CONFIG_UPLOAD: node->OnConfigUploaded(payload); break;
    case DUMP_SETUP_UPLOAD: node->OnSetupImageUploaded(payload); break;
    case DUMP_USER_NAMES_UPLOAD: node->OnPresetNamesUploaded(payload); break;
    case DUMP_FACTORY_NAMES_UPLOAD: node->OnFactoryNamesUploaded(payload); break;
    case DUMP_UTILITY_UPLOAD: node->OnUtilityImageUploaded(payload); break;
    case DUMP_RECALL_PRESET:
        node->OnPresetRecalled(payload, static_cast<int>((event.GetExtraLong() >> 8) & 0xFF));
        refresh = true;
        break;
    case DUMP_STORE_PRESET: refresh = true; break;
    // A confirmed write brings no data, so it only counts as a sign of life. Frames written one by
    // one arrive here once each.
    case DUMP_CONFIG_DOWNLOAD:
    case DUMP_SETUP_DOWNLOAD:
    case DUMP_DEVICE_NAME:
    case DUMP_PASSWORD: node->OnHeartbeat(); break;
    default: break;
    }
    // Recalling or storing touches the editor only when it shows this very node; results for other
    // devices leave it alone.
    if (refresh && m_shell.GetEditedNode() == node) {
        m_shell.GetEditorView().RefreshCaption();
        m_shell.GetEditorView().UpdatePages(256, 256, 256, 256);
    }
    m_shell.logMsg(wxGetTranslation("Data answer received OK."), nickname, 3);
}

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "TransferFixtures.h"
#include "devices/core/CCoreDeviceData.h"
#include "net/BulkTransfer.h"
#include "vscpd-sim/SimDevices.h"

using namespace sonvia;
using namespace sonvia::test;

namespace {

// A device that answers every upload request with the known payload of the size asked for,
// and echoes the download frames a device echoes (every frame of 38, 41, 42; the last of 39
// and 40).
class Responder {
public:
    Responder(SimBus& bus, int nickname) : m_bus(bus), m_nickname(nickname)
    {
        bus.AddSendListener([this](const SentEvent& s) { Answer(s.event); });
    }
    std::atomic<int> uploadReplies{0};
    std::atomic<int> echoes{0};

private:
    void Answer(const SimEvent& e)
    {
        if (e.vscpClass != 0 || e.data.size() < 5 || e.data[0] != m_nickname)
            return;
        if (e.vscpType == 39) {
            const int size = e.data[1] == 37 ? e.guid[12] * 256 + e.guid[11] : e.data[3] * 256 + e.data[4];
            const auto payload = Pattern(static_cast<size_t>(size));
            for (size_t at = 0; at < payload.size(); at += 5) {
                std::vector<uint8_t> data{e.data[1], e.data[2], e.data[3], 0, 0, 0, 0, 0};
                for (size_t b = 0; b < 5 && at + b < payload.size(); ++b)
                    data[3 + b] = payload[at + b];
                Send(data);
                ++uploadReplies;
            }
        } else if (e.vscpType == 40) {
            const int total = e.guid[12] * 256 + e.guid[11];
            const int index = e.data[3] * 256 + e.data[4];
            const int command = e.data[1];
            if ((command == 39 || command == 40) && index != total - 1)
                return;
            Send(std::vector<uint8_t>(e.data.begin() + 1, e.data.end()));
            ++echoes;
        }
    }
    void Send(std::vector<uint8_t> data)
    {
        SimEvent r;
        r.vscpType = 42;
        r.guid[15] = static_cast<uint8_t>(m_nickname);
        r.data = std::move(data);
        m_bus.Inject(r);
    }

    SimBus& m_bus;
    int m_nickname;
};

// A dump controller on the stand-in daemon, its results recorded.
struct DumpChannel {
    DumpChannel()
    {
        dump = std::make_unique<ctrlDump>(&registry, shell, clock);
        RecordDumpResults(*dump, results);
        started = daemon.Started() && dump->StartWorkers(Working(daemon)) == 0;
    }
    ~DumpChannel() { dump.reset(); }
    bool WaitResults(size_t count)
    {
        return WaitUntil([&] { return results.size() >= count; }, std::chrono::seconds(20));
    }

    SimDaemon daemon;
    StepClock clock;
    LockedShell shell;
    CDeviceManager registry{shell};
    std::vector<DumpResult> results;
    std::unique_ptr<ctrlDump> dump;
    bool started = false;
};

std::string Send(const std::string& fields)
{
    return "SEND " + fields + "\r\n";
}

const std::array<uint8_t, 12> kName = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L'};

} // namespace

// Each request builder's frame on the wire, and its log line.
TEST(BulkTransfer, RequestsOnTheWire)
{
    DumpChannel c;
    ASSERT_TRUE(c.started);
    Responder device(c.daemon.Bus(), 5);
    struct Case {
        std::function<void()> call;
        std::string line;
        const char* log;
    };
    const std::vector<Case> cases = {
        {[&] { c.dump->RequestConfigUpload(5); }, Send("0,0,39,0,0,-,5,33,0,0,40"), "config  upload req"},
        {[&] { c.dump->RequestPresetUpload(5, 584); }, Send("0,0,39,0,0,-,5,34,0,2,72"), "preset upload req"},
        {[&] { c.dump->RequestNameListUpload(5, 256); }, Send("0,0,39,0,0,-,5,35,0,1,0"), "name list upload req"},
        {[&] { c.dump->RequestFactoryNameListUpload(5); }, Send("0,0,39,0,0,-,5,36,0,0,48"),
         "name factory list upload req"},
        {[&] { c.dump->RequestUtilityUpload(5, 860); }, Send("0,0,39,0,0,-,5,47,0,3,92"), nullptr},
        {[&] { c.dump->RecallPreset(5, 5, 584); },
         Send("0,0,39,0,0,00:00:00:00:00:00:00:00:00:00:00:48:02:00:00:00,5,37,0,0,5"), "recall preset upload req"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].line);
        const size_t mark = c.daemon.LineCount();
        cases[i].call();
        ASSERT_TRUE(c.WaitResults(i + 1));
        EXPECT_EQ(SendLines(c.daemon, mark), std::vector<std::string>{cases[i].line});
        EXPECT_EQ(c.results[i].result, "OK");
        if (cases[i].log) {
            EXPECT_TRUE(c.shell.HasLog(cases[i].log, 5, 3));
        }
    }
    // A recall reports the preset number with its command.
    EXPECT_EQ(c.results.back().command, 37 | 5 << 8);
}

// Uploads put the replies' payload together in order; the last reply carries the rest.
TEST(BulkTransfer, UploadsReassembled)
{
    DumpChannel c;
    ASSERT_TRUE(c.started);
    Responder device(c.daemon.Bus(), 7);
    const struct {
        int size;
        int replies;
    } cases[] = {{40, 8}, {584, 117}, {1600, 320}, {1396, 280}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.size);
        const int before = device.uploadReplies.load();
        const size_t done = c.results.size();
        c.dump->RequestPresetUpload(7, t.size);
        ASSERT_TRUE(c.WaitResults(done + 1));
        EXPECT_EQ(device.uploadReplies.load() - before, t.replies);
        EXPECT_EQ(c.results.back().result, "OK");
        EXPECT_EQ(c.results.back().payload, Pattern(static_cast<size_t>(t.size)));
    }
}

// Download frames as the Parts lay them out, byte for byte.
TEST(BulkTransfer, DownloadFramesByteExact)
{
    DumpChannel c;
    ASSERT_TRUE(c.started);
    Responder device(c.daemon.Bus(), 5);

    // A preset store: number, then the characters of each name word from its top byte.
    EXPECT_TRUE(c.dump->StorePreset(5, 5, PackNameWords(kName)));
    const std::vector<std::vector<uint8_t>> store = {
        {5, 38, 0, 0, 0, 0, 5, 'D'},   {5, 38, 0, 0, 1, 'C', 'B', 'A'}, {5, 38, 0, 0, 2, 'H', 'G', 'F'},
        {5, 38, 0, 0, 3, 'E', 'L', 'K'}, {5, 38, 0, 0, 4, 'J', 'I'},
    };
    EXPECT_EQ(SentData(c.daemon.Bus(), 40), store);
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(c.shell.HasLog(wxString::Format("store preset %d", k), 5, 3)) << k;
    c.daemon.Bus().ClearSent();

    // The configuration record: 14 frames that carry their total, only the last awaited.
    std::vector<uint8_t> record = Pattern(40);
    c.dump->DownloadConfig(5, record);
    auto sent = c.daemon.Bus().Sent();
    ASSERT_EQ(sent.size(), 14u);
    for (size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(sent[i].event.guid[11], 14);
        EXPECT_EQ(sent[i].event.guid[12], 0);
    }
    EXPECT_EQ(sent[0].event.data, (std::vector<uint8_t>{5, 39, 0, 0, 0, record[0], record[1], record[2]}));
    EXPECT_EQ(sent[13].event.data, (std::vector<uint8_t>{5, 39, 0, 0, 13, record[39], 0, 0}));
    EXPECT_TRUE(c.shell.HasLog("download config", 5, 3));
    c.daemon.Bus().ClearSent();

    // A 584-byte setup image: 195 frames, the last with two image bytes and a zero.
    const std::vector<uint8_t> image = Pattern(584);
    c.dump->DownloadCurrentPreset(5, image, 584);
    sent = c.daemon.Bus().Sent();
    ASSERT_EQ(sent.size(), 195u);
    EXPECT_EQ(sent[100].event.data, (std::vector<uint8_t>{5, 40, 0, 0, 100, image[300], image[301], image[302]}));
    EXPECT_EQ(sent[194].event.data, (std::vector<uint8_t>{5, 40, 0, 0, 194, image[582], image[583], 0}));
    EXPECT_EQ(sent[194].event.guid[11], 195);
    EXPECT_TRUE(c.shell.HasLog("download current preset", 5, 3));
    c.daemon.Bus().ClearSent();

    // Name and password: four frames each, every one awaited.
    c.dump->WriteDeviceName(5, kName);
    c.dump->WritePassword(5, kName);
    const auto frames = SentData(c.daemon.Bus(), 40);
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_EQ(frames[3], (std::vector<uint8_t>{5, 41, 0, 0, 3, 'J', 'K', 'L'}));
    EXPECT_EQ(frames[4], (std::vector<uint8_t>{5, 42, 0, 0, 0, 'A', 'B', 'C'}));

    // Every awaited frame was echoed, so nothing ended other than "OK".
    ASSERT_TRUE(c.WaitResults(5 + 1 + 1 + 8));
    for (const auto& r : c.results)
        EXPECT_EQ(r.result, "OK") << r.command;
    EXPECT_EQ(device.echoes.load(), 15);
}

// The frame index of a long image takes two bytes; an empty image sends nothing.
TEST(BulkTransfer, LongImageIndexAndEmptyImage)
{
    const auto frames = DownloadFrames(5, 40, Pattern(1600), true);
    ASSERT_EQ(frames.size(), 534u);
    EXPECT_EQ(frames[300].Bytes(), (std::vector<uint8_t>{5, 40, 0, 1, 44, Pattern(1600)[900], Pattern(1600)[901],
                                                          Pattern(1600)[902]}));
    EXPECT_EQ(frames[533].GUID[11], 534 & 0xFF);
    EXPECT_EQ(frames[533].GUID[12], 2);
    EXPECT_EQ(frames[533].Bytes(), (std::vector<uint8_t>{5, 40, 0, 2, 21, Pattern(1600)[1599], 0, 0}));

    DumpChannel c;
    ASSERT_TRUE(c.started);
    c.dump->DownloadCurrentPreset(5, {}, 0);
    EXPECT_TRUE(c.daemon.Bus().Sent().empty());
}

// Without an answer a request goes out again at 4 s and ends "TIMEOUT" at 6 s; the waiting
// caller is woken then.
TEST(BulkTransfer, ResendAtFourTimeoutAtSix)
{
    DumpChannel c;
    ASSERT_TRUE(c.started);
    std::vector<int64_t> sends;
    std::mutex mutex;
    c.daemon.Bus().AddSendListener([&](const SentEvent&) {
        std::lock_guard lock(mutex);
        sends.push_back(c.clock.Ms());
    });
    const int64_t start = c.clock.Ms();
    ASSERT_EQ(start % 1000, 0);
    c.dump->RecallPreset(5, 2, 584);
    EXPECT_EQ(c.clock.Ms() - start, 6000);
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(sends, (std::vector<int64_t>{start, start + 4000}));
    }
    ASSERT_TRUE(c.WaitResults(1));
    EXPECT_EQ(c.results[0].result, "TIMEOUT");
    EXPECT_EQ(c.results[0].command, 37);
    EXPECT_TRUE(c.results[0].payload.empty());
}

namespace {

struct FaultCase {
    const char* name;
    SimDeviceFaults faults;
    std::string result;
    // Recall requests on the bus.
    size_t sends;
};

SimDeviceFaults Faults(const std::function<void(SimDeviceFaults&)>& set)
{
    SimDeviceFaults f;
    set(f);
    return f;
}

} // namespace

// Replies from another nickname, short replies and stale replies never make an image; a
// reply to the resent request does.
TEST(BulkTransfer, FaultyRepliesNeverMakeAnImage)
{
    const std::vector<FaultCase> cases = {
        {"other nickname", Faults([](auto& f) { f.replyNickname = 9; }), "TIMEOUT", 2},
        {"short", Faults([](auto& f) { f.shortReplies = true; }), "TIMEOUT", 2},
        {"none", Faults([](auto& f) { f.noReplies = true; }), "TIMEOUT", 2},
        {"after the resend", Faults([](auto& f) { f.replyAfterResend = true; }), "OK", 2},
        {"stale", Faults([](auto& f) { f.staleReplies = true; }), "OK", 1},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        DumpChannel c;
        ASSERT_TRUE(c.started);
        SimDevices devices(c.daemon.Bus(), {});
        ASSERT_TRUE(devices.Add(4, 38));
        devices.SetFaults(4, t.faults);
        std::vector<uint8_t> image(584);
        const auto deviceImage = [&] { devices.ChangeData(4, [&](CDeviceData& d) { d.PackSetupImage(image); }); };

        // The recall reports whether it completed.
        EXPECT_EQ(c.dump->RecallPreset(4, 0, 584), t.result == "OK");
        ASSERT_TRUE(c.WaitResults(1));
        deviceImage();
        EXPECT_EQ(c.results[0].result, t.result);
        EXPECT_EQ(SentData(c.daemon.Bus(), 39).size(), t.sends);
        if (t.result == "OK") {
            EXPECT_EQ(c.results[0].payload, image);
        } else {
            EXPECT_TRUE(c.results[0].payload.empty());
        }

        // The stale copies wait behind a finished exchange: a second recall drops them.
        c.dump->RecallPreset(4, 0, 584);
        ASSERT_TRUE(c.WaitResults(2));
        EXPECT_EQ(c.results[1].result, t.result);
        if (t.result == "OK") {
            EXPECT_EQ(c.results[1].payload, image);
        }
    }
}

// A download echo that differs ends "ERROR"; a store, name or password stops at its first
// failed frame.
TEST(BulkTransfer, MultiFrameWriteStopsAtFirstFailure)
{
    struct Case {
        const char* name;
        SimDeviceFaults faults;
        std::string result;
        // Frames on the bus (a resend included).
        size_t frames;
    };
    const std::vector<Case> cases = {
        {"wrong echo", Faults([](auto& f) { f.wrongEcho = true; }), "ERROR", 1},
        {"silent", Faults([](auto& f) { f.noReplies = true; }), "TIMEOUT", 2},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        DumpChannel c;
        ASSERT_TRUE(c.started);
        SimDevices devices(c.daemon.Bus(), {});
        ASSERT_TRUE(devices.Add(4, 38));
        devices.SetFaults(4, t.faults);
        for (const auto& write : std::vector<std::function<void()>>{
                 [&] { EXPECT_FALSE(c.dump->StorePreset(4, 3, PackNameWords(kName))); },
                 [&] { c.dump->WriteDeviceName(4, kName); }, [&] { c.dump->WritePassword(4, kName); }}) {
            const size_t done = c.results.size();
            c.daemon.Bus().ClearSent();
            write();
            EXPECT_EQ(SentData(c.daemon.Bus(), 40).size(), t.frames);
            ASSERT_TRUE(c.WaitResults(done + 1));
            EXPECT_EQ(c.results.back().result, t.result);
        }
    }
}

// The results reach the node: uploads into its uploaded data with their dump result, a
// failure as a dump time-out; a recall or store refreshes the open editor of that node.
TEST(BulkTransfer, ResultsReachTheNode)
{
    LockedShell shell;
    StepClock clock;
    CDeviceManager registry(shell);
    ctrlDump dump(&registry, shell, clock);
    CDeviceNode* node = registry.AddDeviceNode(6, 38);
    ASSERT_NE(node, nullptr);
    node->SetState(DEVNODE_COM_ACTIVE);

    const auto post = [&](int nickname, long command, const char* result, std::vector<uint8_t> payload) {
        wxThreadEvent e(EVT_NET_DUMP);
        e.SetInt(nickname);
        e.SetExtraLong(command);
        e.SetString(result);
        e.SetPayload(std::move(payload));
        dump.OnDumpEvent(e);
    };

    // A configuration record whose group is 7.
    CCoreDeviceData device;
    device.LoadFactoryDefaults(38, false, 0);
    device.SetConfigValue3(7);
    std::vector<uint8_t> record(40);
    device.PackConfig(record);
    post(6, 33, "OK", record);
    EXPECT_EQ(node->GetUploadedData()->GetConfigValue3(), 7);
    EXPECT_EQ(node->GetDumpResult(), kStepConfig);
    EXPECT_TRUE(shell.HasLog("Data answer received OK.", 6, 3));

    shell.editedNode = node;
    shell.rec.Clear();
    post(6, 38, "OK", {});
    EXPECT_EQ(shell.rec.Of("RefreshCaption").size(), 1u);
    ASSERT_EQ(shell.rec.Of("UpdatePages").size(), 1u);
    EXPECT_EQ(shell.rec.Of("UpdatePages")[0].args, (std::vector<int>{256, 256, 256, 256}));

    // Nothing for a nickname without a node.
    shell.rec.Clear();
    post(9, 33, "OK", record);
    EXPECT_TRUE(shell.rec.records.empty());

    post(6, 40, "ERROR", {});
    EXPECT_EQ(node->GetState(), DEVNODE_COM_NOTACTIVE);
    EXPECT_TRUE(shell.HasLog("Data answer error.", 6, 3));
}

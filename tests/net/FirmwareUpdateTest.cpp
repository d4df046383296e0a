#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/regex.h>

#include "support/Deadline.h"
#include "ScaledClock.h"
#include "NetFakes.h"
#include "SimDaemon.h"
#include "DaemonConfig.h"
#include "net/DaemonControllers.h"
#include "net/FirmwareUpdate.h"
#include "util/Crc16.h"
#include "vscpd-sim/SimBootLoader.h"
#include "vscpd-sim/SimDevices.h"

using namespace sonvia;
using namespace sonvia::test;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kNick = 5;
// The update's time runs ten times the wall clock: its 20 s give-up takes 2 s.
constexpr int kScale = 10;

struct LogLine {
    wxString text;
    int nickname = 0;
    int level = 0;
    Clock::time_point time;

    bool operator==(const LogLine& o) const { return text == o.text && nickname == o.nickname && level == o.level; }
};

void PrintTo(const LogLine& l, std::ostream* os)
{
    *os << "\"" << l.text.utf8_string() << "\"/" << l.nickname << "/" << l.level;
}

// The firmware dialog's part: counts the progress steps, keeps the end codes and reasons.
class FakeDialog : public FakeFeedback {
public:
    using FakeFeedback::FakeFeedback;
    void StepFirmwareUpdateProgress() override
    {
        ++steps;
        if (onStep)
            onStep(steps);
    }
    void NotifyFirmwareUpdateDialog(int code, const wxString& reason) override
    {
        codes.push_back(code);
        reasons.push_back(reason);
    }

    int steps = 0;
    std::vector<int> codes;
    std::vector<wxString> reasons;
    std::function<void(int)> onStep;
};

// The main window: a log workers may write to, and the dialog.
class FirmwareShell : public FakeNetShell {
public:
    FirmwareShell()
    {
        onDispatch = [] {
            if (wxAppConsole* app = wxAppConsole::GetInstance())
                app->ProcessPendingEvents();
        };
    }
    void logMsg(const wxString& text, int nickname, int level) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back({text, nickname, level, Clock::now()});
    }
    UserFeedback& GetFeedback() override { return dialog; }
    std::vector<LogLine> Lines()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    int Count(const wxString& text)
    {
        int n = 0;
        for (const auto& l : Lines())
            n += l.text == text;
        return n;
    }
    // The first line with the text; null when none.
    std::unique_ptr<LogLine> Find(const wxString& text)
    {
        for (const auto& l : Lines())
            if (l.text == text)
                return std::make_unique<LogLine>(l);
        return nullptr;
    }

    FakeDialog dialog{rec};

private:
    std::mutex m_mutex;
    std::vector<LogLine> m_lines;
};

// The texts as UTF-8, which a failure prints as text.
std::vector<std::string> Utf8(const std::vector<wxString>& texts)
{
    std::vector<std::string> out;
    for (const auto& t : texts)
        out.push_back(t.utf8_string());
    return out;
}

template <typename Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds limit = std::chrono::milliseconds::zero())
{
    const auto end = Clock::now() + sonvia::test::DeadlineAtLeast(limit);
    while (!pred()) {
        if (Clock::now() > end)
            return false;
        if (wxAppConsole* app = wxAppConsole::GetInstance())
            app->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Every exchange the controller queued has ended and the answers posted meanwhile have
// been handled: whatever it would send next is queued by then.
bool Idle(OutQueueContext& context)
{
    uint64_t queued = 0;
    {
        std::lock_guard<std::mutex> lock(context.queueMutex);
        queued = context.queued;
    }
    {
        std::lock_guard<std::mutex> lock(context.completionMutex);
        if (context.completed < queued)
            return false;
    }
    wxAppConsole* app = wxAppConsole::GetInstance();
    return app == nullptr || !app->HasPendingEvents();
}

WorkingInterface Working(const SimDaemon& daemon)
{
    WorkingInterface w;
    w.useDaemon = 1;
    w.daemon.host = daemon.Host();
    w.daemon.username = kUser;
    w.daemon.password = kPassword;
    return w;
}

std::vector<uint8_t> RandomBytes(size_t size, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> bytes(size);
    for (auto& b : bytes)
        b = static_cast<uint8_t>(rng());
    return bytes;
}

// A request as the Part lays it out: class 0, GUID byte 3 the target, GUID bytes 11 and 12
// the frame index of a data frame.
std::string Request(uint16_t type, std::vector<uint8_t> data, int frame = 0)
{
    SimEvent e;
    e.vscpType = type;
    e.guid[3] = kNick;
    e.guid[11] = static_cast<uint8_t>(frame & 0xFF);
    e.guid[12] = static_cast<uint8_t>(frame >> 8);
    e.data = std::move(data);
    return e.Line();
}

struct Area {
    std::vector<uint8_t> bytes; // the blocks of the area, in order
    int Blocks() const { return static_cast<int>(bytes.size() / 512); }
    std::vector<uint8_t> Block(int b) const
    {
        return {bytes.begin() + b * 512, bytes.begin() + (b + 1) * 512};
    }
};

// Every request of a whole update: entry, each block of flash area 0 then 1 (start, 64
// frames, program), activate with the low 16 bits of the sum of the flash-0 CRCs.
std::vector<std::string> ExpectedRequests(const Area& area0, const Area& area1)
{
    std::vector<std::string> out{Request(12, {kNick, 16, 0, 0, 0, 0, 0, 0})};
    uint32_t sum = 0;
    const Area* areas[2] = {&area0, &area1};
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < areas[a]->Blocks(); ++b) {
            const std::vector<uint8_t> block = areas[a]->Block(b);
            const auto hi = static_cast<uint8_t>(b >> 8), lo = static_cast<uint8_t>(b & 0xFF);
            out.push_back(Request(15, {hi, static_cast<uint8_t>(a), kNick, lo}));
            for (int i = 0; i < 64; ++i)
                out.push_back(Request(16, {block.begin() + 8 * i, block.begin() + 8 * i + 8}, i));
            out.push_back(Request(19, {hi, static_cast<uint8_t>(a), 0, lo}));
            if (a == 0)
                sum += Crc16CcittFalse(block);
        }
    }
    out.push_back(Request(22, {static_cast<uint8_t>(sum >> 8 & 0xFF), static_cast<uint8_t>(sum & 0xFF)}));
    return out;
}

// The log lines of a whole update, the last ("... taking: ") left out.
std::vector<LogLine> ExpectedLog(int blocks0, int blocks1)
{
    std::vector<LogLine> out;
    const auto L = [&](const wxString& text, int nickname = kNick) { out.push_back({text, nickname, 0, {}}); };
    L("Start update firmware request.");
    L("Firmware update request accepted.");
    L("Start download firmware data.");
    std::vector<std::pair<int, int>> blocks; // area, block
    for (int b = 0; b < blocks0; ++b)
        blocks.emplace_back(0, b);
    for (int b = 0; b < blocks1; ++b)
        blocks.emplace_back(1, b);
    for (size_t k = 0; k < blocks.size(); ++k) {
        const auto [a, b] = blocks[k];
        L(wxString::Format("Sending Request to Start Block n.%2d Transfer for flash%d", b, a));
        L("Request accepted! Start Block ACK received");
        L(wxString::Format("Send packet data block n.%3d of flash%1d transmission.", b, a));
        L(wxString::Format("Queued %3d packets of block %2d for transfer", 64, b));
        L("Block Data ACK received");
        L(wxString::Format("Transmitted entire block data n.%3d of flash%1d", b, a));
        L("Send Block Program Message");
        L(wxString::Format("Received ACK for Block Program Message n.%2d", b));
        if (k + 1 < blocks.size())
            L(wxString::Format("progress: prepare program block n.%2d", blocks[k + 1].second));
    }
    L("Activate new image request.");
    return out;
}

// An update controller on the stand-in daemon with one simulated device, whose node the
// registry holds with the given type.
struct UpdateBench {
    explicit UpdateBench(int type = 38, int useDaemon = 1) : registry(shell), devices(daemon.Bus(), DeviceOptions())
    {
        registry.AddDeviceNode(kNick, type);
        devices.Add(kNick, 38);
        controller = std::make_unique<ctrlUpdate>(&registry, shell, clock);
        WorkingInterface w = Working(daemon);
        w.useDaemon = useDaemon;
        started = controller->StartWorkers(w);
    }
    SimDevices::Options DeviceOptions()
    {
        SimDevices::Options options;
        options.nowMs = [this] { return clock.Ms(); };
        return options;
    }
    SimBootLoader& Boot() { return devices.BootLoader(); }

    // Image 1 with the start offset of the node's type in front of blocks0 blocks.
    std::vector<uint8_t> Image1(int blocks0, int offset = 0x6000) const
    {
        return RandomBytes(static_cast<size_t>(offset + 512 * blocks0), 1);
    }
    std::vector<uint8_t> Image2(int blocks1) const { return RandomBytes(static_cast<size_t>(512 * blocks1), 2); }

    // Waits until the controller has nothing more in flight.
    void Drain() { EXPECT_TRUE(WaitFor([&] { return Idle(controller->Context()); }, std::chrono::seconds(10))); }
    // Starts the update and runs its events until the dialog hears its end.
    bool Run(const std::vector<uint8_t>& image1, const std::vector<uint8_t>& image2)
    {
        controller->StartUpdate(kNick, image1, image2);
        return WaitFor([&] { return !shell.dialog.codes.empty(); }, std::chrono::seconds(30));
    }
    // What the worker sent; the object id the daemon stamps on a SEND is left out.
    std::vector<SimEvent> Sent() const
    {
        std::vector<SimEvent> out;
        for (const auto& s : daemon.Bus().Sent()) {
            out.push_back(s.event);
            out.back().obid = 0;
        }
        return out;
    }
    std::vector<std::string> SentLines() const
    {
        std::vector<std::string> out;
        for (const auto& e : Sent())
            out.push_back(e.Line());
        return out;
    }
    // Requests of one type sent, with the time of each.
    std::vector<Clock::time_point> SentTimes(uint16_t type) const
    {
        std::vector<Clock::time_point> out;
        for (const auto& s : daemon.Bus().Sent())
            if (s.event.vscpType == type)
                out.push_back(s.time);
        return out;
    }
    // The nicknames of the log lines that name another device than the target.
    std::vector<int> OtherNicknames()
    {
        std::vector<int> out;
        for (const auto& l : shell.Lines())
            if (l.nickname != kNick)
                out.push_back(l.nickname);
        return out;
    }
    std::vector<LogLine> LogWithoutLast()
    {
        auto lines = shell.Lines();
        if (!lines.empty())
            lines.pop_back();
        return lines;
    }

    mutable SimDaemon daemon;
    ScaledClock clock{kScale};
    FirmwareShell shell;
    CDeviceManager registry;
    SimDevices devices;
    std::unique_ptr<ctrlUpdate> controller;
    int started = -1;
};

} // namespace

// The five requests, byte by byte; block numbers split high byte first.
TEST(FirmwareRequests, ByteLayouts)
{
    const std::vector<uint8_t> frame = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        OwnedEvent event;
        std::string line;
    };
    const std::vector<Case> cases = {
        {BootEnterRequest(kNick), Request(12, {kNick, 16, 0, 0, 0, 0, 0, 0})},
        {BootStartBlockRequest(kNick, 0x1234, 1), Request(15, {0x12, 1, kNick, 0x34})},
        {BootDataFrame(kNick, 63, frame), Request(16, frame, 63)},
        {BootDataFrame(kNick, 0, frame), Request(16, frame, 0)},
        {BootProgramRequest(kNick, 0x1234, 1), Request(19, {0x12, 1, 0, 0x34})},
        {BootActivateRequest(kNick, 0x3ABCD), Request(22, {0xAB, 0xCD})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SimEvent::From(c.event).Line(), c.line);
}

// A whole update: exactly the Part's requests, both images byte-exactly in the device,
// N0 + N1 - 1 progress steps, the Part's log lines and the dialog told success; image 1
// starts at the offset of the node's type.
TEST(FirmwareUpdate, WholeTransferByteExact)
{
    struct Case {
        int type;
        int offset;
    };
    for (const Case c : {Case{38, 0x6000}, Case{64, 0x8000}}) {
        SCOPED_TRACE(c.type);
        UpdateBench bench(c.type);
        ASSERT_EQ(bench.started, 0);
        const int n0 = 3, n1 = 2;
        const auto image1 = bench.Image1(n0, c.offset);
        const auto image2 = bench.Image2(n1);
        ASSERT_TRUE(bench.Run(image1, image2));
        EXPECT_EQ(bench.controller->GetStartOffset(), c.offset);
        EXPECT_EQ(bench.shell.dialog.codes, std::vector<int>{0});
        EXPECT_EQ(bench.shell.dialog.steps, n0 + n1 - 1);

        const Area area0{{image1.begin() + c.offset, image1.end()}};
        const Area area1{image2};
        EXPECT_EQ(bench.SentLines(), ExpectedRequests(area0, area1));
        EXPECT_EQ(bench.Boot().Flash(kNick, 0), area0.bytes);
        EXPECT_EQ(bench.Boot().Flash(kNick, 1), area1.bytes);
        EXPECT_EQ(bench.Boot().Activations(kNick), 1);
        EXPECT_FALSE(bench.Boot().InBootMode(kNick));

        EXPECT_EQ(bench.LogWithoutLast(), ExpectedLog(n0, n1));
        const LogLine last = bench.shell.Lines().back();
        EXPECT_EQ(last.nickname, kNick);
        wxRegEx taking("^Update Firmware Finished\\.\\.\\. taking: ([0-9]{2}):([0-9]{2}):([0-9]{2})$");
        ASSERT_TRUE(taking.Matches(last.text)) << last.text;
        // The 2 s pause after the entry and the 8 s before the end at least.
        EXPECT_EQ(taking.GetMatch(last.text, 1), "00");
        EXPECT_GE(wxAtoi(taking.GetMatch(last.text, 3)) + 60 * wxAtoi(taking.GetMatch(last.text, 2)), 10);
    }
}

// The daemon closed the update worker's idle connection: the worker logs in again on the
// first request, and the whole update still lands in the device.
TEST(FirmwareUpdate, CompletesAfterTheDaemonClosedTheConnection)
{
    UpdateBench bench;
    ASSERT_EQ(bench.started, 0);
    ASSERT_TRUE(bench.daemon.CloseClientWithFilter("SFLT 0,0,31,"));
    const auto image1 = bench.Image1(2);
    const auto image2 = bench.Image2(1);
    ASSERT_TRUE(bench.Run(image1, image2));
    EXPECT_EQ(bench.shell.dialog.codes, std::vector<int>{0});
    EXPECT_EQ(bench.Boot().Flash(kNick, 0), std::vector<uint8_t>(image1.begin() + 0x6000, image1.end()));
    EXPECT_EQ(bench.Boot().Flash(kNick, 1), image2);
    EXPECT_EQ(bench.shell.Count(ReconnectText("update", 1)), 1);
}

// No read past an image: an image 2 without a whole block leaves flash area 1 out and the
// activation follows the last block of area 0; an image 1 of exactly one block past its
// start offset (0x6000 + 512 bytes) is sent, and one byte less, without a whole block past
// it, is refused before anything is sent.
TEST(FirmwareUpdate, ImagesWithoutBlocks)
{
    struct Sent {
        int blocks0;
        int blocks1;
    };
    for (const Sent c : {Sent{2, 0}, Sent{1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.blocks0 << " + " << c.blocks1);
        UpdateBench bench;
        const auto image1 = bench.Image1(c.blocks0);
        const auto image2 = bench.Image2(c.blocks1);
        ASSERT_TRUE(bench.Run(image1, image2));
        EXPECT_EQ(bench.shell.dialog.codes, std::vector<int>{0});
        EXPECT_EQ(bench.shell.dialog.steps, c.blocks0 + c.blocks1 - 1);
        const Area area0{{image1.begin() + 0x6000, image1.end()}};
        const Area area1{image2};
        EXPECT_EQ(bench.SentLines(), ExpectedRequests(area0, area1));
        EXPECT_EQ(bench.Boot().Flash(kNick, 0), area0.bytes);
        EXPECT_EQ(bench.Boot().Flash(kNick, 1), area1.bytes);
    }
    for (const size_t size1 : {size_t{0}, size_t{0x6000}, size_t{0x6000 + 511}}) {
        SCOPED_TRACE(size1);
        UpdateBench bench;
        const auto image2 = bench.Image2(1);
        ASSERT_TRUE(bench.Run(std::vector<uint8_t>(size1, 0x55), image2));
        EXPECT_EQ(bench.shell.dialog.codes, std::vector<int>{1});
        EXPECT_EQ(bench.shell.Count("Update Error."), 1);
        // The info pane and the dialog say which image and why, under the device's ID.
        const wxString reason = "Firmware image 1 is too short: this device type programs flash 0 from byte 24576 "
                                "(0x6000) on, and the image holds no whole block of 512 bytes beyond that. Nothing "
                                "was sent.";
        EXPECT_EQ(bench.shell.Count(reason), 1);
        EXPECT_EQ(bench.shell.dialog.reasons, std::vector<wxString>{reason});
        EXPECT_TRUE(bench.OtherNicknames().empty());
        bench.Drain();
        EXPECT_TRUE(bench.Sent().empty());
    }
}

// Each negative reply ends the update with "Update Error." and its own line under the
// device's ID, and the dialog hears what was refused; nothing is sent after the refused
// request.
TEST(FirmwareUpdate, NegativeRepliesFail)
{
    struct Case {
        int nack;
        const char* line;
        uint16_t lastType;
        const char* reason;
    };
    const Case cases[] = {
        {14, "event NACK bootloader", 12, "The device refused to enter its boot loader."},
        {26, "event NACK start block", 15, "The device refused the start of block 0 of flash0."},
        {18, "event NACK data block", 16, "The device refused the data of block 0 of flash0."},
        {21, "event NACK program block", 19, "The device refused to program block 0 of flash0."},
        {24, "event NACK activate new image", 22, "The device refused to activate the new image."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nack);
        UpdateBench bench;
        SimBootFaults faults;
        faults.nack = c.nack;
        bench.Boot().SetFaults(kNick, faults);
        ASSERT_TRUE(bench.Run(bench.Image1(1), bench.Image2(1)));
        EXPECT_EQ(bench.shell.dialog.codes, std::vector<int>{1});
        EXPECT_EQ(bench.shell.dialog.reasons, std::vector<wxString>{c.reason});
        const auto lines = bench.shell.Lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], (LogLine{"Update Error.", kNick, 0, {}}));
        EXPECT_EQ(lines.back(), (LogLine{c.line, kNick, 0, {}}));
        EXPECT_TRUE(bench.OtherNicknames().empty());
        bench.Drain();
        const auto sent = bench.Sent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().vscpType, c.lastType);
        if (c.lastType == 16) {
            EXPECT_EQ(sent.back().guid[11], 63);
        }
        EXPECT_EQ(bench.Boot().Activations(kNick), 0);
    }
}

// Answers that fail their check end the update after the request they answer: too few
// blocks for the whole of an image, the other flash area, another block, another node,
// and positive replies shorter than what is read of them.
TEST(FirmwareUpdate, FailedChecksEndTheUpdate)
{
    struct Case {
        const char* name;
        SimBootFaults faults;
        int blocks0; // flash area 0 capacity; -1 the default
        int blocks1;
        uint16_t lastType;
        const char* reason; // what the dialog hears
    };
    const auto F = [](auto set) {
        SimBootFaults f;
        set(f);
        return f;
    };
    const char* const notTheRequest = "The answer does not belong to the request sent: another request, or another "
                                      "device.";
    const char* const tooShort = "The device's answer is too short.";
    // Image 1 is the offset plus 2 blocks: 50 blocks in all; image 2 is 1 block.
    const std::vector<Case> cases = {
        {"area 0 holds less than the whole image 1", {}, 49, 1, 12,
         "The device's boot loader does not take these images: it offers blocks of 512 and 512 bytes, 49 blocks in "
         "flash0 and 1 in flash1; the images need blocks of 512 bytes, 50 in flash0 and 1 in flash1."},
        {"area 1 too small", {}, 50, 0, 12,
         "The device's boot loader does not take these images: it offers blocks of 512 and 512 bytes, 50 blocks in "
         "flash0 and 0 in flash1; the images need blocks of 512 bytes, 50 in flash0 and 1 in flash1."},
        {"start block ACK for the other area", F([](auto& f) { f.wrongAreaIn = 25; }), -1, -1, 15,
         "The device started a block of flash1 instead of block 0 of flash0."},
        {"program ACK for the other area", F([](auto& f) { f.wrongAreaIn = 20; }), -1, -1, 19,
         "The device programmed block 0 of flash1 instead of block 0 of flash0."},
        {"program ACK for another block", F([](auto& f) { f.wrongBlockIn = 20; }), -1, -1, 19,
         "The device programmed block 1 of flash0 instead of block 0 of flash0."},
        {"boot loader ACK from another node", F([](auto& f) { f.replyNickname = 9; }), -1, -1, 12, notTheRequest},
        {"program ACK from another node", F([](auto& f) { f.replyNickname = 9, f.replyNicknameIn = 20; }), -1, -1, 19,
         notTheRequest},
        {"short boot loader ACK", F([](auto& f) { f.shortReply = 13; }), -1, -1, 12, tooShort},
        {"short start block ACK", F([](auto& f) { f.shortReply = 25; }), -1, -1, 15, tooShort},
        {"short block data ACK", F([](auto& f) { f.shortReply = 17; }), -1, -1, 16, tooShort},
        {"short program ACK", F([](auto& f) { f.shortReply = 20; }), -1, -1, 19, tooShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateBench bench;
        bench.Boot().SetFaults(kNick, c.faults);
        if (c.blocks0 >= 0)
            bench.Boot().SetCapacity(kNick, c.blocks0, c.blocks1);
        ASSERT_TRUE(bench.Run(bench.Image1(2), bench.Image2(1)));
        EXPECT_EQ(bench.shell.dialog.codes, std::vector<int>{1});
        EXPECT_EQ(bench.shell.dialog.reasons, std::vector<wxString>{c.reason});
        EXPECT_EQ(bench.shell.Count("Update Error."), 1);
        bench.Drain();
        const auto sent = bench.Sent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().vscpType, c.lastType);
        EXPECT_EQ(bench.Boot().Activations(kNick), 0);
    }
}

// A refusal or a failed check at a later block, or in flash area 1, names that block and
// area. Image 1 has 3 blocks past its offset and image 2 has 2, so the n-th reply of a kind
// answers for (flash0, 0), (flash0, 1), (flash0, 2), (flash1, 0), (flash1, 1).
TEST(FirmwareUpdate, ReasonsNameTheBlockAndArea)
{
    struct Case {
        const char* name;
        SimBootFaults faults;
        uint16_t lastType;
        int steps; // progress steps: the blocks programmed before the failure
        const char* reason;
    };
    const auto F = [](int fromReply, auto set) {
        SimBootFaults f;
        f.fromReply = fromReply;
        set(f);
        return f;
    };
    const std::vector<Case> cases = {
        {"start refused", F(3, [](auto& f) { f.nack = 26; }), 15, 2,
         "The device refused the start of block 2 of flash0."},
        {"data refused", F(4, [](auto& f) { f.nack = 18; }), 16, 3, "The device refused the data of block 0 of flash1."},
        {"program refused", F(2, [](auto& f) { f.nack = 21; }), 19, 1,
         "The device refused to program block 1 of flash0."},
        {"start ACK for the other area", F(4, [](auto& f) { f.wrongAreaIn = 25; }), 15, 3,
         "The device started a block of flash0 instead of block 0 of flash1."},
        {"program ACK for another block", F(2, [](auto& f) { f.wrongBlockIn = 20; }), 19, 1,
         "The device programmed block 2 of flash0 instead of block 1 of flash0."},
        {"program ACK for the other area", F(4, [](auto& f) { f.wrongAreaIn = 20; }), 19, 3,
         "The device programmed block 0 of flash0 instead of block 0 of flash1."},
        {"wrong CRC four times", F(4, [](auto& f) { f.badCrcTimes = 4; }), 16, 3,
         "The device did not confirm block 0 of flash1 after four sends."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateBench bench;
        bench.Boot().SetFaults(kNick, c.faults);
        ASSERT_TRUE(bench.Run(bench.Image1(3), bench.Image2(2)));
        EXPECT_EQ(bench.shell.dialog.codes, std::vector<int>{1});
        EXPECT_EQ(Utf8(bench.shell.dialog.reasons), std::vector<std::string>{c.reason});
        EXPECT_EQ(bench.shell.dialog.steps, c.steps);
        EXPECT_EQ(bench.shell.Count("Update Error."), 1);
        bench.Drain();
        const auto sent = bench.Sent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().vscpType, c.lastType);
        EXPECT_EQ(bench.Boot().Activations(kNick), 0);
    }
}

// A block ACK with a wrong CRC or block number sends the block again, at most three times;
// the fourth failure ends the update.
TEST(FirmwareUpdate, WrongBlockAckSendsTheBlockAgain)
{
    struct Case {
        const char* name;
        SimBootFaults faults;
        int sendsOfBlock0;
        int code;
        std::vector<wxString> lines; // each logged once per failure
    };
    SimBootFaults crc3, crc4, block;
    crc3.badCrcTimes = 3;
    crc4.badCrcTimes = 4;
    block.wrongBlockIn = 17;
    const std::vector<Case> cases = {
        {"wrong CRC three times", crc3, 4, 0, {"Checksum error on block"}},
        {"wrong CRC four times", crc4, 4, 1, {"Checksum error on block"}},
        {"wrong block every time", block, 4, 1, {"Error! expected block ack n. 0", "Error! arrived block ack n. 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateBench bench;
        bench.Boot().SetFaults(kNick, c.faults);
        const auto image1 = bench.Image1(2);
        const auto image2 = bench.Image2(1);
        ASSERT_TRUE(bench.Run(image1, image2));
        EXPECT_EQ(bench.shell.dialog.codes, std::vector<int>{c.code});
        const std::string start0 = Request(15, {0, 0, kNick, 0});
        const auto sent = bench.SentLines();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), start0), c.sendsOfBlock0);
        const int failures = c.code == 0 ? 3 : 4;
        for (const auto& line : c.lines)
            EXPECT_EQ(bench.shell.Count(line), failures) << line;
        EXPECT_EQ(bench.shell.Count("Error! Send again block n. 0"), 3);
        if (c.code == 0) {
            const Area area0{{image1.begin() + 0x6000, image1.end()}};
            EXPECT_EQ(bench.Boot().Flash(kNick, 0), area0.bytes);
            EXPECT_EQ(bench.Boot().Activations(kNick), 1);
        } else {
            EXPECT_EQ(bench.shell.Count("Update Error."), 1);
            EXPECT_EQ(bench.shell.dialog.reasons,
                      std::vector<wxString>{"The device did not confirm block 0 of flash0 after four sends."});
            EXPECT_EQ(std::count(sent.begin(), sent.end(), Request(19, {0, 0, 0, 0})), 0);
        }
    }
}

// A device that goes silent: the request goes out again once 17 s have passed, the update
// fails at 20 s, and "Connection Lost." follows once.
TEST(FirmwareUpdate, SilentDeviceResendsThenFails)
{
    UpdateBench bench;
    SimBootFaults faults;
    faults.silentFrom = 19;
    bench.Boot().SetFaults(kNick, faults);
    ASSERT_TRUE(bench.Run(bench.Image1(2), bench.Image2(1)));
    EXPECT_EQ(bench.shell.dialog.codes, std::vector<int>{1});
    ASSERT_TRUE(WaitFor([&] { return bench.shell.Count("Connection Lost.") > 0; }));
    bench.Drain();
    EXPECT_EQ(bench.shell.Count("Connection Lost."), 1);
    EXPECT_EQ(bench.shell.Count("Update Error."), 1);
    EXPECT_TRUE(bench.OtherNicknames().empty());
    // The dialog hears the end once.
    EXPECT_EQ(bench.shell.dialog.codes, std::vector<int>{1});
    EXPECT_EQ(bench.shell.dialog.reasons,
              std::vector<wxString>{"The device did not answer in time, or the VSCP daemon could not be reached."});

    const auto programs = bench.SentTimes(19);
    ASSERT_EQ(programs.size(), 2u);
    const double resend = bench.clock.Seconds(programs[0], programs[1]);
    // Whole seconds of the clock: a threshold of n is reached after n - 1 to n seconds; the
    // upper bounds leave room for a loaded machine.
    EXPECT_GE(resend, 16.0);
    EXPECT_LE(resend, 19.0);
    const auto error = bench.shell.Find("Update Error.");
    ASSERT_TRUE(error);
    const double failed = bench.clock.Seconds(programs[0], error->time);
    EXPECT_GE(failed, 19.0);
    EXPECT_LE(failed, 23.0);
    EXPECT_GT(failed, resend);
    EXPECT_EQ(bench.Sent().back().vscpType, 19);
}

// After ForceStop nothing more is sent: between two blocks, and before the boot loader ACK
// is handled (which is then ignored).
TEST(FirmwareUpdate, ForceStopSendsNothingMore)
{
    {
        UpdateBench bench;
        bench.shell.dialog.onStep = [&](int) { bench.controller->ForceStop(); };
        bench.controller->StartUpdate(kNick, bench.Image1(2), bench.Image2(1));
        ASSERT_TRUE(WaitFor([&] { return bench.shell.dialog.steps > 0; }, std::chrono::seconds(10)));
        bench.Drain();
        EXPECT_EQ(bench.Sent().size(), 1u + 66u);
        EXPECT_EQ(bench.Sent().back().vscpType, 19);
        EXPECT_EQ(bench.shell.Count("Force Firmware update stop."), 1);
        EXPECT_TRUE(bench.OtherNicknames().empty());
        EXPECT_TRUE(bench.shell.dialog.codes.empty());
    }
    {
        UpdateBench bench;
        bench.controller->StartUpdate(kNick, bench.Image1(2), bench.Image2(1));
        bench.controller->ForceStop();
        bench.Drain();
        EXPECT_EQ(bench.Sent().size(), 1u);
        EXPECT_EQ(bench.shell.Count("Firmware update request accepted."), 0);
        EXPECT_TRUE(bench.shell.dialog.codes.empty());
    }
}

// Without a running worker (the CANAL driver selected) a step ends the update at once.
TEST(FirmwareUpdate, NoWorkerFailsAtOnce)
{
    UpdateBench bench(38, 0);
    EXPECT_EQ(bench.started, 0);
    EXPECT_EQ(bench.controller->GetUpdate().GetWorker(), nullptr);
    const auto start = Clock::now();
    bench.controller->StartUpdate(kNick, bench.Image1(1), bench.Image2(1));
    // A step that waited would block for its whole bound.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(sonvia::kBootStepWaitSeconds));
    EXPECT_EQ(bench.shell.dialog.codes, std::vector<int>{1});
    EXPECT_EQ(bench.shell.dialog.reasons,
              std::vector<wxString>{"The update worker does not run: there is no connection to a VSCP daemon."});
    EXPECT_EQ(bench.shell.Count("Update Error."), 1);
    EXPECT_EQ(bench.controller->Context().QueuedCount(), 0u);
    EXPECT_FALSE(bench.controller->IsRunFlagSet());
}

namespace {

// The network manager with the update controller of the program on the stand-in daemon.
struct ManagerBench {
    ManagerBench() : registry(shell), factory(clock), devices(daemon.Bus(), Options())
    {
        shell.network = &manager;
        shell.ownNetwork.registry = &registry;
        manager.SetMainFrame(&shell, &registry);
        manager.SetControllerFactory(&factory);
        UseDaemon(manager, daemon.Host());
        devices.Add(kNick, 38);
    }
    ~ManagerBench() { manager.SetControllerFactory(nullptr); }
    SimDevices::Options Options()
    {
        SimDevices::Options options;
        options.nowMs = [this] { return clock.Ms(); };
        return options;
    }
    size_t Clients() { return daemon.Bus().QueueSizes().size(); }

    SimDaemon daemon;
    ScaledClock clock{kScale};
    FirmwareShell shell;
    CDeviceManager registry;
    NetManager manager;
    DaemonControllerFactory factory;
    SimDevices devices;
};

// The dialog's image buffer: image 1 at its start, image 2 at 0x80000, both sizes rounded
// up to whole blocks.
struct ImageBuffer {
    ImageBuffer(const std::vector<uint8_t>& file1, const std::vector<uint8_t>& file2) : bytes(0x100000, 0)
    {
        std::copy(file1.begin(), file1.end(), bytes.begin());
        std::copy(file2.begin(), file2.end(), bytes.begin() + 0x80000);
        size1 = (file1.size() + 511) / 512 * 512;
        size2 = (file2.size() + 511) / 512 * 512;
    }
    std::span<const uint8_t> Image1() const { return std::span<const uint8_t>(bytes).first(size1); }
    std::span<const uint8_t> Image2() const { return std::span<const uint8_t>(bytes).subspan(0x80000, size2); }

    std::vector<uint8_t> bytes;
    size_t size1 = 0;
    size_t size2 = 0;
};

} // namespace

// The manager starts an update only with its controller and only for a writable node or one
// in boot-loader state 7.
TEST(FirmwareManager, StartsOnlyForWritableOrBootNodes)
{
    NetFixture f;
    FakeFactory factory;
    f.manager.SetControllerFactory(&factory);
    const std::vector<uint8_t> image(0x6400, 1);
    CDeviceNode* node = f.registry.AddDeviceNode(kNick, 38);
    node->SetState(BOOT_ACTIVE);
    f.manager.StartFirmwareUpdate(kNick, image, image); // no controller yet
    ASSERT_EQ(f.manager.StartUpdateThread(), 0);
    f.manager.StartFirmwareUpdate(kNick + 1, image, image); // no node
    node->SetState(DEVNODE_COM_UPLOADREQ);
    f.manager.StartFirmwareUpdate(kNick, image, image);
    node->SetState(BOOT_ACTIVE);
    f.manager.StartFirmwareUpdate(kNick, image, std::span<const uint8_t>(image).first(512));
    EXPECT_EQ(factory.log.updates, (std::vector<std::vector<int>>{{kNick, 0x6400, 512}}));
    f.manager.DeleteUpdateThread();
    EXPECT_FALSE(f.manager.HasUpdateController());
    f.manager.SetControllerFactory(nullptr);
}

// The dialog's part end to end: the controller made by the manager, images from the 1 MiB
// buffer with rounded sizes, the device holding them afterwards; closing the dialog deletes
// the controller and its worker's connection.
TEST(FirmwareManager, DialogImagesReachTheDevice)
{
    ManagerBench bench;
    bench.registry.AddDeviceNode(kNick, 38)->SetState(BOOT_ACTIVE);
    ASSERT_EQ(bench.manager.StartUpdateThread(), 0);
    ASSERT_EQ(bench.Clients(), 1u);
    const ImageBuffer buffer(RandomBytes(0x6000 + 700, 3), RandomBytes(300, 4));
    bench.manager.StartFirmwareUpdate(kNick, buffer.Image1(), buffer.Image2());
    ASSERT_TRUE(WaitFor([&] { return !bench.shell.dialog.codes.empty(); }, std::chrono::seconds(30)));
    EXPECT_EQ(bench.shell.dialog.codes, std::vector<int>{0});
    EXPECT_EQ(bench.shell.dialog.steps, 2);
    SimBootLoader& boot = bench.devices.BootLoader();
    EXPECT_EQ(boot.Flash(kNick, 0), std::vector<uint8_t>(buffer.bytes.begin() + 0x6000, buffer.bytes.begin() + 0x6400));
    EXPECT_EQ(boot.Flash(kNick, 1), std::vector<uint8_t>(buffer.bytes.begin() + 0x80000, buffer.bytes.begin() + 0x80200));
    bench.manager.DeleteUpdateThread();
    EXPECT_FALSE(bench.manager.HasUpdateController());
    EXPECT_TRUE(WaitFor([&] { return bench.Clients() == 0; }));
}

// The dialog cancelled while the controller handles pending events inside its progress step:
// the deletion waits until the handler has returned, nothing more is sent and the dialog is
// not told anything further.
TEST(FirmwareManager, DeleteFromInsideTheHandlerWaits)
{
    ManagerBench bench;
    bench.registry.AddDeviceNode(kNick, 38)->SetState(BOOT_ACTIVE);
    ASSERT_EQ(bench.manager.StartUpdateThread(), 0);
    bool cancelled = false;
    const auto dispatch = bench.shell.onDispatch;
    bench.shell.onDispatch = [&] {
        if (bench.shell.dialog.steps > 0 && !cancelled) {
            cancelled = true;
            bench.manager.GetUpdateController()->ForceStop();
            bench.manager.DeleteUpdateThread();
            EXPECT_FALSE(bench.manager.HasUpdateController());
        }
        dispatch();
    };
    const auto image1 = RandomBytes(0x6000 + 1024, 5);
    bench.manager.StartFirmwareUpdate(kNick, image1, RandomBytes(512, 6));
    ASSERT_TRUE(WaitFor([&] { return cancelled; }, std::chrono::seconds(10)));
    // Deleted once the handler has returned: its worker's connection goes.
    EXPECT_TRUE(WaitFor([&] { return bench.Clients() == 0; }));
    const size_t sent = bench.daemon.Bus().Sent().size();
    EXPECT_EQ(sent, 1u + 66u);
    EXPECT_TRUE(bench.shell.dialog.codes.empty());
    EXPECT_EQ(bench.shell.Count("Force Firmware update stop."), 1);
}

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "TransferFixtures.h"
#include "vscpd-sim/SimDevices.h"

using namespace sonvia;
using namespace sonvia::test;

namespace {

// A read/write controller on the stand-in daemon, its results recorded.
struct WriteChannel {
    WriteChannel()
    {
        rdwr = std::make_unique<ctrlRdWr>(&registry, shell, clock);
        rdwr->Bind(EVT_NET_REG_WRITE, [this](wxThreadEvent& e) {
            results.emplace_back(e.GetInt(), static_cast<int>(e.GetExtraLong()));
            e.Skip();
        });
        started = daemon.Started() && rdwr->StartWorkers(Working(daemon)) == 0;
    }
    ~WriteChannel() { rdwr.reset(); }
    bool WaitResults(size_t count)
    {
        return WaitUntil([&] { return results.size() >= count; }, std::chrono::seconds(20));
    }

    SimDaemon daemon;
    StepClock clock;
    LockedShell shell;
    CDeviceManager registry{shell};
    std::vector<std::pair<int, int>> results;
    std::unique_ptr<ctrlRdWr> rdwr;
    bool started = false;
};

} // namespace

// The request on the wire, confirmed by the simulated device's echo.
TEST(RegisterWrite, RequestOnTheWireAndConfirmed)
{
    WriteChannel c;
    ASSERT_TRUE(c.started);
    SimDevices devices(c.daemon.Bus(), {});
    ASSERT_TRUE(devices.Add(5, 38));
    const size_t mark = c.daemon.LineCount();
    const uint8_t value[1] = {30};
    c.rdwr->WriteRegisters(5, 17, 0, 1, value);
    EXPECT_EQ(SendLines(c.daemon, mark), std::vector<std::string>{"SEND 0,0,38,0,0,-,5,17,0,1,30\r\n"});
    ASSERT_TRUE(c.WaitResults(1));
    EXPECT_EQ(c.results[0], std::make_pair(0, 5));
}

// Only a class 0 type 37 reply from the target node for the same page and register counts;
// its fourth byte against the first value byte decides.
TEST(RegisterWrite, WhichReplyCounts)
{
    struct Case {
        const char* name;
        uint16_t type;
        int nickname;
        std::vector<uint8_t> reply;
        int result;
    };
    // The write: node 5, page 2/3, register 4, value 0x12 0x34.
    const std::vector<Case> cases = {
        {"echo", 37, 5, {2, 3, 4, 0x12}, 0},
        {"low byte differs", 37, 5, {2, 3, 4, 0x12, 0x99}, 0},
        {"first byte differs", 37, 5, {2, 3, 4, 0x13, 0x34}, 1},
        {"other node", 37, 6, {2, 3, 4, 0x12}, 2},
        {"other page", 37, 5, {2, 9, 4, 0x12}, 2},
        {"other register", 37, 5, {2, 3, 5, 0x12}, 2},
        {"other type", 36, 5, {2, 3, 4, 0x12}, 2},
        {"short", 37, 5, {2, 3, 4}, 2},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        WriteChannel c;
        ASSERT_TRUE(c.started);
        c.daemon.Bus().AddSendListener([&](const SentEvent& s) {
            if (s.event.vscpType != 38)
                return;
            SimEvent r;
            r.vscpType = t.type;
            r.guid[15] = static_cast<uint8_t>(t.nickname);
            r.data = t.reply;
            c.daemon.Bus().Inject(r);
        });
        const uint8_t value[2] = {0x12, 0x34};
        c.rdwr->WriteRegisters(5, 2, 3, 4, value);
        ASSERT_TRUE(c.WaitResults(1));
        EXPECT_EQ(c.results, (std::vector<std::pair<int, int>>{{t.result, 5}}));
    }
}

// Without an answer the request goes out again at 4 s; at 11 s the write ends with result 2.
TEST(RegisterWrite, ResendAtFourGiveUpAtEleven)
{
    WriteChannel c;
    ASSERT_TRUE(c.started);
    std::vector<int64_t> sends;
    std::mutex mutex;
    c.daemon.Bus().AddSendListener([&](const SentEvent&) {
        std::lock_guard lock(mutex);
        sends.push_back(c.clock.Ms());
    });
    const int64_t start = c.clock.Ms();
    const uint8_t value[1] = {1};
    c.rdwr->WriteRegisters(8, 0, 0, 1, value);
    EXPECT_EQ(c.clock.Ms() - start, 11000);
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(sends, (std::vector<int64_t>{start, start + 4000}));
    }
    ASSERT_TRUE(c.WaitResults(1));
    EXPECT_EQ(c.results[0], std::make_pair(2, 8));
}

// A nickname change goes out once with no result; the write queued after it is served.
TEST(RegisterWrite, NicknameChangeThenWrite)
{
    WriteChannel c;
    ASSERT_TRUE(c.started);
    SimDevices devices(c.daemon.Bus(), {});
    ASSERT_TRUE(devices.Add(5, 38));
    c.rdwr->SetNickname(5, 9);
    const uint8_t value[1] = {1};
    c.rdwr->WriteRegisters(9, 0, 0, 1, value);
    const auto sent = c.daemon.Bus().Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].event.vscpType, 6);
    EXPECT_EQ(sent[0].event.data, (std::vector<uint8_t>{5, 9}));
    ASSERT_TRUE(c.WaitResults(1));
    EXPECT_EQ(c.results, (std::vector<std::pair<int, int>>{{0, 9}}));
    EXPECT_TRUE(devices.IsLive(9));
}

// An unconfirmed write disconnects its node (state 4, or 8 in boot mode) with a log line;
// a confirmed one and one for a node that is gone change nothing.
TEST(RegisterWrite, UnconfirmedWriteDisconnects)
{
    struct Case {
        int result;
        bool boot;
        int nickname;
        int state;
        bool logged;
    };
    const Case cases[] = {
        {0, false, 3, DEVNODE_COM_ACTIVE, false}, {1, false, 3, DEVNODE_COM_NOTACTIVE, true},
        {2, false, 3, DEVNODE_COM_NOTACTIVE, true}, {2, true, 3, BOOT_NOTACTIVE, true},
        {2, false, 4, DEVNODE_COM_ACTIVE, false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.result);
        LockedShell shell;
        StepClock clock;
        CDeviceManager registry(shell);
        ctrlRdWr rdwr(&registry, shell, clock);
        CDeviceNode* node = registry.AddDeviceNode(3, 38);
        node->SetBootLoader(t.boot);
        node->SetState(t.boot ? BOOT_ACTIVE : DEVNODE_COM_ACTIVE);
        wxThreadEvent e(EVT_NET_REG_WRITE);
        e.SetInt(t.result);
        e.SetExtraLong(t.nickname);
        rdwr.OnWriteRegEvent(e);
        EXPECT_EQ(node->GetState(), t.state);
        EXPECT_EQ(shell.HasLog("OnWriteRegEvent::autodisconnect", 3, 2), t.logged);
    }
}

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>

#include "RawClient.h"
#include "vscpd-sim/VscpdSim.h"

using namespace sonvia;
using sonvia::test::RawClient;

namespace {

const char kOk[] = "+OK - Success.\r\n";

SimEvent MakeEvent(uint16_t vscpClass, uint16_t vscpType, uint8_t nickname, std::vector<uint8_t> data = {})
{
    SimEvent e;
    e.vscpClass = vscpClass;
    e.vscpType = vscpType;
    e.guid[15] = nickname;
    e.data = std::move(data);
    return e;
}

SimFault Fault(SimFaultKind kind, const char* command, int times = -1)
{
    SimFault f;
    f.kind = kind;
    f.command = command;
    f.times = times;
    return f;
}

class StandIn : public ::testing::Test {
protected:
    StandIn() : sim(Options()) {}

    void SetUp() override { ASSERT_TRUE(sim.Start(&error)) << error; }

    VscpdSim::Options Options()
    {
        VscpdSim::Options options;
        options.port = 0;
        options.credentials = {{"admin", "secret"}, {"operator", "1234"}};
        options.log = [this](int, bool incoming, const std::string& text) {
            std::lock_guard lock(mutex);
            (incoming ? lines : writes).push_back(text);
        };
        return options;
    }

    std::unique_ptr<RawClient> LoggedIn()
    {
        auto client = std::make_unique<RawClient>(sim.Port());
        EXPECT_TRUE(client->Login("admin", "secret"));
        return client;
    }

    std::mutex mutex;
    std::vector<std::string> lines;
    std::vector<std::string> writes;
    VscpdSim sim;
    std::string error;
};

} // namespace

TEST_F(StandIn, GreetsAndLogsInWithGivenCredentialsOnly)
{
    RawClient c(sim.Port());
    ASSERT_TRUE(c.Connected());
    EXPECT_NE(c.Answer().find("+OK"), std::string::npos);

    EXPECT_EQ(c.Command("NOOP"), kOk);
    for (const char* guarded : {"SEND 0,20,9,0,0,-,1", "RETR", "CDTA", "SFLT 0,0,0,-", "INTERFACE LIST", "VERS"})
        EXPECT_EQ(c.Command(guarded), "-OK - Need to log in to perform this command.\r\n") << guarded;
    EXPECT_EQ(c.Command("PASS secret").rfind("-OK", 0), 0u);
    EXPECT_EQ(c.Command("USER admin").rfind("+OK", 0), 0u);
    EXPECT_EQ(c.Command("PASS 1234").rfind("-OK", 0), 0u);
    EXPECT_EQ(c.Command("user operator").rfind("+OK", 0), 0u);
    EXPECT_EQ(c.Command("pass 1234"), kOk);
    EXPECT_EQ(c.Command("CDTA"), std::string("0\r\n") + kOk);
}

TEST_F(StandIn, AnswersLongAndShortFormsInAnyCase)
{
    auto c = LoggedIn();
    struct Case { const char* command; std::string answer; };
    const Case cases[] = {
        {"NOOP", kOk},
        {"noop", kOk},
        {"VERS", std::string("1,12,6\r\n") + kOk},
        {"Version", std::string("1,12,6\r\n") + kOk},
        {"CDTA", std::string("0\r\n") + kOk},
        {"chkdata", std::string("0\r\n") + kOk},
        {"CLRA", "+OK - All events cleared.\r\n"},
        {"clrall", "+OK - All events cleared.\r\n"},
        {"SFLT 0,0,0,-", kOk},
        {"setfilter 0,0,0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00", kOk},
        {"SMSK 0,0,0,-", kOk},
        {"SetMask 0,0x0,0,-", kOk},
        {"RETR", "-OK - No event(s) available.\r\n"},
        {"retr 3", "-OK - No event(s) available.\r\n"},
        {"SFLT 1,2", "-OK - Invalid filter or mask.\r\n"},
        {"SEND 1,2,3,4,5", "-OK - Invalid event.\r\n"},
        {"INTERFACE CLOSE", "-OK - Unknown interface command.\r\n"},
        {"HELLO", "-OK - Unknown command.\r\n"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(c->Command(k.command), k.answer) << k.command;

    const std::string list = c->Command("interface list");
    EXPECT_EQ(list.rfind("0,2,FF:FF:FF:FF:FF:FF:FF:FE:00:00:00:00:00:00:00:00,SimBus | Simulated CAN bus\r\n", 0), 0u);
    EXPECT_NE(list.find(",4,"), std::string::npos); // this client
    EXPECT_EQ(list.substr(list.size() - std::strlen(kOk)), kOk);

    EXPECT_EQ(c->Command("QUIT"), "+OK - Connection closed by client.\r\n");
    EXPECT_TRUE(c->WaitClosed());
}

TEST_F(StandIn, EveryAnswerIsOneWriteEndingInAStatusLine)
{
    auto c = LoggedIn();
    sim.Bus().Inject(MakeEvent(20, 9, 1, {1, 2}));
    sim.Bus().Inject(MakeEvent(20, 9, 2));
    for (const char* command : {"CDTA", "RETR 2", "RETR", "INTERFACE LIST", "VERS", "NOOP", "BOGUS", "SEND 0,20,9,0,0,-"})
        c->Command(command);
    std::lock_guard lock(mutex);
    ASSERT_GE(writes.size(), 11u); // greeting, USER, PASS and eight commands
    for (const auto& text : writes) {
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        const size_t last = text.rfind("\r\n", text.size() - 3);
        const std::string status = text.substr(last == std::string::npos ? 0 : last + 2);
        EXPECT_TRUE(status.rfind("+OK", 0) == 0 || status.rfind("-OK", 0) == 0) << text;
    }
}

TEST_F(StandIn, QueuesEventsAndHandsThemOutInOrder)
{
    auto c = LoggedIn();
    SimEvent first = MakeEvent(20, 9, 7, {1, 2, 3});
    first.head = 96;
    first.obid = 5;
    first.timestamp = 4000000000u;
    first.guid[0] = 0xAB;
    sim.Bus().Inject(first);
    sim.Bus().Inject(MakeEvent(10, 50, 8, {255}));
    sim.Bus().Inject(MakeEvent(10, 51, 9));

    EXPECT_EQ(c->Command("CDTA"), std::string("3\r\n") + kOk);
    EXPECT_EQ(c->Command("RETR"),
              std::string("96,20,9,5,4000000000,AB:00:00:00:00:00:00:00:00:00:00:00:00:00:00:07,1,2,3\r\n") + kOk);
    EXPECT_EQ(c->Command("RETR 5"),
              std::string("0,10,50,0,0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:08,255\r\n"
                          "0,10,51,0,0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:09\r\n") +
                  kOk);
    EXPECT_EQ(c->Command("CDTA"), std::string("0\r\n") + kOk);

    sim.Bus().Inject(MakeEvent(20, 9, 7));
    EXPECT_EQ(sim.Bus().QueueSizes().begin()->second, 1u);
    EXPECT_EQ(c->Command("CLRA"), "+OK - All events cleared.\r\n");
    EXPECT_EQ(c->Command("CDTA"), std::string("0\r\n") + kOk);
}

TEST(SimFilter, PassesWhenMaskedBitsMatch)
{
    VscpEventFilter open{};
    VscpEventFilter heartbeat{};
    heartbeat.filter_class = 20;
    heartbeat.mask_class = 0xFFFF;
    VscpEventFilter control{};
    control.filter_class = 30;
    control.mask_class = 0xFFEB;
    VscpEventFilter update{};
    update.mask_class = 0xFFFF;
    update.filter_type = 0x1F;
    update.mask_type = 0xFFE0;
    VscpEventFilter urgent{};
    urgent.filter_priority = 3;
    urgent.mask_priority = 7;
    VscpEventFilter nickname{};
    nickname.filter_GUID[15] = 0x21;
    nickname.mask_GUID[15] = 0xFF;

    SimEvent prio3 = MakeEvent(20, 9, 0);
    prio3.head = 3 << 5;
    struct Case { const VscpEventFilter* filter; SimEvent event; bool passes; };
    const Case cases[] = {
        {&open, MakeEvent(512, 1000, 3), true},
        {&heartbeat, MakeEvent(20, 9, 3), true},
        {&heartbeat, MakeEvent(20, 1, 3), true},
        {&heartbeat, MakeEvent(21, 9, 3), false},
        {&control, MakeEvent(10, 50, 3), true},
        {&control, MakeEvent(14, 1, 3), true},
        {&control, MakeEvent(26, 1, 3), true},
        {&control, MakeEvent(30, 25, 3), true},
        {&control, MakeEvent(20, 9, 3), false},
        {&control, MakeEvent(31, 25, 3), false},
        {&update, MakeEvent(0, 0, 3), true},
        {&update, MakeEvent(0, 31, 3), true},
        {&update, MakeEvent(0, 32, 3), false},
        {&update, MakeEvent(1, 12, 3), false},
        {&urgent, prio3, true},
        {&urgent, MakeEvent(20, 9, 0), false},
        {&nickname, MakeEvent(0, 37, 0x21), true},
        {&nickname, MakeEvent(0, 37, 0x22), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(FilterPasses(*cases[i].filter, cases[i].event), cases[i].passes) << "case " << i;
}

TEST_F(StandIn, FilterAndMaskSelectWhatAClientGets)
{
    auto c = LoggedIn();
    // The filter GUID text comes byte 15 first: its first group is the nickname.
    EXPECT_EQ(c->Command("SFLT 0,0,37,21:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00"), kOk);
    EXPECT_EQ(c->Command("SMSK 0,0xFFFF,0xFFFF,FF:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00"), kOk);
    sim.Bus().Inject(MakeEvent(0, 37, 0x22));
    sim.Bus().Inject(MakeEvent(0, 38, 0x21));
    sim.Bus().Inject(MakeEvent(1, 37, 0x21));
    SimEvent byteZero = MakeEvent(0, 37, 0x00);
    byteZero.guid[0] = 0x21;
    sim.Bus().Inject(byteZero);
    sim.Bus().Inject(MakeEvent(0, 37, 0x21, {4}));
    EXPECT_EQ(c->Command("CDTA"), std::string("1\r\n") + kOk);
    EXPECT_EQ(c->Command("RETR"), std::string("0,0,37,0,0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:21,4\r\n") + kOk);

    // Too few groups fill from byte 15 down; the rest of the GUID is 0.
    EXPECT_EQ(c->Command("SFLT 0,0,37,21:05"), kOk);
    EXPECT_EQ(c->Command("SMSK 0,0,0,FF:FF"), kOk);
    SimEvent both = MakeEvent(0, 37, 0x21);
    both.guid[14] = 0x05;
    sim.Bus().Inject(MakeEvent(0, 37, 0x21));
    sim.Bus().Inject(both);
    EXPECT_EQ(c->Command("CDTA"), std::string("1\r\n") + kOk);
}

TEST_F(StandIn, TrafficLogMasksThePassword)
{
    auto c = LoggedIn();
    EXPECT_EQ(c->Command("user operator").rfind("+OK", 0), 0u);
    EXPECT_EQ(c->Command(" pass 1234 "), kOk);
    std::lock_guard lock(mutex);
    for (const auto& text : lines)
        for (const char* secret : {"secret", "1234"})
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "PASS ********\r\n"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), " pass ******** \r\n"), lines.end());
}

TEST_F(StandIn, SendFansOutToOtherClientsWhoseFilterPassesAndToTheBus)
{
    std::vector<SentEvent> heard;
    std::mutex heardMutex;
    sim.Bus().AddSendListener([&](const SentEvent& sent) {
        std::lock_guard lock(heardMutex);
        heard.push_back(sent);
    });

    constexpr int kClients = 17;
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(LoggedIn());
        // Odd clients listen to class 10 only.
        if (i % 2 == 1) {
            EXPECT_EQ(clients.back()->Command("SMSK 0,65535,0,-"), kOk);
            EXPECT_EQ(clients.back()->Command("SFLT 0,10,0,-"), kOk);
        }
    }
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(clients[0]->Command("SEND 96,20,9,0,0,-,0,255,255"), kOk);

    const auto sent = sim.Bus().Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_GE(sent[0].time, before);
    EXPECT_EQ(sent[0].event.vscpClass, 20);
    EXPECT_EQ(sent[0].event.data, (std::vector<uint8_t>{0, 255, 255}));
    {
        std::lock_guard lock(heardMutex);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].client, sent[0].client);
    }
    const std::string line = std::to_string(96) + ",20,9," + std::to_string(sent[0].client) +
                             ",0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00,0,255,255\r\n";
    for (int i = 0; i < kClients; ++i) {
        const bool gets = i != 0 && i % 2 == 0;
        EXPECT_EQ(clients[i]->Command("RETR"), gets ? line + kOk : "-OK - No event(s) available.\r\n") << i;
    }

    // An injected event reaches the sender too.
    sim.Bus().Inject(MakeEvent(10, 50, 4));
    for (int i = 0; i < kClients; ++i)
        EXPECT_EQ(clients[i]->Command("CDTA"), std::string("1\r\n") + kOk) << i;
}

TEST_F(StandIn, ListenersAnswerBeforeTheSenderGetsItsOk)
{
    // A simulated device answers a register write with its reply.
    sim.Bus().AddSendListener([this](const SentEvent& sent) {
        if (sent.event.vscpClass == 0 && sent.event.vscpType == 38)
            sim.Bus().Inject(MakeEvent(0, 37, sent.event.data.at(0), {sent.event.data.at(1)}));
    });
    auto c = LoggedIn();
    EXPECT_EQ(c->Command("SEND 0,0,38,0,0,-,33,5,1"), kOk);
    EXPECT_EQ(c->Command("RETR"), std::string("0,0,37,0,0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:21,5\r\n") + kOk);
}

TEST_F(StandIn, FaultSwitchesChangeTheAnswers)
{
    auto c = LoggedIn();
    auto& bus = sim.Bus();

    SimFault late = Fault(SimFaultKind::AnswerLate, "NOOP", 1);
    late.delayMs = 300;
    bus.SetFault(late);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(c->Command("NOOP"), kOk);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));

    bus.SetFault(Fault(SimFaultKind::AnswerFail, "SEND", 2));
    EXPECT_EQ(c->Command("SEND 0,20,9,0,0,-").rfind("-OK", 0), 0u);
    EXPECT_EQ(c->Command("send 0,20,9,0,0,-").rfind("-OK", 0), 0u);
    EXPECT_TRUE(bus.Sent().empty());
    EXPECT_EQ(c->Command("SEND 0,20,9,0,0,-"), kOk);
    EXPECT_EQ(bus.Sent().size(), 1u);

    // A swallowed command: the next answer is that of the next command.
    bus.SetFault(Fault(SimFaultKind::StaySilent, "NOOP", 1));
    c->Send("NOOP");
    EXPECT_EQ(c->Command("VERS"), std::string("1,12,6\r\n") + kOk);

    SimFault raw = Fault(SimFaultKind::RawAnswer, "CDTA", 1);
    raw.answer = "12\r\n+OK\r\n";
    bus.SetFault(raw);
    EXPECT_EQ(c->Command("CDTA"), "12\r\n+OK\r\n");

    bus.SetFault(Fault(SimFaultKind::CloseConnection, "VERS"));
    EXPECT_EQ(c->Command("VERS"), "1,12,6\r\n");
    EXPECT_TRUE(c->WaitClosed());
}

TEST_F(StandIn, RefusedLoginAndSilentGreetingHitNewClients)
{
    sim.Bus().SetFault(Fault(SimFaultKind::RefuseLogin, ""));
    RawClient refused(sim.Port());
    EXPECT_FALSE(refused.Login("admin", "secret"));
    sim.Bus().ClearFaults();
    EXPECT_EQ(refused.Command("PASS secret"), kOk);

    sim.Bus().SetFault(Fault(SimFaultKind::StaySilent, "GREETING", 1));
    RawClient silent(sim.Port());
    EXPECT_EQ(silent.Command("NOOP"), kOk); // the first answer is NOOP's, no greeting came

    sim.Bus().SetFault(Fault(SimFaultKind::CloseConnection, "GREETING", 1));
    RawClient closed(sim.Port());
    EXPECT_EQ(closed.Answer(), "Welcome to vscpd-sim, the VSCP daemon stand-in.\r\n");
    EXPECT_TRUE(closed.WaitClosed());
}

TEST_F(StandIn, OverlongLineIsRefusedAndTheSessionGoesOn)
{
    auto c = LoggedIn();
    c->Send("SEND 0,20,9,0,0,-," + std::string(VscpdSim::kMaxLine + 100, '1'));
    EXPECT_EQ(c->Answer(), "-OK - Line too long.\r\n");
    EXPECT_EQ(c->Command("NOOP"), kOk);
    EXPECT_TRUE(sim.Bus().Sent().empty());
}

TEST(StandInLifecycle, NeedsCredentialsPicksFreePortsAndStopsWithClients)
{
    VscpdSim::Options none;
    none.port = 0;
    VscpdSim noCredentials(none);
    std::string error;
    EXPECT_FALSE(noCredentials.Start(&error));
    EXPECT_FALSE(error.empty());

    VscpdSim::Options options;
    options.port = 0;
    options.credentials = {{"a", "b"}};
    VscpdSim one(options);
    VscpdSim two(options);
    ASSERT_TRUE(one.Start());
    ASSERT_TRUE(two.Start());
    EXPECT_NE(one.Port(), 0);
    EXPECT_NE(one.Port(), two.Port());
    EXPECT_FALSE(two.Start(&error));
    RawClient stillServed(two.Port());
    EXPECT_TRUE(stillServed.Login("a", "b"));

    RawClient idle(one.Port());
    RawClient busy(one.Port());
    ASSERT_TRUE(busy.Login("a", "b"));
    SimFault late;
    late.kind = SimFaultKind::AnswerLate;
    late.command = "NOOP";
    late.delayMs = 60000;
    one.Bus().SetFault(late);
    busy.Send("NOOP");
    EXPECT_EQ(idle.Answer().rfind("Welcome", 0), 0u);

    // Stop ends a pending late answer and every connection at once.
    const auto start = std::chrono::steady_clock::now();
    one.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(idle.WaitClosed());
    EXPECT_TRUE(busy.WaitClosed());
    one.Stop();
}

/*
 * The tests run a VscpdSim on a free port, talk to it over TCP through RawClient and compare its
 * answers with exact text. Events enter the bus by Inject or by a client's SEND, pass each
 * receiving client's filter into its queue and leave it by RETR. Faults set on the bus change how
 * commands are answered. The StandIn fixture logs the traffic from the simulator's callback, so
 * its logs are read under the mutex. The later tests build their own simulator or a bare SimBus to
 * try small limits, closing and restarting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "support/Deadline.h"
#include "RawClient.h"
#include "vscpd-sim/VscpdSim.h"

using namespace sonvia;
using sonvia::test::RawClient;

namespace {

// This is the whole answer of a plain command and the last line of one with a body, so expected
// texts are built as body + kOk.
const char kOk[] = "+OK - Success.\r\n";

// The nickname goes into GUID byte 15, which is the last group of the GUID text: nickname 7 is
// read back as a GUID ending in :07.
SimEvent MakeEvent(uint16_t vscpClass, uint16_t vscpType, uint8_t nickname, std::vector<uint8_t> data = {})
{
    SimEvent e;
    e.vscpClass = vscpClass;
    e.vscpType = vscpType;
    e.guid[15] = nickname;
    e.data = std::move(data);
    return e;
}

// A client's interface GUID, the GUID of its SENDs without one: FF x 7, FD, four 00, the
// client number in bytes 12 and 13, and the nickname bytes 0.
std::string InterfaceGuidText(int client)
{
    // The text takes 16 groups of two digits and 15 colons, 47 characters and the terminator.
    // Client 258 gives 01:02 in groups 12 and 13.
    char text[64];
    std::snprintf(text, sizeof text, "FF:FF:FF:FF:FF:FF:FF:FD:00:00:00:00:%02X:%02X:00:00", (client >> 8) & 0xFF,
                  client & 0xFF);
    return text;
}

// A positive times is the number of matching commands the fault hits: with 2, two SENDs fail and
// the third succeeds. The default of -1 suits faults that stay until the test clears them or is
// done with the connection.
SimFault Fault(SimFaultKind kind, const char* command, int times = -1)
{
    SimFault f;
    f.kind = kind;
    f.command = command;
    f.times = times;
    return f;
}

// Gives a test a started simulator with two accounts and a log of its traffic, split into received
// lines and written answers. A test connects its own clients, with LoggedIn when the log-in itself
// is not the subject.
class StandIn : public ::testing::Test {
protected:
    // Options runs while sim is being constructed. The members its callback uses are declared
    // before sim and already exist; error comes later and must not be touched there.
    StandIn() : sim(Options()) {}

    // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
    // simulator that did not start.
    void SetUp() override { ASSERT_TRUE(sim.Start(&error)) << error; }

    VscpdSim::Options Options()
    {
        VscpdSim::Options options;
        // Port 0 lets the system pick a free port, so test programs can run side by side; clients
        // ask Port() for the number after the start.
        options.port = 0;
        options.credentials = {{"admin", "secret"}, {"operator", "1234"}};
        // The simulator's connections are served while the test runs, so the callback locks before
        // it appends. An entry in writes is one write of the daemon, which the tests of answer
        // sizes rely on.
        options.log = [this](int, bool incoming, const std::string& text) {
            std::lock_guard lock(mutex);
            (incoming ? lines : writes).push_back(text);
        };
        return options;
    }

    // The check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a
    // value. After a failed log-in the client is still returned, and the test goes on with a
    // recorded failure.
    std::unique_ptr<RawClient> LoggedIn()
    {
        auto client = std::make_unique<RawClient>(sim.Port());
        EXPECT_TRUE(client->Login("admin", "secret"));
        return client;
    }

    // The mutex and both logs stand before sim, so they are built before it and destroyed after
    // it. Moved below sim, they would be gone while the simulator could still call the log
    // callback during its shutdown.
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
    // The greeting has to be read first; otherwise the following NOOP would be compared with the
    // greeting instead of its own answer.
    EXPECT_NE(c.Answer().find("+OK"), std::string::npos);

    EXPECT_EQ(c.Command("NOOP"), kOk);
    for (const char* guarded : {"SEND 0,20,9,0,0,-,1", "RETR", "CDTA", "SFLT 0,0,0,-", "INTERFACE LIST", "VERS"})
        EXPECT_EQ(c.Command(guarded), "-OK - Need to log in to perform this command.\r\n") << guarded;
    // A password without a preceding USER is refused even though it belongs to an account.
    EXPECT_EQ(c.Command("PASS secret").rfind("-OK", 0), 0u);
    EXPECT_EQ(c.Command("USER admin").rfind("+OK", 0), 0u);
    // 1234 is the operator's password, so it must not open the admin account: the pair is checked,
    // not the password alone.
    EXPECT_EQ(c.Command("PASS 1234").rfind("-OK", 0), 0u);
    EXPECT_EQ(c.Command("user operator").rfind("+OK", 0), 0u);
    EXPECT_EQ(c.Command("pass 1234"), kOk);
    // The same command was refused above; its normal answer now shows that the log-in took effect
    // on this connection.
    EXPECT_EQ(c.Command("CDTA"), std::string("0\r\n") + kOk);
}

TEST_F(StandIn, AnswersLongAndShortFormsInAnyCase)
{
    auto c = LoggedIn();
    struct Case { const char* command; std::string answer; };
    // The cases run in order on one connection, so a filter or mask set by one stays for the next;
    // the accepted ones here are fully open. Several rows also tell apart the errors for a bad
    // filter, a bad event, an unknown INTERFACE subcommand and an unknown command.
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

    // The client's own number is not known in advance, so the list is checked in parts: the fixed
    // bus entry at the start, an entry of type 4, and the status line at the end.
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
    // With two events waiting, RETR 2 answers with two event lines and the RETR after it meets an
    // empty queue, so both forms of the answer are checked.
    sim.Bus().Inject(MakeEvent(20, 9, 1, {1, 2}));
    sim.Bus().Inject(MakeEvent(20, 9, 2));
    for (const char* command : {"CDTA", "RETR 2", "RETR", "INTERFACE LIST", "VERS", "NOOP", "BOGUS", "SEND 0,20,9,0,0,-"})
        c->Command(command);
    std::lock_guard lock(mutex);
    ASSERT_GE(writes.size(), 11u); // greeting, USER, PASS and eight commands
    for (const auto& text : writes) {
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        // The search starts three characters before the end so that it cannot find the final line
        // end, which begins two before it. For "0\r\n+OK - Success.\r\n", 19 characters long, it
        // starts at 16 and finds position 1, so the status begins at 3. An answer of one line
        // gives npos and is itself the status.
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
    // The value is above the largest signed 32-bit number, so it comes back correctly only if the
    // timestamp is kept and printed as unsigned.
    first.timestamp = 4000000000u;
    first.guid[0] = 0xAB;
    sim.Bus().Inject(first);
    sim.Bus().Inject(MakeEvent(10, 50, 8, {255}));
    sim.Bus().Inject(MakeEvent(10, 51, 9));

    EXPECT_EQ(c->Command("CDTA"), std::string("3\r\n") + kOk);
    EXPECT_EQ(c->Command("RETR"),
              std::string("96,20,9,5,4000000000,AB:00:00:00:00:00:00:00:00:00:00:00:00:00:00:07,1,2,3\r\n") + kOk);
    // Asking for more than is queued is no error: two events are left, and both come with a single
    // status line after them.
    EXPECT_EQ(c->Command("RETR 5"),
              std::string("0,10,50,0,0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:08,255\r\n"
                          "0,10,51,0,0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:09\r\n") +
                  kOk);
    EXPECT_EQ(c->Command("CDTA"), std::string("0\r\n") + kOk);

    sim.Bus().Inject(MakeEvent(20, 9, 7));
    // One client is connected, so the first entry of QueueSizes is its queue; the event is seen
    // there before CLRA removes it.
    EXPECT_EQ(sim.Bus().QueueSizes().begin()->second, 1u);
    EXPECT_EQ(c->Command("CLRA"), "+OK - All events cleared.\r\n");
    EXPECT_EQ(c->Command("CDTA"), std::string("0\r\n") + kOk);
}

TEST(SimFilter, PassesWhenMaskedBitsMatch)
{
    // With all masks zero no bit is compared, so any event passes whatever the filter fields hold.
    VscpEventFilter open{};
    VscpEventFilter heartbeat{};
    heartbeat.filter_class = 20;
    heartbeat.mask_class = 0xFFFF;
    VscpEventFilter control{};
    control.filter_class = 30;
    // The mask leaves bits 2 and 4 free, so class 30 (binary 11110) also lets 10, 14 and 26
    // through. Class 20 (10100) differs in bits 1 and 3, and 31 in bit 0; those bits are compared,
    // so both are held back.
    control.mask_class = 0xFFEB;
    VscpEventFilter update{};
    update.mask_class = 0xFFFF;
    // The type mask compares the bits from 5 up, so the filter's low five bits have no effect:
    // types 0 to 31 pass and 32 does not.
    update.filter_type = 0x1F;
    update.mask_type = 0xFFE0;
    VscpEventFilter urgent{};
    urgent.filter_priority = 3;
    urgent.mask_priority = 7;
    VscpEventFilter nickname{};
    nickname.filter_GUID[15] = 0x21;
    nickname.mask_GUID[15] = 0xFF;

    SimEvent prio3 = MakeEvent(20, 9, 0);
    // The priority sits in the top three bits of the head byte, so priority 3 is 3 << 5 = 96. The
    // filter holds the plain 3, not the shifted value.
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
    // The filter GUID text comes byte 0 first, as in event lines: its last group is the nickname.
    EXPECT_EQ(c->Command("SFLT 0,0,37,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:21"), kOk);
    EXPECT_EQ(c->Command("SMSK 0,0xFFFF,0xFFFF,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:FF"), kOk);
    // The first three events each miss one condition, namely nickname, type and class, so a part
    // of the filter that was ignored would raise the count above 1.
    sim.Bus().Inject(MakeEvent(0, 37, 0x22));
    sim.Bus().Inject(MakeEvent(0, 38, 0x21));
    sim.Bus().Inject(MakeEvent(1, 37, 0x21));
    SimEvent byteZero = MakeEvent(0, 37, 0x00);
    // The right value stands at the wrong end of the GUID, which catches a filter text read in
    // reverse byte order.
    byteZero.guid[0] = 0x21;
    sim.Bus().Inject(byteZero);
    sim.Bus().Inject(MakeEvent(0, 37, 0x21, {4}));
    EXPECT_EQ(c->Command("CDTA"), std::string("1\r\n") + kOk);
    EXPECT_EQ(c->Command("RETR"), std::string("0,0,37,0,0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:21,4\r\n") + kOk);

    // Too few groups fill from byte 0 up; the rest of the GUID is 0.
    EXPECT_EQ(c->Command("SFLT 0,0,37,05:21"), kOk);
    // The class and type masks are now 0, so the two GUID bytes alone decide. An event with 05 in
    // byte 0 but 00 in byte 1 is held back, which shows that the second group counts too.
    EXPECT_EQ(c->Command("SMSK 0,0,0,FF:FF"), kOk);
    SimEvent both = MakeEvent(0, 37, 0x00);
    both.guid[0] = 0x05;
    both.guid[1] = 0x21;
    SimEvent first = both;
    first.guid[1] = 0x00;
    sim.Bus().Inject(first);
    sim.Bus().Inject(both);
    EXPECT_EQ(c->Command("CDTA"), std::string("1\r\n") + kOk);
}

TEST_F(StandIn, TrafficLogMasksThePassword)
{
    auto c = LoggedIn();
    EXPECT_EQ(c->Command("user operator").rfind("+OK", 0), 0u);
    EXPECT_EQ(c->Command(" pass 1234 "), kOk);
    // A device password frame: its three characters masked; other frames as sent.
    EXPECT_EQ(c->Command("SEND 0,0,40,0,0,-,5,42,0,0,1,120,121,122 "), kOk);
    // The frame differs from the one before in its second data byte, 41 instead of 42. Its
    // characters stay readable in the log, so masking depends on that byte and not on the frame's
    // shape.
    EXPECT_EQ(c->Command("SEND 0,0,40,0,0,-,5,41,0,0,1,120,121,122"), kOk);
    std::lock_guard lock(mutex);
    for (const auto& text : lines)
        for (const char* secret : {"secret", "1234", "42,0,0,1,120"})
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
    // The masked lines keep their letter case, spaces and line end; just the secret characters are
    // replaced.
    for (const char* masked : {"PASS ********\r\n", " pass ******** \r\n", "SEND 0,0,40,0,0,-,5,42,0,0,1,**,**,** \r\n",
                               "SEND 0,0,40,0,0,-,5,41,0,0,1,120,121,122\r\n"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), masked), lines.end()) << masked;
}

TEST_F(StandIn, SendFansOutToOtherClientsWhoseFilterPassesAndToTheBus)
{
    std::vector<SentEvent> heard;
    std::mutex heardMutex;
    // The listener stores what it is given under its own lock, because a SEND is handled while the
    // test's thread waits for the answer.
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

    // No wait is needed: the OK has been read, and by then the event must be recorded and the
    // listener called.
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
    // The obid and the GUID are filled in from the sender's client number, although the command
    // gave 0 and a dash.
    const std::string line = "96,20,9," + std::to_string(sent[0].client) + ",0," + InterfaceGuidText(sent[0].client) +
                             ",0,255,255\r\n";
    for (int i = 0; i < kClients; ++i) {
        // The sender does not get its own event, and odd clients hold back class 20. That leaves
        // the eight clients 2, 4, up to 16.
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
        // The listener calls Inject from within a send, so the bus must not hold a lock that
        // Inject needs while it calls its listeners. For data 33, 5, 1 the reply is type 37 from
        // nickname 33, hex 21, carrying 5.
        if (sent.event.vscpClass == 0 && sent.event.vscpType == 38)
            sim.Bus().Inject(MakeEvent(0, 37, sent.event.data.at(0), {sent.event.data.at(1)}));
    });
    auto c = LoggedIn();
    EXPECT_EQ(c->Command("SEND 0,0,38,0,0,-,33,5,1"), kOk);
    // RETR follows without any wait, so the reply has to be queued before the SEND is
    // acknowledged.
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
    // Just the lower bound is checked, since a busy machine may add any delay of its own.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));

    bus.SetFault(Fault(SimFaultKind::AnswerFail, "SEND", 2));
    EXPECT_EQ(c->Command("SEND 0,20,9,0,0,-").rfind("-OK", 0), 0u);
    // The lower-case form uses up the second of the two failures, so fault names match commands in
    // any letter case.
    EXPECT_EQ(c->Command("send 0,20,9,0,0,-").rfind("-OK", 0), 0u);
    // A SEND that was answered with a failure leaves no event on the bus, so a program that
    // repeats it does not cause a duplicate.
    EXPECT_TRUE(bus.Sent().empty());
    EXPECT_EQ(c->Command("SEND 0,20,9,0,0,-"), kOk);
    EXPECT_EQ(bus.Sent().size(), 1u);

    // A swallowed command: the next answer is that of the next command.
    bus.SetFault(Fault(SimFaultKind::StaySilent, "NOOP", 1));
    // Send does not read an answer. Command would wait here for one that never comes.
    c->Send("NOOP");
    EXPECT_EQ(c->Command("VERS"), std::string("1,12,6\r\n") + kOk);

    SimFault raw = Fault(SimFaultKind::RawAnswer, "CDTA", 1);
    // The count is 12 although the queue is empty, and the status has no text: the given bytes
    // replace the real answer as they are.
    raw.answer = "12\r\n+OK\r\n";
    bus.SetFault(raw);
    EXPECT_EQ(c->Command("CDTA"), "12\r\n+OK\r\n");

    // The fault lets the body out and then closes the connection, so the client sees the version
    // line without a status line.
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
    // PASS alone succeeds once the fault is gone, so the refusal kept both the connection and the
    // user name given before.
    EXPECT_EQ(refused.Command("PASS secret"), kOk);

    sim.Bus().SetFault(Fault(SimFaultKind::StaySilent, "GREETING", 1));
    RawClient silent(sim.Port());
    EXPECT_EQ(silent.Command("NOOP"), kOk); // the first answer is NOOP's, no greeting came

    // GREETING serves as the command name for what is sent on connecting. This fault lets the
    // first line out and closes before the status line.
    sim.Bus().SetFault(Fault(SimFaultKind::CloseConnection, "GREETING", 1));
    RawClient closed(sim.Port());
    EXPECT_EQ(closed.Answer(), "Welcome to vscpd-sim, the VSCP daemon stand-in.\r\n");
    EXPECT_TRUE(closed.WaitClosed());
}

TEST_F(StandIn, OverlongLineGetsOneAnswerAndTheSessionGoesOn)
{
    auto c = LoggedIn();
    // Just over the limit, and 8 MB that run on without a line end until the end comes.
    for (const size_t length : {VscpdSim::kMaxLine + 100, size_t{8} << 20}) {
        // SendRaw adds no line end, so the line stays open until the empty Send closes it. However
        // many reads the long line takes, it must lead to one answer, or the NOOP below would read
        // a leftover.
        c->SendRaw("SEND 0,20,9,0,0,-," + std::string(length, '1'));
        c->Send("");
        EXPECT_EQ(c->Answer(), "-OK - Line too long.\r\n") << length;
        EXPECT_EQ(c->Command("NOOP"), kOk) << length;
    }
    EXPECT_TRUE(sim.Bus().Sent().empty());
}

TEST_F(StandIn, SendTakesBothEventLineFormsAndRetrieveGivesThePlainOne)
{
    auto sender = LoggedIn();
    auto listener = LoggedIn();
    ASSERT_EQ(sender->Command("NOOP"), kOk);
    const std::string guid = "00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:05";
    struct Case { std::string send; std::string retr; };
    // The retrieved line carries the sender's number as obid ("#") and a "-" GUID becomes
    // the sender's interface GUID ("*").
    const Case cases[] = {
        {"SEND 0,20,9,0,7," + guid + ",1,2", "0,20,9,#,7," + guid + ",1,2"},
        {"SEND 0,20,9,0,2026-12-16T23:05:48Z,7," + guid + ",1,2", "0,20,9,#,7," + guid + ",1,2"},
        {"SEND 0,20,9,3,2026-12-16T23:05:48.120,7," + guid, "0,20,9,#,7," + guid},
        {"SEND 0,20,3,,,,-,0,1,2", "0,20,3,#,0,*,0,1,2"},
        {"SEND 96,20,9,0,0,-,0,255,255", "96,20,9,#,0,*,0,255,255"},
        {"SEND 96,20,9,0,0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00,1", "96,20,9,#,0,*,1"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(sender->Command(c.send), kOk) << c.send;
        // The client number is known only from the bus record, whose last entry is the event just
        // sent; it then fills the placeholders in the expected line.
        const int client = sim.Bus().Sent().back().client;
        std::string line = c.retr;
        line.replace(line.find('#'), 1, std::to_string(client));
        if (const size_t star = line.find('*'); star != std::string::npos)
            line.replace(star, 1, InterfaceGuidText(client));
        EXPECT_EQ(listener->Command("RETR"), line + "\r\n" + kOk) << c.send;
    }
    // A date-time line without its GUID is no event.
    EXPECT_EQ(sender->Command("SEND 0,20,9,0,2026-12-16T23:05:48,7"), "-OK - Invalid event.\r\n");
    // The count equals the accepted cases, so the refused line was not recorded.
    EXPECT_EQ(sim.Bus().Sent().size(), std::size(cases));

    // The interface list shows the same GUID for the sender.
    const int client = sim.Bus().Sent().back().client;
    const std::string entry = std::to_string(client) + ",4," + InterfaceGuidText(client) + ",TcpClient" +
                              std::to_string(client) + " | TCP/IP client\r\n";
    EXPECT_NE(listener->Command("INTERFACE LIST").find(entry), std::string::npos) << entry;
}

TEST_F(StandIn, RetrieveOfManyEventsAnswersInBoundedPieces)
{
    auto c = LoggedIn();
    constexpr uint32_t kEvents = 1000;
    for (uint32_t i = 0; i < kEvents; ++i) {
        // The 200 bytes of 0xAB print as ",171", four characters each, so a line is about 860
        // characters and the whole answer about 860 KB, far more than a single event line.
        SimEvent e = MakeEvent(10, 50, 1, std::vector<uint8_t>(200, 0xAB));
        e.timestamp = i;
        sim.Bus().Inject(e);
    }
    size_t mark = 0;
    {
        // The lock ends with this block because the log callback needs the same mutex; held across
        // the RETR, it would block the answer. The mark leaves out the writes of the greeting and
        // log-in.
        std::lock_guard lock(mutex);
        mark = writes.size();
    }
    const std::string answer = c->Command("RETR 5000");

    std::string line200;
    for (int i = 0; i < 200; ++i)
        line200 += ",171";
    std::string expected;
    for (uint32_t i = 0; i < kEvents; ++i)
        expected += "0,10,50,0," + std::to_string(i) + ",00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:01" + line200 +
                    "\r\n";
    EXPECT_EQ(answer, expected + kOk);

    std::lock_guard lock(mutex);
    std::string written;
    for (size_t i = mark; i < writes.size(); ++i) {
        EXPECT_LE(writes[i].size(), VscpdSim::kAnswerPiece);
        written += writes[i];
    }
    // Pieces of at most kAnswerPiece need one more than the rounded-down quotient unless the size
    // divides evenly: an answer of 2.5 pieces gives 2 here and takes at least 3 writes.
    EXPECT_GT(writes.size() - mark, answer.size() / VscpdSim::kAnswerPiece);
    EXPECT_EQ(written, answer);
}

TEST(StandInLifecycle, NeedsCredentialsPicksFreePortsAndStopsWithClients)
{
    VscpdSim::Options none;
    none.port = 0;
    VscpdSim noCredentials(none);
    std::string error;
    // Without credentials nobody could log in, so Start refuses and gives a reason.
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
    // A second Start on a running simulator fails but must not disturb it, which the log-in below
    // confirms.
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
    // The answer is not awaited, so it is still a minute away when Stop is called.
    busy.Send("NOOP");
    EXPECT_EQ(idle.Answer().rfind("Welcome", 0), 0u);

    // Stop ends a pending late answer and every connection at once, well before the answer.
    const auto start = std::chrono::steady_clock::now();
    one.Stop();
    // A quarter of the delay is 15 seconds: ample for a slow machine, yet clearly less than
    // waiting out the answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(late.delayMs) / 4);
    EXPECT_TRUE(idle.WaitClosed());
    EXPECT_TRUE(busy.WaitClosed());
    // Stopping again when already stopped must return without harm.
    one.Stop();
}

namespace {

// On top of an upper time bound: loaded machines and sanitizer builds.
constexpr auto kSlack = std::chrono::milliseconds(1500);

// Both time limits take the same value, so a test has to keep the one it does not study from
// acting: by logging in, or by a limit far longer than the test.
VscpdSim::Options LimitOptions(std::chrono::milliseconds limit)
{
    VscpdSim::Options options;
    options.port = 0;
    options.credentials = {{"a", "b"}};
    options.loginGrace = limit;
    options.writeTimeout = limit;
    return options;
}

// Polls every 5 ms and checks the condition before the clock, so a condition that already holds
// returns true without waiting. The condition runs on the caller's thread and is called
// repeatedly.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + sonvia::test::DeadlineAtLeast(timeout);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace

TEST(StandInLimits, OnlyClientsNotLoggedInWithinTheGraceTimeAreClosed)
{
    constexpr auto kGrace = std::chrono::milliseconds(1000);
    VscpdSim sim(LimitOptions(kGrace));
    ASSERT_TRUE(sim.Start());
    // Taken before the first connection, so a stranger closed after its full grace time cannot
    // make the measured time shorter than kGrace.
    const auto firstOpened = std::chrono::steady_clock::now();
    // One member logs in and then stays silent; strangers keep sending lines without
    // logging in, one with a wrong password.
    RawClient member(sim.Port());
    ASSERT_TRUE(member.Login("a", "b"));
    std::vector<std::unique_ptr<RawClient>> strangers;
    for (int i = 0; i < 8; ++i) {
        strangers.push_back(std::make_unique<RawClient>(sim.Port()));
        ASSERT_EQ(strangers.back()->Answer().rfind("Welcome", 0), 0u) << i;
        strangers.back()->Send("NOOP");
    }
    EXPECT_FALSE(strangers.front()->Login("a", "wrong"));
    // The member and eight strangers are still there: a wrong password does not end the
    // connection.
    EXPECT_EQ(sim.ClientCount(), 9u);

    // Lines are no log-in: every stranger is closed after the grace time, not before, and
    // its place is free.
    for (auto& client : strangers)
        EXPECT_TRUE(client->WaitClosed(kGrace + kSlack));
    EXPECT_GE(std::chrono::steady_clock::now() - firstOpened, kGrace);
    // A client can see its connection close slightly before the simulator drops it from the count,
    // hence the wait.
    EXPECT_TRUE(WaitUntil([&] { return sim.ClientCount() == 1; }, kSlack));

    // The member, silent for three grace times, is still served.
    std::this_thread::sleep_until(firstOpened + 3 * kGrace);
    EXPECT_EQ(member.Command("NOOP"), "+OK - Success.\r\n");
    EXPECT_EQ(sim.ClientCount(), 1u);
}

// The daemon closes one client's connection on its own; the others stay.
TEST(StandInLimits, DaemonClosesOneClient)
{
    VscpdSim sim(LimitOptions(std::chrono::milliseconds(60000)));
    ASSERT_TRUE(sim.Start());
    RawClient first(sim.Port());
    RawClient second(sim.Port());
    ASSERT_TRUE(first.Login("a", "b"));
    ASSERT_TRUE(second.Login("a", "b"));
    // The keys are the client numbers. The test takes the first key for the client that connected
    // first, so it needs sorted keys and rising numbers.
    const auto ids = sim.Bus().QueueSizes();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_TRUE(sim.CloseClient(ids.begin()->first));
    EXPECT_TRUE(first.WaitClosed());
    EXPECT_EQ(second.Command("NOOP"), "+OK - Success.\r\n");
    EXPECT_TRUE(WaitUntil([&] { return sim.ClientCount() == 1; }, kSlack));
    // A number whose client has gone is refused just like one that was never given out.
    EXPECT_FALSE(sim.CloseClient(ids.begin()->first));
    EXPECT_FALSE(sim.CloseClient(12345));

    // Stopped and started again, it listens on the same port.
    const uint16_t port = sim.Port();
    sim.Stop();
    EXPECT_TRUE(second.WaitClosed());
    ASSERT_TRUE(sim.Start());
    // The options still say port 0, yet the restart keeps the port picked first, so a program can
    // reconnect to the same place.
    EXPECT_EQ(sim.Port(), port);
    RawClient again(port);
    EXPECT_TRUE(again.Login("a", "b"));
}

TEST(StandInLimits, ClientThatNeverReadsIsClosed)
{
    constexpr auto kIdle = std::chrono::milliseconds(500);
    VscpdSim sim(LimitOptions(kIdle));
    ASSERT_TRUE(sim.Start());
    RawClient c(sim.Port(), 4096);
    ASSERT_TRUE(c.Login("a", "b"));

    // Large answers pile up in the socket buffers until the daemon cannot write any more.
    SimFault big;
    big.kind = SimFaultKind::RawAnswer;
    big.command = "NOOP";
    // One answer is over 256 KB, so 400 commands ask for some 100 MB, meant to be more than the
    // socket buffers on both sides take in.
    big.answer = std::string(256 * 1024, 'x') + "\r\n+OK\r\n";
    sim.Bus().SetFault(big);
    for (int i = 0; i < 400 && c.TrySend("NOOP\r\n"); ++i)
        ;
    const auto stuck = std::chrono::steady_clock::now();
    EXPECT_TRUE(WaitUntil([&] { return sim.ClientCount() == 0; }, kIdle + kSlack));
    // The daemon may have been stuck for a while before the sending loop ended, so less than kIdle
    // can remain; half of it still shows that the close was not immediate.
    EXPECT_GE(std::chrono::steady_clock::now() - stuck, kIdle / 2);
}

TEST(StandInLimits, QueuesAreBoundedInEventsAndInBytes)
{
    const auto event = [](size_t size) { return MakeEvent(10, 50, 1, std::vector<uint8_t>(size, 1)); };
    // The limits are built from the measured cost of an event, so the cases stay right if the
    // bookkeeping size per event changes.
    const size_t big = event(487).QueuedBytes();
    const size_t small = event(8).QueuedBytes();
    struct Case { size_t events, bytes; std::vector<size_t> sizes; size_t kept; };
    const Case cases[] = {
        {10, 1 << 20, std::vector<size_t>(50, 8), 10},
        {65536, 20 * big, std::vector<size_t>(100, 487), 20},
        // A large event that no longer fits leaves room for a small one that does.
        {65536, 3 * big + small, {487, 487, 487, 487, 8, 8}, 4},
        {65536, 3 * big + small, {8, 487, 487, 487, 487}, 4},
    };
    for (const auto& c : cases) {
        SimBus::Limits limits;
        limits.queueEvents = c.events;
        limits.queueBytes = c.bytes;
        SimBus bus(limits);
        const int client = bus.Attach();
        for (size_t size : c.sizes)
            bus.Inject(event(size));
        // At a full queue the newcomer is dropped and the older events stay. With room for three
        // large and one small, the third case keeps 487, 487, 487 and the first 8; the fourth 487
        // and the second 8 are lost.
        EXPECT_EQ(bus.Pending(client), c.kept) << c.events << "/" << c.bytes;
        // What is taken makes room again.
        bus.Take(client, 1);
        // The event taken was the oldest, with the size of sizes.front(), so one of the same size
        // fits exactly into the freed room.
        bus.Inject(event(c.sizes.front()));
        EXPECT_EQ(bus.Pending(client), c.kept) << c.events << "/" << c.bytes;
    }
}

TEST(StandInLimits, SendRecordKeepsOnlyTheLatest)
{
    SimBus::Limits limits;
    limits.sentRecord = 3;
    SimBus bus(limits);
    int heard = 0;
    bus.AddSendListener([&](const SentEvent&) { ++heard; });
    const int client = bus.Attach();
    for (uint32_t i = 0; i < 10; ++i) {
        SimEvent e;
        e.timestamp = i;
        bus.Send(client, e);
    }
    const auto sent = bus.Sent();
    ASSERT_EQ(sent.size(), 3u);
    // Ten events numbered 0 to 9 with room for three leave 7, 8 and 9, oldest first.
    EXPECT_EQ(sent[0].event.timestamp, 7u);
    EXPECT_EQ(sent[2].event.timestamp, 9u);
    EXPECT_EQ(heard, 10);
    // The wait counts events sent, not events kept: it is met at ten although the record holds
    // three. ClearSent sets that count back as well.
    EXPECT_TRUE(bus.WaitForSent(10, std::chrono::milliseconds(0)));
    bus.ClearSent();
    EXPECT_FALSE(bus.WaitForSent(1, std::chrono::milliseconds(0)));

    // A record size of 0 keeps no events, but sends are still counted, so waiting for one works.
    limits.sentRecord = 0;
    SimBus none(limits);
    none.Send(none.Attach(), SimEvent{});
    EXPECT_TRUE(none.Sent().empty());
    EXPECT_TRUE(none.WaitForSent(1, std::chrono::milliseconds(0)));
}

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "SimDaemon.h"
#include "net/vscp/VscpTcpIf.h"

using namespace sonvia;
using sonvia::test::kPassword;
using sonvia::test::kUser;
using sonvia::test::SimDaemon;

namespace {

// The bounds follow the client's response time-out.
const double kTimeout = std::chrono::duration<double>(kVscpResponseTimeout).count();

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

SimEvent Heartbeat(uint8_t nickname)
{
    SimEvent e;
    e.vscpClass = 20;
    e.vscpType = 9;
    e.guid[15] = nickname;
    e.data = {32, 2, 0};
    return e;
}

} // namespace

// These wait out a response time-out, so they run with the fault table.

// A NOOP answered after its time-out must not answer the next command: the next CDTA
// would read the stale "+OK" as "no events" while events wait.
TEST(VscpTcpIfFaults, LateAnswerNeverAnswersTheNextCommand)
{
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started()) << daemon.Error();
    VscpTcpIf client;
    ASSERT_EQ(client.doCmdOpen(daemon.Host(), kUser, kPassword), kVscpOpened);
    daemon.Bus().Inject(Heartbeat(3));
    daemon.Bus().Inject(Heartbeat(4));

    SimFault late;
    late.kind = SimFaultKind::AnswerLate;
    late.command = "NOOP";
    late.delayMs = static_cast<int>((kTimeout + 0.6) * 1000);
    late.times = 1;
    daemon.Bus().SetFault(late);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.doCmdNoop(), kVscpFailed);
    // One deadline per command: the time-out, not the time-out plus a read time-out.
    EXPECT_GE(SecondsSince(start), kTimeout - 0.05);
    EXPECT_LT(SecondsSince(start), kTimeout + 0.6);

    // The connection was given up, so nothing stale can be read: the owner learns that it
    // has no connection instead of "no events".
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.doCmdDataAvailable(), 0);
    EXPECT_EQ(client.doCmdNoop(), kVscpNoConnection);
    EXPECT_LT(SecondsSince(start), kTimeout / 4);

    // A new connection counts what waits for it.
    VscpTcpIf again;
    ASSERT_EQ(again.doCmdOpen(daemon.Host(), kUser, kPassword), kVscpOpened);
    daemon.Bus().Inject(Heartbeat(5));
    EXPECT_EQ(again.doCmdDataAvailable(), 1);
    EXPECT_EQ(again.doCmdClose(), kVscpOk);
}

// A daemon that streams without ending its answer fails the command as a broken
// connection once the answer passes the limit, long before the time-out.
TEST(VscpTcpIfFaults, EndlessAnswerFailsAtTheLimit)
{
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started()) << daemon.Error();
    VscpTcpIf client;
    ASSERT_EQ(client.doCmdOpen(daemon.Host(), kUser, kPassword), kVscpOpened);

    std::string lines;
    const std::string line = "1,2,FF:FF:FF:FF:FF:FF:FF:FE:00:00:00:00:00:00:00:00,can0 interface\r\n";
    while (lines.size() <= kVscpMaxAnswerBytes)
        lines += line;
    SimFault flood;
    flood.kind = SimFaultKind::RawAnswer;
    flood.command = "INTERFACE";
    flood.answer = lines + "+OK\r\n";
    flood.times = 1;
    daemon.Bus().SetFault(flood);

    wxArrayString list;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.doCmdInterfaceList(list), kVscpFailed);
    EXPECT_LT(SecondsSince(start), kTimeout - 0.1);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(client.doCmdNoop(), kVscpNoConnection);

    // Just below the limit the same list is an answer.
    VscpTcpIf again;
    ASSERT_EQ(again.doCmdOpen(daemon.Host(), kUser, kPassword), kVscpOpened);
    flood.answer = lines.substr(0, (kVscpMaxAnswerBytes / line.size() - 1) * line.size()) + "+OK\r\n";
    daemon.Bus().SetFault(flood);
    wxArrayString full;
    EXPECT_EQ(again.doCmdInterfaceList(full), kVscpOk);
    EXPECT_EQ(full.size(), kVscpMaxAnswerBytes / line.size() - 1);
    EXPECT_EQ(again.doCmdNoop(), kVscpOk);
}

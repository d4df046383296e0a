/*
 * Runs the VSCP client against simulated daemons that stay silent, answer late, answer without
 * "+OK" or drop the connection, and checks both the result and the time the command took. A table
 * row holds the fault, the command and the expected outcome, and the same row receives what was
 * measured. One thread per row opens a client, runs the command and, where the connection should
 * be gone, a fixed series of follow-up commands. The checks start after all threads are joined, so
 * the rows need no lock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "net/vscp/OwnedEvent.h"
#include "ClientWaits.h"
#include "SimDaemon.h"
#include "net/vscp/VscpTcpIf.h"

using namespace sonvia;
using sonvia::test::kPassword;
using sonvia::test::kUser;
using sonvia::test::SimDaemon;

namespace {

SimFault Fault(SimFaultKind kind, const char* command, int delayMs = 0)
{
    SimFault f;
    f.kind = kind;
    f.command = command;
    f.delayMs = delayMs;
    return f;
}

// The event itself is dropped, since the fault cases look at the result code alone.
int Receive(VscpTcpIf& c)
{
    OwnedEvent e;
    return c.doCmdReceive(&e);
}

using namespace sonvia::test;

// The bounds are widened on both sides: kEarly allows for a wait that ends a little early, kSlack
// for a busy machine.
constexpr double kSilentMin = kSilentWaitMin - kEarly;
constexpr double kSilentMax = kSilentWaitMax + kSlack;
// An answer this late comes after any wait for it has ended.
constexpr int kBeyondTheWaitMs = static_cast<int>((kSilentWaitMin + 0.5) * 1000);
// Half the response time-out, in milliseconds, so the answer arrives while the client is still
// waiting for it.
constexpr int kWithinTheWaitMs = static_cast<int>(kResponseTimeout / 2 * 1000);

// The table fills the leading members by position, so a new member in between shifts the values of
// the rows. The members after prepare are written by the row's own thread.
struct FaultCase {
    const char* name;
    SimFault fault;
    // The command under test; a greeting fault makes the open itself the command.
    std::function<long(VscpTcpIf&)> command;
    // Wide enough for doCmdOpen, whose result is a long; the rows convert the int results of the
    // other commands.
    long expected;
    double minSeconds;
    double maxSeconds;
    // After the command: a connection that was closed fails every further command at once.
    bool closedAfter = false;
    // After the command: the client gave the connection up, so every later command reports
    // no connection.
    bool abandonedAfter = false;
    // Runs before the client connects.
    std::function<void(SimBus&)> prepare = nullptr;

    // Filled by the run.
    long result = -1;
    bool lost = false;
    double seconds = 0;
    // Stays true in the rows that test the open itself, so the common check holds for them as
    // well.
    bool openedFirst = true;
    // The expected cdta is 0, so a follow-up series that did not run shows up as -1.
    int noop = -1, cdta = -1, close = -1, after = -1;
    double followSeconds = 0;
};

} // namespace

// Every fault of the daemon ends in the client's defined result within the response
// time-out, never a hang. The cases run side by side, each with its own daemon, so the
// whole table takes one time-out.
TEST(VscpTcpIfFaults, EachFaultEndsInItsResultWithinTheTimeOut)
{
    // Fills the command member of the open rows; the thread calls doCmdOpen itself there and does
    // not use it.
    const auto open = [](VscpTcpIf&) { return 0L; };
    // The table is complete before a thread starts and does not grow later, which keeps the
    // references held by the threads valid. The INTERFACE LIST row turns its result into -2 if a
    // failed command left lines in the list.
    std::vector<FaultCase> cases = {
        {"greeting silent", Fault(SimFaultKind::StaySilent, "GREETING"), open, 0, kOpenPause + kSilentMin,
         kOpenPause + kSilentMax},
        {"greeting without +OK", [] { SimFault f = Fault(SimFaultKind::RawAnswer, "GREETING"); f.answer = "Hello\r\n"; return f; }(),
         open, 0, kOpenPause + kSilentMin, kOpenPause + kSilentMax},
        {"greeting closed", Fault(SimFaultKind::CloseConnection, "GREETING"), open, 0, kOpenPause,
         kOpenPause + kSlack},
        {"login silent", Fault(SimFaultKind::StaySilent, "PASS"), open, 0, kOpenPause + kSilentMin,
         kOpenPause + kSilentMax},
        {"NOOP silent", Fault(SimFaultKind::StaySilent, "NOOP"), [](VscpTcpIf& c) { return long{c.doCmdNoop()}; },
         kVscpFailed, kSilentMin, kSilentMax, false, true},
        {"SEND silent", Fault(SimFaultKind::StaySilent, "SEND"),
         [](VscpTcpIf& c) { VscpEvent e; return long{c.doCmdSend(e)}; }, kVscpFailed, kSilentMin, kSilentMax, false, true},
        {"RETR silent", Fault(SimFaultKind::StaySilent, "RETR"), [](VscpTcpIf& c) { return long{Receive(c)}; },
         kVscpFailed, kSilentMin, kSilentMax, false, true},
        {"CDTA silent", Fault(SimFaultKind::StaySilent, "CDTA"),
         [](VscpTcpIf& c) { return long{c.doCmdDataAvailable()}; }, 0, kSilentMin, kSilentMax, false, true},
        {"SFLT silent", Fault(SimFaultKind::StaySilent, "SFLT"),
         [](VscpTcpIf& c) { VscpEventFilter f; return long{c.doCmdFilter(f)}; }, kVscpFailed, kSilentMin, kSilentMax, false, true},
        {"QUIT silent", Fault(SimFaultKind::StaySilent, "QUIT"), [](VscpTcpIf& c) { return long{c.doCmdClose()}; },
         kVscpFailed, kSilentMin, kSilentMax},
        {"NOOP late within the time-out", Fault(SimFaultKind::AnswerLate, "NOOP", kWithinTheWaitMs),
         [](VscpTcpIf& c) { return long{c.doCmdNoop()}; }, kVscpOk, kWithinTheWaitMs / 1000.0 - kEarly,
         kWithinTheWaitMs / 1000.0 + kSlack},
        {"NOOP late beyond the time-out", Fault(SimFaultKind::AnswerLate, "NOOP", kBeyondTheWaitMs),
         [](VscpTcpIf& c) { return long{c.doCmdNoop()}; }, kVscpFailed, kSilentMin, kSilentMax, false, true},
        {"RETR closed mid-answer", Fault(SimFaultKind::CloseConnection, "RETR"),
         [](VscpTcpIf& c) { return long{Receive(c)}; }, kVscpFailed, 0, kSlack, true, false,
         [](SimBus& bus) { SimEvent e; e.vscpClass = 20; e.vscpType = 9; e.data = {1, 2, 3}; bus.Inject(e); }},
        {"CDTA closed mid-answer", Fault(SimFaultKind::CloseConnection, "CDTA"),
         [](VscpTcpIf& c) { return long{c.doCmdDataAvailable()}; }, 0, 0, kSlack, true},
        {"NOOP closed", Fault(SimFaultKind::CloseConnection, "NOOP"), [](VscpTcpIf& c) { return long{c.doCmdNoop()}; },
         kVscpFailed, 0, kSlack, true},
        {"INTERFACE LIST closed mid-answer", Fault(SimFaultKind::CloseConnection, "INTERFACE"),
         [](VscpTcpIf& c) { wxArrayString l; const int r = c.doCmdInterfaceList(l); return long{l.empty() ? r : -2}; },
         kVscpFailed, 0, kSlack, true},
    };

    // A fault is set on a whole bus, so rows sharing a daemon would disturb each other. The
    // daemons are started before the first thread because a failed ASSERT returns from the test,
    // and destroying a joinable std::thread ends the program.
    std::vector<std::unique_ptr<SimDaemon>> daemons;
    for (size_t i = 0; i < cases.size(); ++i) {
        daemons.push_back(std::make_unique<SimDaemon>());
        ASSERT_TRUE(daemons.back()->Started()) << daemons.back()->Error();
    }

    std::vector<std::thread> threads;
    for (size_t i = 0; i < cases.size(); ++i) {
        // Both references are bound while the loop runs, so the thread does not depend on i
        // afterwards.
        threads.emplace_back([&c = cases[i], &d = *daemons[i]] {
            const bool duringOpen = c.fault.command == "GREETING" || c.fault.command == "PASS";
            if (c.prepare)
                c.prepare(d.Bus());
            VscpTcpIf client;
            if (duringOpen) {
                // Greeting and log-in happen inside doCmdOpen, so here the fault has to be in
                // place before it, and the measured time includes the pause of the open.
                d.Bus().SetFault(c.fault);
                const auto start = std::chrono::steady_clock::now();
                c.result = client.doCmdOpen(d.Host(), kUser, kPassword);
                c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                return;
            }
            // The log-in runs undisturbed; the fault and the clock come after it, so the bounds
            // cover the command alone.
            c.openedFirst = client.doCmdOpen(d.Host(), kUser, kPassword) == kVscpOpened;
            d.Bus().SetFault(c.fault);
            const auto start = std::chrono::steady_clock::now();
            c.result = c.command(client);
            c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Read before the follow-up commands, because doCmdClose ends the lost state.
            c.lost = client.ConnectionLost();
            if (!c.closedAfter && !c.abandonedAfter)
                return;
            const auto follow = std::chrono::steady_clock::now();
            c.noop = client.doCmdNoop();
            c.cdta = client.doCmdDataAvailable();
            c.close = client.doCmdClose();
            c.after = client.doCmdNoop();
            c.followSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - follow).count();
        });
    }
    for (auto& t : threads)
        t.join();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.openedFirst);
        EXPECT_EQ(c.result, c.expected);
        EXPECT_GE(c.seconds, c.minSeconds);
        EXPECT_LE(c.seconds, c.maxSeconds);
        // A closed or abandoned connection is lost; the owner's own close is not.
        if (c.fault.command != "GREETING" && c.fault.command != "PASS") {
            // For example, "QUIT silent" fails with kVscpFailed and still must not count as lost,
            // as both its flags are false.
            EXPECT_EQ(c.lost, c.closedAfter || c.abandonedAfter);
        }
        // After a close by the daemon the first NOOP still reports kVscpFailed; kVscpNoConnection
        // comes only once doCmdClose has run.
        if (c.closedAfter) {
            EXPECT_EQ(c.noop, kVscpFailed);
            EXPECT_EQ(c.cdta, 0);
            EXPECT_EQ(c.close, kVscpFailed);
            EXPECT_EQ(c.after, kVscpNoConnection);
            EXPECT_LT(c.followSeconds, kSlack);
        }
        // Here the client has already dropped the connection itself, so the first NOOP reports
        // kVscpNoConnection and doCmdClose finds nothing to close.
        if (c.abandonedAfter) {
            EXPECT_EQ(c.noop, kVscpNoConnection);
            EXPECT_EQ(c.cdta, 0);
            EXPECT_EQ(c.close, kVscpFailed);
            EXPECT_EQ(c.after, kVscpNoConnection);
            EXPECT_LT(c.followSeconds, kSlack);
        }
    }
}

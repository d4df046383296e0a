/*
 * Checks the lines the VSCP client writes to a simulated daemon, how it reads the answers, and how
 * it opens, loses and regains a connection. One group of tests shares a daemon and two logged-in
 * clients; the others build their own. In the shared group, the set-up clears faults, sent events
 * and queues and marks the daemon's line log, then a test injects events or a prepared answer,
 * runs client commands and compares results and logged lines. A test that narrows a shared
 * client's filter has to open it again, since the set-up does not.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include <wx/log.h>

#include "net/vscp/OwnedEvent.h"
#include "ClientWaits.h"
#include "SimDaemon.h"
#include "net/vscp/VscpTcpIf.h"

using namespace sonvia;
using sonvia::test::kPassword;
using sonvia::test::kUser;
using sonvia::test::SimDaemon;

namespace {

// Starts all jobs before it waits for the first, so the whole takes about as long as the slowest
// job. Jobs may write to the caller's locals by reference, because the call returns only after the
// last one has ended.
void RunTogether(const std::vector<std::function<void()>>& jobs)
{
    std::vector<std::thread> threads;
    for (const auto& job : jobs)
        threads.emplace_back(job);
    for (auto& t : threads)
        t.join();
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The fault is good for one command, so a test sets it again before the next prepared answer, and
// a later command of that name gets the daemon's normal answer.
SimFault Raw(const std::string& command, const std::string& answer)
{
    SimFault f;
    f.kind = SimFaultKind::RawAnswer;
    f.command = command;
    f.answer = answer;
    f.times = 1;
    return f;
}

// The nickname goes into GUID byte 15, the last one; fields not passed in keep the defaults of
// SimEvent.
SimEvent MakeEvent(uint16_t vscpClass, uint16_t vscpType, uint8_t nickname, std::vector<uint8_t> data)
{
    SimEvent e;
    e.vscpClass = vscpClass;
    e.vscpType = vscpType;
    e.guid[15] = nickname;
    e.data = std::move(data);
    return e;
}

} // namespace

// Two clients logged in to one daemon for the whole suite: an open costs a second.
class DaemonSession : public ::testing::Test {
protected:
    // Opens both clients side by side, so the suite pays for the log-in pauses once. A failure is
    // only noted in opened here; SetUp turns it into a failed test.
    static void SetUpTestSuite()
    {
        daemon = new SimDaemon;
        a = new VscpTcpIf;
        b = new VscpTcpIf;
        long openedA = 0, openedB = 0;
        RunTogether({[&] { openedA = a->doCmdOpen(daemon->Host(), kUser, kPassword); },
                     [&] { openedB = b->doCmdOpen(daemon->Host(), kUser, kPassword); }});
        opened = openedA == kVscpOpened && openedB == kVscpOpened;
    }
    // The clients close and go first, so their QUIT still finds a running daemon.
    static void TearDownTestSuite()
    {
        a->doCmdClose();
        b->doCmdClose();
        delete a;
        delete b;
        delete daemon;
    }
    // Gives a test a clean bus on the shared connections. A failed ASSERT here keeps the test body
    // from running, so the tests can use both clients without checking them.
    void SetUp() override
    {
        ASSERT_TRUE(daemon->Started()) << daemon->Error();
        ASSERT_TRUE(opened);
        // A fault that an earlier test set but did not use up would otherwise hit a command of
        // this one.
        daemon->Bus().ClearFaults();
        daemon->Bus().ClearSent();
        daemon->Bus().ClearQueues();
        // The line log is not cleared but grows over the suite, so the tests count from this mark.
        mark = daemon->LineCount();
    }
    // Covers the lines of both clients since SetUp, in the order the daemon logged them.
    std::vector<std::string> Lines() const { return daemon->LinesSince(mark); }

    // Static because googletest builds a new fixture object for each test, while the daemon and
    // the clients have to outlive them; mark belongs to the single test.
    static inline SimDaemon* daemon = nullptr;
    static inline VscpTcpIf* a = nullptr;
    static inline VscpTcpIf* b = nullptr;
    static inline bool opened = false;
    size_t mark = 0;
};

// The line carries head, class, type, obid, timestamp, GUID and then the data bytes. An all-zero
// GUID is written as "-", and without data the line still ends in the comma after the GUID.
TEST_F(DaemonSession, SendWritesTheEventLine)
{
    uint8_t heartbeat[] = {0, 255, 255};
    uint8_t write[] = {1, 2};
    // The third case uses numbers above 2147483647 for obid and timestamp, so a signed 32-bit
    // conversion anywhere on the way would show.
    struct Case { uint16_t head, cls, type; uint32_t obid, stamp; int guid15; uint8_t* data; uint16_t size; const char* line; };
    const Case cases[] = {
        {96, 20, 9, 0, 0, 0, heartbeat, 3, "SEND 96,20,9,0,0,-,0,255,255\r\n"},
        {96, 20, 9, 0, 0, 0, nullptr, 0, "SEND 96,20,9,0,0,-,\r\n"},
        {0, 0, 38, 4294967295u, 4000000000u, 3, write, 2,
         "SEND 0,0,38,4294967295,4000000000,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:03,1,2\r\n"},
    };
    for (const auto& c : cases) {
        VscpEvent e;
        e.head = c.head;
        e.vscp_class = c.cls;
        e.vscp_type = c.type;
        e.obid = c.obid;
        e.timestamp = c.stamp;
        e.GUID[15] = static_cast<uint8_t>(c.guid15);
        e.pdata = c.data;
        e.sizeData = c.size;
        // Each case takes its own mark, because Lines() would also return the lines of the cases
        // before it.
        const size_t before = daemon->LineCount();
        EXPECT_EQ(a->doCmdSend(e), kVscpOk);
        EXPECT_EQ(daemon->LinesSince(before), std::vector<std::string>{c.line});
    }
    // The daemon read back what was sent.
    const auto sent = daemon->Bus().Sent();
    // Exactly the three events of this test, since SetUp cleared the sent list.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].event.data, (std::vector<uint8_t>{0, 255, 255}));
    EXPECT_EQ(sent[2].event.guid[15], 3);
    EXPECT_EQ(sent[2].event.timestamp, 4000000000u);
}

// The event claims two data bytes but no array was set. The client has to refuse it before it
// writes, so the daemon's log stays empty.
TEST_F(DaemonSession, SendWithoutDataArrayFailsUnsent)
{
    VscpEvent e;
    e.sizeData = 2;
    EXPECT_EQ(a->doCmdSend(e), kVscpFailed);
    EXPECT_TRUE(Lines().empty());
}

// The queues are empty at the start, so the counts 0 for the sender and 1 for the other client
// come from this one event.
TEST_F(DaemonSession, SendReachesOtherClientsAndTheBusButNeverTheSender)
{
    uint8_t data[] = {0, 255, 255};
    VscpEvent e;
    e.head = 96;
    e.vscp_class = 20;
    e.vscp_type = 9;
    e.pdata = data;
    e.sizeData = 3;
    ASSERT_EQ(a->doCmdSend(e), kVscpOk);
    const auto sent = daemon->Bus().Sent();
    ASSERT_EQ(sent.size(), 1u);

    EXPECT_EQ(a->doCmdDataAvailable(), 0);
    ASSERT_EQ(b->doCmdDataAvailable(), 1);
    OwnedEvent got;
    ASSERT_EQ(b->doCmdReceive(&got), kVscpOk);
    EXPECT_EQ(got.vscp_class, 20);
    EXPECT_EQ(got.vscp_type, 9);
    EXPECT_EQ(got.head, 96);
    // The sender left obid alone; the receiver sees the daemon's number for the sending client
    // there.
    EXPECT_EQ(got.obid, static_cast<uint32_t>(sent[0].client));
    EXPECT_EQ(got.Bytes(), (std::vector<uint8_t>{0, 255, 255}));
}

// Byte i is set to the value i, so the order on the line can be read off directly: 0F comes first
// and 00 last. The filter line goes out before the mask line.
TEST_F(DaemonSession, FilterLinesCarryTheGuidByteFifteenFirst)
{
    VscpEventFilter filter;
    filter.filter_priority = 0;
    filter.filter_class = 20;
    filter.filter_type = 9;
    filter.mask_priority = 0;
    filter.mask_class = 0xFFFF;
    // A zero mask means the field is not compared: the type 3 event below passes although
    // filter_type is 9. The class mask 0xFFFF compares all bits and appears as 65535.
    filter.mask_type = 0;
    for (int i = 0; i < 16; ++i)
        filter.filter_GUID[i] = static_cast<uint8_t>(i);
    ASSERT_EQ(b->doCmdFilter(filter), kVscpOk);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "SFLT 0,20,9,0F:0E:0D:0C:0B:0A:09:08:07:06:05:04:03:02:01:00\r\n",
                           "SMSK 0,65535,0,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00\r\n",
                       }));

    // The heartbeat channel's filter: class 20 of any type passes, class 10 does not.
    daemon->Bus().Inject(MakeEvent(10, 50, 7, {1}));
    // The data differs, but the class decides: 20 passes, while the class 10 event does not reach
    // b's queue.
    daemon->Bus().Inject(MakeEvent(20, 3, 7, {2}));
    ASSERT_EQ(b->doCmdDataAvailable(), 1);
    OwnedEvent got;
    ASSERT_EQ(b->doCmdReceive(&got), kVscpOk);
    EXPECT_EQ(got.vscp_class, 20);
    EXPECT_EQ(got.vscp_type, 3);
    EXPECT_EQ(got.GUID[15], 7);

    // b is shared by the suite, so a filter left behind here would hide events from later tests.
    VscpEventFilter open;
    ClearEventFilter(&open);
    EXPECT_EQ(b->doCmdFilter(open), kVscpOk);
    // a has the open filter all along and got both.
    EXPECT_EQ(a->doCmdDataAvailable(), 2);
    OwnedEvent x, y;
    EXPECT_EQ(a->doCmdReceive(&x), kVscpOk);
    EXPECT_EQ(a->doCmdReceive(&y), kVscpOk);
}

TEST_F(DaemonSession, FilterGuidReachesTheDaemonMirrored)
{
    // The client writes the filter GUID byte 15 first and the daemon reads it byte 0 first,
    // so filter byte i meets event GUID byte 15 - i. The workers filter on all-zero GUIDs,
    // which read alike either way.
    VscpEventFilter filter;
    // Byte 15 goes out first and is read as byte 0, so this asks for event byte 0 to be 0x21; the
    // 0xFF set in byte 0 below is compared with event byte 15.
    filter.filter_GUID[15] = 0x21;
    filter.mask_GUID[15] = 0xFF;
    filter.filter_GUID[0] = 0xFF;
    filter.mask_GUID[0] = 0xFF;
    ASSERT_EQ(b->doCmdFilter(filter), kVscpOk);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "SFLT 0,0,0,21:00:00:00:00:00:00:00:00:00:00:00:00:00:00:FF\r\n",
                           "SMSK 0,0,0,FF:00:00:00:00:00:00:00:00:00:00:00:00:00:00:FF\r\n",
                       }));

    // The data bytes 1, 2 and 3 tell the events apart. Only the second has 0x21 in byte 0 and 0xFF
    // in byte 15; the third carries the bytes just where the filter fields have them and is held
    // back.
    SimEvent other = MakeEvent(20, 9, 0x22, {1});
    other.guid[0] = 0xFF;
    SimEvent mirrored = MakeEvent(20, 9, 0xFF, {2});
    mirrored.guid[0] = 0x21;
    SimEvent same = MakeEvent(20, 9, 0x21, {3});
    same.guid[0] = 0xFF;
    for (const SimEvent& e : {other, mirrored, same})
        daemon->Bus().Inject(e);
    ASSERT_EQ(b->doCmdDataAvailable(), 1);
    OwnedEvent got;
    ASSERT_EQ(b->doCmdReceive(&got), kVscpOk);
    EXPECT_EQ(got.GUID[0], 0x21);
    EXPECT_EQ(got.Bytes(), std::vector<uint8_t>{2});

    // Opens the shared client's filter again for the tests that follow.
    VscpEventFilter open;
    EXPECT_EQ(b->doCmdFilter(open), kVscpOk);
}

// A filter takes two commands, SFLT and then SMSK, and doCmdFilter stops at the first refusal. The
// first half refuses SFLT, the second lets it pass and refuses SMSK.
TEST_F(DaemonSession, RefusedFilterSendsNoMask)
{
    SimFault fail;
    fail.kind = SimFaultKind::AnswerFail;
    fail.command = "SFLT";
    fail.times = 1;
    daemon->Bus().SetFault(fail);
    VscpEventFilter filter;
    EXPECT_EQ(a->doCmdFilter(filter), kVscpFailed);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 finds the text only at the start of the line.
    EXPECT_EQ(lines[0].rfind("SFLT ", 0), 0u);

    fail.command = "SMSK";
    daemon->Bus().SetFault(fail);
    EXPECT_EQ(a->doCmdFilter(filter), kVscpFailed);
    // Counted from SetUp: one SFLT from the first call, then SFLT and SMSK from the second.
    EXPECT_EQ(Lines().size(), 3u);
}

// Each field gets a value of its own, so two fields swapped while reading the line would not go
// unnoticed.
TEST_F(DaemonSession, ReceiveFetchesQueuedEvents)
{
    SimEvent e = MakeEvent(30, 25, 0x21, {9, 8, 7});
    e.head = 0xE0;
    e.obid = 77;
    e.timestamp = 123456789;
    e.guid[0] = 0xFF;
    daemon->Bus().Inject(e);
    std::vector<uint8_t> wide(600);
    for (size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<uint8_t>(i);
    daemon->Bus().Inject(MakeEvent(0, 40, 3, wide));

    ASSERT_EQ(a->doCmdDataAvailable(), 2);
    OwnedEvent got;
    ASSERT_EQ(a->doCmdReceive(&got), kVscpOk);
    EXPECT_EQ(got.head, 0xE0);
    EXPECT_EQ(got.vscp_class, 30);
    EXPECT_EQ(got.vscp_type, 25);
    EXPECT_EQ(got.obid, 77u);
    EXPECT_EQ(got.timestamp, 123456789u);
    EXPECT_EQ(got.GUID[0], 0xFF);
    EXPECT_EQ(got.GUID[15], 0x21);
    EXPECT_EQ(got.Bytes(), (std::vector<uint8_t>{9, 8, 7}));

    // An answer line with 600 values: the first 512 are kept.
    OwnedEvent longest;
    ASSERT_EQ(a->doCmdReceive(&longest), kVscpOk);
    ASSERT_EQ(longest.sizeData, 512);
    // The bytes repeat after 256, so index 300 holds 300 - 256 = 44.
    EXPECT_EQ(longest.pdata[300], 300 % 256);

    // Nothing queued: the daemon answers "-OK".
    OwnedEvent none;
    EXPECT_EQ(a->doCmdReceive(&none), kVscpFailed);
    EXPECT_EQ(none.pdata, nullptr);
    // On an open connection a null event is refused with kVscpFailed before anything is sent.
    EXPECT_EQ(a->doCmdReceive(nullptr), kVscpFailed);

    auto lines = Lines();
    // One CDTA and three RETR make the four lines; the call with the null event added none.
    EXPECT_EQ(lines.back(), "RETR\r\n");
    EXPECT_EQ(lines.size(), 4u); // no line for the missing event
}

// An answer that is no event must leave the caller's event as it was. The cases share client a, so
// they also show that the connection stays usable after an answer it could not read, even where
// the result is kVscpNoConnection.
TEST_F(DaemonSession, ReceiveRefusesAnswersThatAreNoEvent)
{
    struct Case { const char* answer; int result; };
    const Case cases[] = {
        {"1,2,3,4,5\r\n+OK - Success.\r\n", kVscpNoConnection}, // five fields: no GUID
        {"1,2,3,4,5,,6\r\n+OK\r\n", kVscpNoConnection},         // empty GUID
        {"\r\n+OK\r\n", kVscpFailed},                            // answer begins with CR
        {"-OK - No event(s) available\r\n", kVscpFailed},
    };
    for (const auto& c : cases) {
        daemon->Bus().SetFault(Raw("RETR", c.answer));
        OwnedEvent e;
        // A marker value: if a failed receive touched the event, the 5 would be gone.
        e.sizeData = 5;
        EXPECT_EQ(a->doCmdReceive(&e), c.result) << c.answer;
        EXPECT_EQ(e.sizeData, 5) << c.answer;
        EXPECT_EQ(e.pdata, nullptr) << c.answer;
    }

    // A GUID with too few groups sets those it has and keeps the rest.
    daemon->Bus().SetFault(Raw("RETR", "0,20,9,0,0,01:02,5\r\n+OK\r\n"));
    OwnedEvent few;
    // Filling the GUID with 0xAA shows which bytes the two groups "01:02" set: bytes 0 and 1
    // change, bytes 2 to 15 keep the filler.
    std::memset(few.GUID, 0xAA, 16);
    ASSERT_EQ(a->doCmdReceive(&few), kVscpOk);
    EXPECT_EQ(few.GUID[0], 1);
    EXPECT_EQ(few.GUID[1], 2);
    EXPECT_EQ(few.GUID[2], 0xAA);
    EXPECT_EQ(few.GUID[15], 0xAA);
    EXPECT_EQ(few.Bytes(), std::vector<uint8_t>{5});

    // A newer daemon's line with a date-time field after obid reads as the same event.
    daemon->Bus().SetFault(Raw("RETR", "96,20,9,7,2026-12-17T00:15:02Z,1234,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:05,"
                                       "1,66,0\r\n+OK\r\n"));
    OwnedEvent dated;
    ASSERT_EQ(a->doCmdReceive(&dated), kVscpOk);
    // The date-time after obid 7 is skipped, so 1234 is the timestamp and the GUID and data that
    // follow keep their places.
    EXPECT_EQ(dated.timestamp, 1234u);
    EXPECT_EQ(dated.GUID[15], 5);
    EXPECT_EQ(dated.Bytes(), (std::vector<uint8_t>{1, 66, 0}));

    // Too many groups: the first sixteen count.
    daemon->Bus().SetFault(Raw("RETR", "0,20,9,0,0,1:2:3:4:5:6:7:8:9:A:B:C:D:E:F:10:11:12\r\n+OK\r\n"));
    OwnedEvent many;
    ASSERT_EQ(a->doCmdReceive(&many), kVscpOk);
    // The groups are hexadecimal: 1 to F fill bytes 0 to 14, "10" fills byte 15 with 0x10, and
    // "11" and "12" are dropped. The line ends after the GUID, which is allowed and gives an event
    // without data.
    EXPECT_EQ(many.GUID[15], 0x10);
    EXPECT_EQ(many.sizeData, 0);
}

// The number has to open the answer: an empty line before it or the form "0x3" gives 0, while a
// blank after it does no harm. The count has 16 bits, so 65539 comes out as 65539 - 65536 = 3. A
// result of 0 can therefore mean no events, a refusal or an unreadable answer.
TEST_F(DaemonSession, DataAvailableReadsOnlyAPlainNumber)
{
    struct Case { const char* answer; uint16_t count; };
    const Case cases[] = {
        {"3\r\n+OK\r\n", 3},  {"-OK\r\n", 0},      {"\r\n3\r\n+OK\r\n", 0}, {"3 \r\n+OK\r\n", 3},
        {"0x3\r\n+OK\r\n", 0}, {"65539\r\n+OK\r\n", 3}, {"+OK\r\n", 0},
    };
    for (const auto& c : cases) {
        daemon->Bus().SetFault(Raw("CDTA", c.answer));
        EXPECT_EQ(a->doCmdDataAvailable(), c.count) << c.answer;
    }
    EXPECT_EQ(Lines().back(), "CDTA\r\n");
}

// A "+OK" decides even when a "-OK" line stands before it.
TEST_F(DaemonSession, AnswerWithBothOutcomesCountsAsSuccess)
{
    daemon->Bus().SetFault(Raw("NOOP", "-OK - no\r\n+OK - yes\r\n"));
    EXPECT_EQ(a->doCmdNoop(), kVscpOk);
    SimFault fail;
    fail.kind = SimFaultKind::AnswerFail;
    fail.command = "NOOP";
    fail.times = 1;
    daemon->Bus().SetFault(fail);
    EXPECT_EQ(a->doCmdNoop(), kVscpFailed);
    EXPECT_EQ(a->doCmdNoop(), kVscpOk);
    // One line per call: the refused NOOP was not repeated by the client.
    EXPECT_EQ(Lines(), (std::vector<std::string>(3, "NOOP\r\n")));
}

// The client adds to the caller's list instead of replacing it, and the closing "+OK" line is not
// an entry.
TEST_F(DaemonSession, InterfaceListAppendsTheDaemonLines)
{
    wxArrayString list;
    list.Add("kept");
    ASSERT_EQ(a->doCmdInterfaceList(list), kVscpOk);
    EXPECT_EQ(Lines(), std::vector<std::string>{"INTERFACE LIST\r\n"});
    ASSERT_EQ(list.size(), 4u); // the bus and the two clients
    EXPECT_EQ(list[0], "kept");
    EXPECT_EQ(list[1], "0,2,FF:FF:FF:FF:FF:FF:FF:FE:00:00:00:00:00:00:00:00,SimBus | Simulated CAN bus");
    for (const auto& line : list)
        EXPECT_FALSE(line.Contains("+OK"));

    daemon->Bus().SetFault(Raw("INTERFACE", "1,2,x,can0 a\r\n\r\n2,4,y,tcp b\r\n+OK\r\n"));
    wxArrayString raw;
    ASSERT_EQ(a->doCmdInterfaceList(raw), kVscpOk);
    // Three lines come before the "+OK", but the empty one in the middle is left out.
    ASSERT_EQ(raw.size(), 2u);
    EXPECT_EQ(raw[0], "1,2,x,can0 a");
    EXPECT_EQ(raw[1], "2,4,y,tcp b");

    // A line arrives before the "-OK", yet nothing of a refused answer may reach the list.
    daemon->Bus().SetFault(Raw("INTERFACE", "1,2,x,can0\r\n-OK\r\n"));
    wxArrayString failed;
    EXPECT_EQ(a->doCmdInterfaceList(failed), kVscpFailed);
    EXPECT_TRUE(failed.empty());
}

// No daemon is needed, as a client that was never opened answers by itself. The missing connection
// is checked before the argument: a null event gives kVscpNoConnection here but kVscpFailed on an
// open connection. doCmdDataAvailable and doCmdClose have no such code and return 0 and
// kVscpFailed.
TEST(VscpTcpIfFresh, EveryCommandWithoutSocketReturnsNoConnection)
{
    VscpTcpIf client;
    VscpEvent e;
    VscpEventFilter filter;
    wxArrayString list;
    EXPECT_EQ(client.doCmdNoop(), kVscpNoConnection);
    EXPECT_EQ(client.doCmdSend(e), kVscpNoConnection);
    EXPECT_EQ(client.doCmdReceive(&e), kVscpNoConnection);
    EXPECT_EQ(client.doCmdReceive(nullptr), kVscpNoConnection);
    EXPECT_EQ(client.doCmdFilter(filter), kVscpNoConnection);
    EXPECT_EQ(client.doCmdInterfaceList(list), kVscpNoConnection);
    EXPECT_EQ(client.doCmdDataAvailable(), 0);
    EXPECT_EQ(client.doCmdClose(), kVscpFailed);
    EXPECT_FALSE(client.checkReturnValue());
}

TEST(VscpTcpIfOpen, LogsInWithTrimmedCredentialsAndClosesWithQuit)
{
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started()) << daemon.Error();
    VscpTcpIf client;
    const auto start = std::chrono::steady_clock::now();
    // Blanks surround the address, the port, the user name and the password, and the tab after the
    // user name has to go as well.
    ASSERT_EQ(client.doCmdOpen(" 127.0.0.1 : " + daemon.Host().AfterFirst(':') + " ", " admin\t", " secret "),
              kVscpOpened);
    EXPECT_EQ(client.LastOpenFailure(), sonvia::OpenFailure::None);
    // A successful open pauses twice; one that fails at the greeting or the connect ends after the
    // first pause.
    EXPECT_GE(SecondsSince(start), 2 * sonvia::test::kOpenPause);
    // The stand-in masks the password in its log but keeps the blanks around it.
    EXPECT_EQ(daemon.LinesSince(0), (std::vector<std::string>{"USER admin\r\n", "PASS ********\r\n"}));

    EXPECT_EQ(client.doCmdClose(), kVscpOk);
    // Skips the USER and PASS lines. A second close then finds no connection and fails.
    EXPECT_EQ(daemon.LinesSince(2), std::vector<std::string>{"QUIT\r\n"});
    EXPECT_EQ(client.doCmdClose(), kVscpFailed);
    EXPECT_EQ(client.doCmdNoop(), kVscpNoConnection);
}

// A connection the daemon closed is lost; Reconnect logs in again as before and sets the
// same filter; with the daemon gone it fails and the connection stays lost.
TEST(VscpTcpIfOpen, ReconnectAfterTheDaemonClosedTheConnection)
{
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started()) << daemon.Error();
    VscpTcpIf client;
    ASSERT_EQ(client.doCmdOpen(daemon.Host(), kUser, kPassword), kVscpOpened);
    VscpEventFilter filter;
    filter.mask_class = 0xFFFF;
    filter.filter_type = 37;
    filter.mask_type = 0xFFFF;
    ASSERT_EQ(client.doCmdFilter(filter), kVscpOk);
    // Four lines: USER, PASS, SFLT and SMSK. Reconnect has to repeat them in this order.
    const std::vector<std::string> login = daemon.LinesSince(0);
    ASSERT_EQ(login.size(), 4u);
    EXPECT_FALSE(client.ConnectionLost());

    // Picks the connection by the start of its filter line: priority 0, class 0, type 37.
    ASSERT_TRUE(daemon.CloseClientWithFilter("SFLT 0,0,37,"));
    // The client notices the loss with its next command. The 0 alone looks like an empty queue, so
    // an owner has to ask ConnectionLost to tell the two apart.
    EXPECT_EQ(client.doCmdDataAvailable(), 0);
    EXPECT_TRUE(client.ConnectionLost());
    const size_t mark = daemon.LineCount();
    EXPECT_TRUE(client.Reconnect());
    EXPECT_FALSE(client.ConnectionLost());
    std::vector<std::string> again = login;
    // Reconnect ends with a NOOP, sent after the filter is set again.
    again.push_back("NOOP\r\n");
    EXPECT_EQ(daemon.LinesSince(mark), again);
    EXPECT_EQ(client.doCmdNoop(), kVscpOk);

    daemon.Stop();
    // The first command after the break reports kVscpFailed and marks the connection lost. The
    // failed Reconnect must not clear that mark, or the owner would stop trying.
    EXPECT_EQ(client.doCmdNoop(), kVscpFailed);
    EXPECT_TRUE(client.ConnectionLost());
    EXPECT_FALSE(client.Reconnect());
    EXPECT_TRUE(client.ConnectionLost());
    // Closed by its owner, a connection is not lost.
    client.doCmdClose();
    EXPECT_FALSE(client.ConnectionLost());
}

// A log-in the daemon answers with "-OK" is refused; one it does not answer is not.
TEST(VscpTcpIfOpen, RefusedLoginsFail)
{
    SimDaemon daemon;
    SimDaemon refusing;
    SimDaemon silent;
    ASSERT_TRUE(daemon.Started() && refusing.Started() && silent.Started());
    SimFault refuse;
    refuse.kind = SimFaultKind::RefuseLogin;
    refusing.Bus().SetFault(refuse);
    SimFault quiet;
    quiet.kind = SimFaultKind::StaySilent;
    // The greeting and USER are still answered, so the open gets as far as the password and then
    // waits in vain.
    quiet.command = "PASS";
    silent.Bus().SetFault(quiet);

    using sonvia::OpenFailure;
    // The last two members are filled by the job; result starts at -1 so that a job that did not
    // run differs from the expected 0.
    struct Case {
        SimDaemon* daemon;
        const char* user;
        const char* password;
        OpenFailure failure;
        long result = -1;
        OpenFailure found = OpenFailure::None;
    };
    // Wrong password, unknown user, empty credentials and a daemon that refuses all count as
    // refused; silence counts as no answer.
    Case cases[] = {
        {&daemon, kUser, "wrong", OpenFailure::LoginRefused},   {&daemon, "nobody", kPassword, OpenFailure::LoginRefused},
        {&daemon, "", "", OpenFailure::LoginRefused},           {&refusing, kUser, kPassword, OpenFailure::LoginRefused},
        {&silent, kUser, kPassword, OpenFailure::NoAnswer},
    };
    std::vector<std::function<void()>> jobs;
    for (auto& c : cases)
        jobs.push_back([&c] {
            VscpTcpIf client;
            c.result = client.doCmdOpen(c.daemon->Host(), c.user, c.password);
            c.found = client.LastOpenFailure();
        });
    // Run side by side because the silent daemon costs a full response time-out.
    RunTogether(jobs);
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, 0) << c.user << "/" << c.password;
        EXPECT_EQ(c.found, c.failure) << c.user << "/" << c.password;
    }
}

TEST(VscpTcpIfOpen, UnusableHostsFailAndLeaveADeadSocket)
{
    // A bound port that does not listen refuses connections.
    const int blocker = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is 0 here, so the system picks a free one, and getsockname then reads which one it
    // was.
    ASSERT_EQ(::bind(blocker, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(blocker, reinterpret_cast<sockaddr*>(&address), &length);
    const wxString refused = wxString::Format("127.0.0.1:%u", static_cast<unsigned>(ntohs(address.sin_port)));

    struct Case {
        wxString host;
        long result = -1;
        double seconds = 0;
        int noop = -1, cdta = -1, close = -1, after = -1;
        sonvia::OpenFailure failure = sonvia::OpenFailure::None;
    };
    // An empty host, no port, an empty port, an unknown service name and a port nobody listens on.
    Case cases[] = {{""}, {"127.0.0.1"}, {"127.0.0.1:"}, {"127.0.0.1:no-such-service"}, {refused}};
    std::vector<std::function<void()>> jobs;
    for (auto& c : cases)
        jobs.push_back([&c] {
            VscpTcpIf client;
            const auto start = std::chrono::steady_clock::now();
            c.result = client.doCmdOpen(c.host, kUser, kPassword);
            c.seconds = SecondsSince(start);
            c.failure = client.LastOpenFailure();
            // The order matters: one NOOP before the close and one after it show the two different
            // states.
            c.noop = client.doCmdNoop();
            c.cdta = client.doCmdDataAvailable();
            c.close = client.doCmdClose();
            c.after = client.doCmdNoop();
        });
    // The blocking socket stays open until the jobs are done, so no other program can take the
    // port and accept the connection.
    RunTogether(jobs);
    ::close(blocker);
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, 0) << c.host;
        EXPECT_EQ(c.failure, sonvia::OpenFailure::NoAnswer) << c.host;
        // The pause before connecting, then an at once failure.
        EXPECT_LT(c.seconds, sonvia::test::kOpenPause + sonvia::test::kSlack) << c.host;
        // A failed open leaves a socket behind, so the first NOOP gives kVscpFailed and not the
        // kVscpNoConnection of a client that was never opened. doCmdClose also returns kVscpFailed
        // but removes the socket, after which kVscpNoConnection follows.
        EXPECT_EQ(c.noop, kVscpFailed) << c.host;
        EXPECT_EQ(c.cdta, 0) << c.host;
        EXPECT_EQ(c.close, kVscpFailed) << c.host;
        EXPECT_EQ(c.after, kVscpNoConnection) << c.host;
    }
}

namespace {

// A log target that gathers the messages in a string, one per line, so a test can search them.
class CapturedLog : public wxLog {
public:
    wxString text;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { text << msg << "\n"; }
};

} // namespace

TEST(VscpTcpIfOpen, GreetingWithoutOkIsNoResponse)
{
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started());
    // The prepared greeting even holds a "-OK" line, to show that a refusal at this point is not
    // taken for a refused log-in.
    daemon.Bus().SetFault(Raw("GREETING", "Welcome.\r\n-OK - Not today.\r\n"));

    auto* log = new CapturedLog;
    // wxLog hands the old target back and ownership with it, so the test has to restore it and
    // delete its own target itself.
    wxLog* previous = wxLog::SetActiveTarget(log);
    // Debug messages are let through for the duration of the open.
    wxLog::SetLogLevel(wxLOG_Debug);
    VscpTcpIf client;
    const long result = client.doCmdOpen(daemon.Host(), kUser, kPassword);
    wxLog::SetLogLevel(wxLOG_Info);
    wxLog::SetActiveTarget(previous);
    // Copied before the target is deleted; the checks below work on the copy.
    const wxString text = log->text;
    delete log;

    EXPECT_EQ(result, 0);
    // A greeting without "+OK" is no answer, not a refused log-in.
    EXPECT_EQ(client.LastOpenFailure(), sonvia::OpenFailure::NoAnswer);
    EXPECT_TRUE(daemon.LinesSince(0).empty()); // no USER after a refused greeting
    EXPECT_TRUE(text.Contains("Connect in progress with server 127.0.0.1")) << text;
    EXPECT_TRUE(text.Contains("Checking server respons")) << text;
    EXPECT_TRUE(text.Contains("No response from 127.0.0.1")) << text;
    // A separator line of 54 dashes has to be in the log too.
    EXPECT_TRUE(text.Contains(wxString('-', 54))) << text;
    EXPECT_FALSE(text.Contains("Successfully connected")) << text;
}

/*
 * Checks the conversions between VSCP event records and their text forms: numbers, GUIDs, data
 * bytes, whole event lines and event counts, along with who owns an event's data array. Most tests
 * run a table of inputs through one function and compare the result, often after filling the
 * target with marker values so that bytes or fields left alone can be told from ones written. Text
 * made by the formatter is also fed back into the parser. Plain VscpEvent records here borrow
 * arrays from the test, while OwnedEvent holds an array of its own and releases it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "net/vscp/OwnedEvent.h"
#include "net/vscp/VscpEvent.h"
#include "net/vscp/VscpTcpIf.h"

using sonvia::OwnedEvent;

// Blanks and line breaks before the number are skipped, and only a 0x or 0X prefix selects hex.
// Reading stops at the first character that does not fit, so "12ab" gives 12 while "ff" gives 0.
// The largest case fills all 32 bits, so a signed conversion would not do.
TEST(VscpText, ReadNumberTextIsDecimalOrHexWithLeadingNumberOnly)
{
    struct Case { const char* text; uint32_t value; };
    const Case cases[] = {
        {" 0X1F\t", 31}, {"255", 255}, {"0x100", 256}, {"", 0}, {"abc", 0}, {"\r\n0x09", 9},
        {"12ab", 12},    {"0x", 0},    {"ff", 0},      {"4294967295", 4294967295u}, {"-5", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadNumberText(c.text), c.value) << "'" << c.text << "'";
}

TEST(VscpText, GuidTextParsesPieceByPieceAndKeepsTheRest)
{
    VscpEvent e;
    // The 0xAA fill makes untouched bytes visible: "01:02" writes bytes 0 and 1, and bytes 2 to 15
    // must still hold the fill.
    std::memset(e.GUID, 0xAA, 16);
    EXPECT_TRUE(ParseGuidText(&e, "01:02"));
    EXPECT_EQ(e.GUID[0], 0x01);
    EXPECT_EQ(e.GUID[1], 0x02);
    for (int i = 2; i < 16; ++i)
        EXPECT_EQ(e.GUID[i], 0xAA) << i;

    // More than sixteen groups: the extra ones are ignored; an empty group gives 0.
    EXPECT_TRUE(ParseGuidText(&e, "10:11::13:14:15:16:17:18:19:1A:1B:1C:1D:1E:1F:99:98"));
    const uint8_t expected[16] = {0x10, 0x11, 0x00, 0x13, 0x14, 0x15, 0x16, 0x17,
                                  0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F};
    EXPECT_EQ(std::memcmp(e.GUID, expected, 16), 0);

    // A group wider than a byte keeps its low eight bits.
    EXPECT_TRUE(ParseGuidText(&e, "1FF"));
    EXPECT_EQ(e.GUID[0], 0xFF);

    // Here a leading dash clears the whole GUID and ends the parse: "-12:34" leaves byte 1 at 0,
    // not 0x34. ParseGuidTextToArray treats such a text differently.
    for (const char* dash : {"-", "-12:34"}) {
        std::memset(e.GUID, 0xAA, 16);
        EXPECT_TRUE(ParseGuidText(&e, dash));
        const uint8_t zero[16] = {};
        EXPECT_EQ(std::memcmp(e.GUID, zero, 16), 0) << dash;
    }
    EXPECT_FALSE(ParseGuidText(nullptr, "01"));
}

TEST(VscpText, GuidTextToArrayClearsOnlyForEmptyOrDash)
{
    uint8_t guid[16];
    const uint8_t zero[16] = {};
    for (const char* text : {"", "-"}) {
        std::memset(guid, 0x55, 16);
        EXPECT_TRUE(ParseGuidTextToArray(guid, text));
        EXPECT_EQ(std::memcmp(guid, zero, 16), 0) << "'" << text << "'";
    }
    std::memset(guid, 0x55, 16);
    // For the array version a dash clears only when it is the entire text. In "-1:2" the first
    // group reads as 0 and the second as 2, and byte 2 keeps its 0x55.
    EXPECT_TRUE(ParseGuidTextToArray(guid, "-1:2"));
    EXPECT_EQ(guid[0], 0x00);
    EXPECT_EQ(guid[1], 0x02);
    EXPECT_EQ(guid[2], 0x55);
    EXPECT_FALSE(ParseGuidTextToArray(nullptr, "-"));
}

TEST(VscpText, FormatGuidTextWritesSixteenUpperCaseGroups)
{
    uint8_t guid[16];
    for (int i = 0; i < 16; ++i)
        guid[i] = static_cast<uint8_t>(i);
    // The old content shows that the text is replaced, not appended to. On a null GUID the call
    // returns false and leaves the text as it was.
    wxString text = "old";
    EXPECT_TRUE(FormatGuidText(guid, text));
    EXPECT_EQ(text, "00:01:02:03:04:05:06:07:08:09:0A:0B:0C:0D:0E:0F");

    const uint8_t zero[16] = {};
    EXPECT_TRUE(FormatGuidText(zero, text));
    EXPECT_EQ(text, "00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00");
    EXPECT_FALSE(FormatGuidText(nullptr, text));
    EXPECT_EQ(text, "00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00");
}

TEST(VscpText, EventDataTextBreaksAfterEveryEighthByte)
{
    struct Case { int count; const char* text; };
    // The comma depends on whether another byte follows, the line break only on the position.
    // Eight bytes therefore end in a break without a comma, and ten bytes have a comma and then a
    // break after the eighth.
    const Case cases[] = {
        {10, "0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,\r\n0x09,0x0A"},
        {8, "0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08\r\n"},
        {16, "0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,\r\n0x09,0x0A,0x0B,0x0C,0x0D,0x0E,0x0F,0x10\r\n"},
        {1, "0x01"},
        {0, ""},
    };
    for (const auto& c : cases) {
        uint8_t data[16];
        for (int i = 0; i < 16; ++i)
            data[i] = static_cast<uint8_t>(i + 1);
        VscpEvent e;
        // The event only borrows this stack array, so it must not be handed to FreeEventRecord,
        // which deletes the array.
        e.pdata = data;
        e.sizeData = static_cast<uint16_t>(c.count);
        wxString text = "old";
        EXPECT_TRUE(FormatEventDataText(e, text));
        EXPECT_EQ(text, c.text) << c.count;
    }
    VscpEvent none;
    // A size with no array behind it is refused before the text is touched.
    none.sizeData = 3;
    wxString text = "kept";
    EXPECT_FALSE(FormatEventDataText(none, text));
    EXPECT_EQ(text, "kept");
}

TEST(VscpText, EventDataTextParsesBackWithinItsLimit)
{
    struct Case { wxString text; std::vector<uint8_t> bytes; };
    // An empty field between values counts as 0, but empty fields at the end add nothing: "7,,"
    // yields just the 7. 0x100 is 256, whose low eight bits are 0. The line break the formatter
    // puts after the eighth comma must be skipped as a blank before the ninth value.
    const Case cases[] = {
        {"1,,2", {1, 0, 2}},
        {"0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,\r\n0x09,0x0A", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"0x100,255,7,,", {0, 255, 7}},
    };
    for (const auto& c : cases) {
        OwnedEvent e;
        EXPECT_TRUE(ParseEventDataText(&e, c.text));
        EXPECT_EQ(e.Bytes(), c.bytes) << c.text;
        EXPECT_EQ(e.sizeData, c.bytes.size());
    }

    OwnedEvent empty;
    // Empty text succeeds but leaves pdata null, unlike ParseEventText, which gives an array of
    // length 0 when a line has no data values.
    EXPECT_TRUE(ParseEventDataText(&empty, ""));
    EXPECT_EQ(empty.sizeData, 0);
    EXPECT_EQ(empty.pdata, nullptr);

    wxString many;
    // Writes 500 values, more than the limit of 487, with a comma before each but the first. The
    // last value kept has index 486 and reads 486 - 256 = 230.
    for (int i = 0; i < 500; ++i)
        many << (i ? "," : "") << i % 256;
    OwnedEvent capped;
    EXPECT_TRUE(ParseEventDataText(&capped, many));
    ASSERT_EQ(capped.sizeData, sonvia::kMaxEventTextData);
    EXPECT_EQ(capped.pdata[486], 486 % 256);

    // Every event of up to 487 bytes survives the trip through its text.
    std::vector<uint8_t> data(sonvia::kMaxEventTextData);
    // 37 is odd, so the first 256 steps give each possible byte value once, and the round trip
    // covers them all.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 37 + 11);
    VscpEvent source;
    source.pdata = data.data();
    source.sizeData = static_cast<uint16_t>(data.size());
    wxString text;
    ASSERT_TRUE(FormatEventDataText(source, text));
    OwnedEvent back;
    ASSERT_TRUE(ParseEventDataText(&back, text));
    EXPECT_EQ(back.Bytes(), data);

    EXPECT_FALSE(ParseEventDataText(nullptr, "1"));
}

TEST(VscpText, CopyRefusesOversizeAndOwnsItsData)
{
    uint8_t data[3] = {7, 8, 9};
    VscpEvent src;
    src.crc = 0x1234;
    src.obid = 0xFFFFFFFF;
    src.timestamp = 42;
    src.head = 0x60;
    src.vscp_class = 512;
    src.vscp_type = 38;
    src.GUID[15] = 5;
    src.pdata = data;
    src.sizeData = 3;

    OwnedEvent dst;
    ASSERT_TRUE(CopyEventRecord(&dst, &src));
    // The copy needs an array of its own: dst releases its pdata when it goes out of scope, and
    // src points at the stack.
    EXPECT_NE(dst.pdata, src.pdata);
    EXPECT_EQ(dst.Bytes(), (std::vector<uint8_t>{7, 8, 9}));
    EXPECT_EQ(dst.crc, 0x1234);
    EXPECT_EQ(dst.obid, 0xFFFFFFFFu);
    EXPECT_EQ(dst.timestamp, 42u);
    EXPECT_EQ(dst.head, 0x60);
    EXPECT_EQ(dst.vscp_class, 512);
    EXPECT_EQ(dst.vscp_type, 38);
    EXPECT_EQ(dst.GUID[15], 5);

    // 488 is one byte over the limit. The refusal must come before any field is written, which is
    // why the class stays 99 and pdata stays null.
    std::vector<uint8_t> big(488, 1);
    VscpEvent oversize;
    oversize.pdata = big.data();
    oversize.sizeData = 488;
    OwnedEvent untouched;
    untouched.vscp_class = 99;
    EXPECT_FALSE(CopyEventRecord(&untouched, &oversize));
    EXPECT_EQ(untouched.vscp_class, 99);
    EXPECT_EQ(untouched.pdata, nullptr);

    VscpEvent noData;
    noData.vscp_type = 9;
    OwnedEvent copy;
    ASSERT_TRUE(CopyEventRecord(&copy, &noData));
    EXPECT_EQ(copy.pdata, nullptr);
    EXPECT_EQ(copy.vscp_type, 9);

    // A data size without a data array copies as zero bytes instead of reading nothing.
    VscpEvent sizeOnly;
    sizeOnly.sizeData = 2;
    OwnedEvent zeroed;
    ASSERT_TRUE(CopyEventRecord(&zeroed, &sizeOnly));
    EXPECT_EQ(zeroed.Bytes(), (std::vector<uint8_t>{0, 0}));

    EXPECT_FALSE(CopyEventRecord(nullptr, &src));
    EXPECT_FALSE(CopyEventRecord(&copy, nullptr));
}

TEST(VscpText, FreeAndClearAcceptMissingRecords)
{
    // The record and its array both come from new because FreeEventRecord deletes both.
    auto* e = new VscpEvent;
    e->sizeData = 4;
    e->pdata = new uint8_t[4]{1, 2, 3, 4};
    FreeEventRecord(e); // the sanitizer build catches a leak or a wrong delete
    FreeEventRecord(nullptr);

    VscpEventFilter filter;
    // Values are set in filter and mask fields and inside both GUIDs, so that a clear which skips
    // one of these shows up in the comparison.
    filter.filter_class = 20;
    filter.mask_class = 0xFFFF;
    filter.mask_priority = 7;
    filter.filter_GUID[3] = 1;
    filter.mask_GUID[15] = 0xFF;
    ClearEventFilter(&filter);
    const VscpEventFilter zero{};
    EXPECT_EQ(std::memcmp(&filter, &zero, sizeof filter), 0);
    ClearEventFilter(nullptr);
}

TEST(VscpText, EventLinesParseOrAreRefused)
{
    OwnedEvent e;
    // The fields are head, class, type, obid, timestamp and GUID, then the data values. Data may
    // mix notations: 0xFF and 255 give the same byte, and the last GUID group 2A is 42.
    ASSERT_TRUE(ParseEventText("96,20,9,4294967295,123456,00:01:02:03:04:05:06:07:08:09:0A:0B:0C:0D:0E:2A,0,0xFF,255", e));
    EXPECT_EQ(e.head, 96);
    EXPECT_EQ(e.vscp_class, 20);
    EXPECT_EQ(e.vscp_type, 9);
    EXPECT_EQ(e.obid, 4294967295u);
    EXPECT_EQ(e.timestamp, 123456u);
    EXPECT_EQ(e.GUID[1], 1);
    EXPECT_EQ(e.GUID[15], 42);
    EXPECT_EQ(e.Bytes(), (std::vector<uint8_t>{0, 255, 255}));

    // No data values: a data array of length 0.
    OwnedEvent bare;
    ASSERT_TRUE(ParseEventText("0,20,9,0,0,-", bare));
    EXPECT_NE(bare.pdata, nullptr);
    EXPECT_EQ(bare.sizeData, 0);

    // More than 512 values: the first 512 are kept.
    wxString line = "0,0,0,0,0,-";
    // The limit for a line is 512 values, above the 487 of ParseEventDataText and CopyEventRecord.
    // An event read from a long line can therefore be too big for CopyEventRecord.
    for (int i = 0; i < 600; ++i)
        line << "," << i % 256;
    OwnedEvent longest;
    ASSERT_TRUE(ParseEventText(line, longest));
    ASSERT_EQ(longest.sizeData, 512);
    EXPECT_EQ(longest.pdata[511], 511 % 256);

    // Without a GUID field it is no event line; data size and data stay as they were.
    for (const char* refused : {"1,2,3,4,5", "1,2,3,4,5,", "1,2,3,4,5,,7", ""}) {
        OwnedEvent r;
        r.sizeData = 77;
        r.GUID[0] = 0x33;
        EXPECT_FALSE(ParseEventText(refused, r)) << refused;
        EXPECT_EQ(r.sizeData, 77);
        EXPECT_EQ(r.pdata, nullptr);
        EXPECT_EQ(r.GUID[0], 0x33);
    }
}

TEST(OwnedEvent, OwnsCopiesAndReleasesItsDataArray)
{
    uint8_t bytes[] = {1, 2, 3};
    VscpEvent borrowed;
    borrowed.vscp_class = 20;
    borrowed.GUID[15] = 7;
    borrowed.pdata = bytes;
    borrowed.sizeData = 3;

    OwnedEvent own(borrowed);
    EXPECT_NE(own.pdata, bytes);
    EXPECT_EQ(own.Bytes(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(own.vscp_class, 20);
    EXPECT_EQ(own.GUID[15], 7);

    OwnedEvent copy(own);
    EXPECT_NE(copy.pdata, own.pdata);
    EXPECT_EQ(copy.Bytes(), own.Bytes());

    const uint8_t* array = copy.pdata;
    // A move hands over the pointer without copying the bytes. The same array later passes on to
    // target, which is why its address is remembered here.
    OwnedEvent moved(std::move(copy));
    EXPECT_EQ(moved.pdata, array);
    EXPECT_EQ(copy.pdata, nullptr); // NOLINT(bugprone-use-after-move): a moved-from event is empty
    EXPECT_EQ(copy.sizeData, 0);

    // Assignment releases the array it replaces (the sanitizer build catches a leak).
    OwnedEvent target;
    target.SetData(std::vector<uint8_t>{9, 9});
    target = own;
    EXPECT_EQ(target.Bytes(), (std::vector<uint8_t>{1, 2, 3}));
    target = std::move(moved);
    EXPECT_EQ(target.pdata, array);
    // Self-assignment must not release the array before its bytes have been copied.
    target = target;
    EXPECT_EQ(target.Bytes(), (std::vector<uint8_t>{1, 2, 3}));

    // A data size without an array is no data; SetData of nothing gives an array of length 0.
    OwnedEvent sizeOnly;
    // Unlike CopyEventRecord, which turns a bare size into zero bytes, the copy constructor leaves
    // pdata null.
    sizeOnly.sizeData = 4;
    EXPECT_TRUE(sizeOnly.Data().empty());
    OwnedEvent sizeOnlyCopy(sizeOnly);
    EXPECT_EQ(sizeOnlyCopy.pdata, nullptr);
    sizeOnly.SetData({});
    EXPECT_NE(sizeOnly.pdata, nullptr);
    EXPECT_EQ(sizeOnly.sizeData, 0);
    sizeOnly.ReleaseData();
    EXPECT_EQ(sizeOnly.pdata, nullptr);

    // Reused for a second fill after ReleaseData.
    OwnedEvent reused;
    ASSERT_TRUE(ParseEventDataText(&reused, "1,2"));
    reused.ReleaseData();
    ASSERT_TRUE(ParseEventDataText(&reused, "3"));
    EXPECT_EQ(reused.Bytes(), std::vector<uint8_t>{3});
}

TEST(VscpText, EventLinesOfBothFormsParse)
{
    using sonvia::EventLineForm;
    const char* guid = "00:01:02:03:04:05:06:07:08:09:0A:0B:0C:0D:0E:2A";
    struct Case {
        std::string line;
        EventLineForm form;
        uint32_t obid, timestamp;
        uint8_t guid0, guid15;
        std::vector<uint8_t> data;
    };
    const std::string g = guid;
    // The dated form has one more field before the timestamp, so its GUID is the seventh field
    // instead of the sixth. With an empty fifth field, the later fields decide: "-" in sixth place
    // makes the line plain, while "8,FF:1" makes 8 the timestamp. A date without a time, or with a
    // seconds digit missing, stays plain, and its timestamp is the leading number 2026.
    const Case cases[] = {
        {"96,20,9,4294967295,123456," + g + ",0,0xFF,255", EventLineForm::Plain, 4294967295u, 123456, 0, 42, {0, 255, 255}},
        {"0,20,9,7,2026-12-16T23:05:48,123," + g + ",1,2", EventLineForm::WithDateTime, 7, 123, 0, 42, {1, 2}},
        {"0,20,9,7,2026-12-16T23:05:48.250Z,123," + g, EventLineForm::WithDateTime, 7, 123, 0, 42, {}},
        {"0,20,9,7,2026-12-16 23:05:48,5,-,9", EventLineForm::WithDateTime, 7, 5, 0, 0, {9}},
        // Empty date-time: the GUID is one field further on.
        {"0,20,3,,,,-,0,1,2", EventLineForm::WithDateTime, 0, 0, 0, 0, {0, 1, 2}},
        {"0,20,3,1,,8,FF:1,4", EventLineForm::WithDateTime, 1, 8, 0xFF, 0, {4}},
        // An empty timestamp of the plain form, and look-alikes of a date-time.
        {"0,20,9,1,,-,1,2", EventLineForm::Plain, 1, 0, 0, 0, {1, 2}},
        {"0,20,9,1,2026-12-16,2A:00,3", EventLineForm::Plain, 1, 2026, 0x2A, 0, {3}},
        {"0,20,9,1,2026-12-16T23:05:4,5,-", EventLineForm::Plain, 1, 2026, 5, 0, {0}},
    };
    for (const auto& c : cases) {
        OwnedEvent e;
        ASSERT_EQ(sonvia::ParseEventLine(c.line, e), c.form) << c.line;
        EXPECT_EQ(e.vscp_class, 20) << c.line;
        EXPECT_EQ(e.obid, c.obid) << c.line;
        EXPECT_EQ(e.timestamp, c.timestamp) << c.line;
        EXPECT_EQ(e.GUID[0], c.guid0) << c.line;
        EXPECT_EQ(e.GUID[15], c.guid15) << c.line;
        EXPECT_EQ(e.Bytes(), c.data) << c.line;
    }

    // A date-time line without its GUID field is no event line.
    for (const char* refused : {"0,20,9,7,2026-12-16T23:05:48,123", "0,20,9,7,2026-12-16T23:05:48,123,", "1,2,3,4,5"}) {
        OwnedEvent r;
        r.sizeData = 77;
        r.GUID[0] = 0x33;
        EXPECT_EQ(sonvia::ParseEventLine(std::string_view(refused), r), EventLineForm::NotAnEvent) << refused;
        EXPECT_EQ(r.sizeData, 77);
        EXPECT_EQ(r.pdata, nullptr);
        EXPECT_EQ(r.GUID[0], 0x33);
    }

    // Both forms keep at most 512 values; the plain form reads as the client's own parser does.
    wxString line = "0,0,0,0,2026-01-02T03:04:05,0,-";
    for (int i = 0; i < 600; ++i)
        line << "," << i % 256;
    OwnedEvent longest;
    ASSERT_EQ(sonvia::ParseEventLine(line, longest), EventLineForm::WithDateTime);
    ASSERT_EQ(longest.sizeData, 512);
    EXPECT_EQ(longest.pdata[511], 511 % 256);
    for (const char* plain : {"96,20,9,1,2,00:01:02,0x10,,7\r\n", "0,20,9,0,0,1:2:3:4:5:6:7:8:9:A:B:C:D:E:F:10:11", "1,2,3,4,5,6"}) {
        OwnedEvent mine, theirs;
        // Both GUIDs start from the same non-zero fill, so the comparison also shows a difference
        // in how the parsers treat bytes without a group. The lines cover three groups, seventeen
        // groups and a line with no data.
        std::memset(mine.GUID, 0xAA, 16);
        std::memset(theirs.GUID, 0xAA, 16);
        ASSERT_EQ(sonvia::ParseEventLine(wxString(plain), mine), EventLineForm::Plain) << plain;
        ASSERT_TRUE(ParseEventText(plain, theirs)) << plain;
        EXPECT_EQ(std::memcmp(mine.GUID, theirs.GUID, 16), 0) << plain;
        EXPECT_EQ(mine.Bytes(), theirs.Bytes()) << plain;
        EXPECT_EQ(mine.timestamp, theirs.timestamp) << plain;
    }
}

TEST(VscpText, EventCountReadsANumberWithTrailingBlanks)
{
    struct Case { const char* answer; uint16_t count; };
    // Stricter than ReadNumberText: a leading blank, a 0x prefix or a second number on the line
    // gives 0. The count is cut to 16 bits, so 65539 becomes 65539 - 65536 = 3. An error answer
    // also gives 0, so the result alone does not tell it from an empty queue.
    const Case cases[] = {
        {"8\r\n+OK\r\n", 8}, {"8 \r\n+OK\r\n", 8},     {"8 \t\r\n+OK\r\n", 8}, {"12", 12},
        {"65539\r\n", 3},    {" 8\r\n+OK\r\n", 0},     {"8 8\r\n", 0},         {"0x3\r\n", 0},
        {"\r\n3\r\n", 0},    {"-OK - no\r\n", 0},      {"", 0},               {" \r\n", 0},
    };
    for (const auto& c : cases) {
        // The string_view and wxString overloads must agree on each answer.
        EXPECT_EQ(sonvia::ReadEventCount(std::string_view(c.answer)), c.count) << "'" << c.answer << "'";
        EXPECT_EQ(sonvia::ReadEventCount(wxString(c.answer)), c.count) << "'" << c.answer << "'";
    }
}

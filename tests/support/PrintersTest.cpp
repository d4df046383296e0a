#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "model/XmlLimits.h"
#include "net/vscp/VscpEvent.h"
#include "net/vscp/VscpTcpIf.h"
#include "panels/common/AccessRule.h"

using ::testing::PrintToString;

// A failed check of texts shows the texts: quoted, with what a terminal would not show
// written out.
TEST(Printers, TextsPrintAsQuotedText)
{
    struct Case {
        wxString text;
        std::string printed;
    };
    const Case cases[] = {
        {"", "\"\""},
        {"Error 3", "\"Error 3\""},
        {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
        {"a\nb\r\tc", "\"a\\nb\\r\\tc\""},
        {wxString::FromUTF8("Grüße, 5 °C"), "\"Grüße, 5 °C\""},
        {wxString("A") + wxUniChar(0xE020) + "\x07" "B" + wxUniChar(0x7F), "\"A\\uE020\\u0007B\\u007F\""},
        {wxString(wxUniChar(0x200B)) + wxUniChar(0xFEFF) + wxUniChar(0x10FFFD), "\"\\u200B\\uFEFF\\U0010FFFD\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintToString(c.text), c.printed);
    EXPECT_EQ(PrintToString(std::vector<wxString>{"a", "b"}), "{ \"a\", \"b\" }");
}

// The enumerations that tests compare print by name; a value without one as its number.
TEST(Printers, EnumerationsPrintByName)
{
    EXPECT_EQ(PrintToString(sonvia::XmlRead::Refused), "XmlRead::Refused");
    EXPECT_EQ(PrintToString(sonvia::XmlRead::Ok), "XmlRead::Ok");
    EXPECT_EQ(PrintToString(sonvia::OpenFailure::LoginRefused), "OpenFailure::LoginRefused");
    EXPECT_EQ(PrintToString(sonvia::EventLineForm::WithDateTime), "EventLineForm::WithDateTime");
    EXPECT_EQ(PrintToString(sonvia::Access::Disabled), "Access::Disabled");
    EXPECT_EQ(PrintToString(static_cast<sonvia::XmlRead>(7)), "XmlRead(7)");
}

// Sizes and points print as their numbers, not as the bytes of the object.
TEST(Printers, SizesAndPointsPrintAsNumbers)
{
    EXPECT_EQ(PrintToString(wxSize(700, 500)), "700x500");
    EXPECT_EQ(PrintToString(wxSize(-1, 0)), "-1x0");
    EXPECT_EQ(PrintToString(wxPoint(12, -34)), "(12, -34)");
}

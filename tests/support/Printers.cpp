/*
 * Turns compared values into readable text for the messages of failed checks. Strings go out
 * character by character, with quotes, backslashes and hidden characters escaped, so that a
 * difference the eye would miss still shows. Each enumeration overload hands its own list of names
 * to one shared template, which writes the matching name or falls back to the number.
 */
#include "support/Printers.h"

#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <utility>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "model/XmlLimits.h"
#include "net/vscp/VscpEvent.h"
#include "net/vscp/VscpTcpIf.h"
#include "panels/common/AccessRule.h"

namespace {

// Characters a terminal shows as nothing, or as another character.
bool Unseen(wxUint32 code)
{
    // The last test takes in everything from U+FFF0 up, so characters beyond the basic plane are
    // escaped even where a terminal could show them: U+1F600 prints as \U0001F600.
    return code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0xAD || (code >= 0x200B && code <= 0x200F) ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2060 && code <= 0x206F) ||
           (code >= 0xE000 && code <= 0xF8FF) || code == 0xFEFF || code >= 0xFFF0;
}

// A value missing from the list, such as an enumerator added later, still compiles and prints as
// its number, for example XmlRead(7).
template <typename Enum>
void PrintName(Enum value, const char* type, std::initializer_list<std::pair<Enum, const char*>> names,
               std::ostream* out)
{
    for (const auto& [known, name] : names)
        if (known == value) {
            *out << type << "::" << name;
            return;
        }
    *out << type << "(" << static_cast<int>(value) << ")";
}

} // namespace

void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"';
    for (wxUniChar ch : text) {
        const wxUint32 code = ch.GetValue();
        // Escaping the backslash keeps a literal backslash followed by n, printed with two
        // backslashes, apart from a real newline, printed with one.
        if (code == '"' || code == '\\') {
            *out << '\\' << static_cast<char>(code);
        } else if (code == '\n') {
            *out << "\\n";
        } else if (code == '\r') {
            *out << "\\r";
        } else if (code == '\t') {
            *out << "\\t";
        } else if (Unseen(code)) {
            // The longest escape is ten characters, as in \U0010FFFD, plus the terminating null.
            char escape[12];
            std::snprintf(escape, sizeof escape, code > 0xFFFF ? "\\U%08X" : "\\u%04X", static_cast<unsigned>(code));
            *out << escape;
        } else {
            *out << wxString(ch).utf8_string();
        }
    }
    *out << '"';
}

void PrintTo(const wxSize& size, std::ostream* out)
{
    *out << size.x << "x" << size.y;
}

void PrintTo(const wxPoint& point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}

namespace sonvia {

void PrintTo(XmlRead value, std::ostream* out)
{
    PrintName(value, "XmlRead",
              {{XmlRead::Ok, "Ok"},
               {XmlRead::Unreadable, "Unreadable"},
               {XmlRead::Refused, "Refused"},
               {XmlRead::Malformed, "Malformed"}},
              out);
}

void PrintTo(OpenFailure value, std::ostream* out)
{
    PrintName(value, "OpenFailure",
              {{OpenFailure::None, "None"}, {OpenFailure::NoAnswer, "NoAnswer"}, {OpenFailure::LoginRefused, "LoginRefused"}},
              out);
}

void PrintTo(EventLineForm value, std::ostream* out)
{
    PrintName(value, "EventLineForm",
              {{EventLineForm::NotAnEvent, "NotAnEvent"},
               {EventLineForm::Plain, "Plain"},
               {EventLineForm::WithDateTime, "WithDateTime"}},
              out);
}

void PrintTo(Access value, std::ostream* out)
{
    PrintName(value, "Access", {{Access::Hidden, "Hidden"}, {Access::Enabled, "Enabled"}, {Access::Disabled, "Disabled"}},
              out);
}

} // namespace sonvia

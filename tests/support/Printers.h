#pragma once
// What a failed check prints of the values it compares: texts as quoted text, sizes and
// points as their numbers, and the enumerations that tests compare by their names, not as
// bytes. GoogleTest finds these by argument-dependent lookup; every test file has them (the
// test programs' precompiled header holds this header).
#include <iosfwd>

class wxPoint;
class wxSize;
class wxString;

// The characters as text, in double quotes; controls, private-use and invisible format
// characters as \uXXXX.
void PrintTo(const wxString& text, std::ostream* out);
// Sizes as 700x500, points as (12, 34).
void PrintTo(const wxSize& size, std::ostream* out);
void PrintTo(const wxPoint& point, std::ostream* out);

namespace sonvia {

enum class XmlRead;
enum class OpenFailure;
enum class EventLineForm;
enum class Access;

void PrintTo(XmlRead value, std::ostream* out);
void PrintTo(OpenFailure value, std::ostream* out);
void PrintTo(EventLineForm value, std::ostream* out);
void PrintTo(Access value, std::ostream* out);

} // namespace sonvia

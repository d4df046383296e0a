#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/string.h>

namespace sonvia {

// The program's 8-bit code page is Windows-1252 on every platform, never the locale's.
// A character without a Windows-1252 form becomes '?'.
uint8_t ToCp1252(wxUniChar ch);
wxUniChar FromCp1252(uint8_t byte);

// True for a character that has a Windows-1252 form and is drawn: not a C0 or C1 control,
// not DEL, and not one of the bytes Windows leaves undefined.
bool IsCp1252Printable(wxUniChar ch);

std::string ToCp1252(const wxString& text);
wxString FromCp1252(const char* bytes, size_t size);
inline wxString FromCp1252(const std::string& bytes) { return FromCp1252(bytes.data(), bytes.size()); }

} // namespace sonvia

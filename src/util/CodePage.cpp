/*
 * Converts between Unicode and Windows-1252, one byte per character; the string forms apply the
 * character forms in turn.
 */
#include "util/CodePage.h"

namespace sonvia {

namespace {
// Unicode of bytes 0x80..0x9F. The five bytes Windows leaves undefined map to the C1
// control of the same number, so every byte survives a round trip.
constexpr uint16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

uint8_t ToCp1252(wxUniChar ch)
{
    const uint32_t code = ch.GetValue();
    // These ranges have equal numbers in both sets; only 0x80..0x9F needs the table.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<uint8_t>(code);
    // The table is searched backwards from code to index: U+20AC is entry 0 and gives 0x80.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == code)
            return static_cast<uint8_t>(0x80 + i);
    return '?';
}

wxUniChar FromCp1252(uint8_t byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return wxUniChar(kHigh[byte - 0x80]);
    return wxUniChar(static_cast<unsigned>(byte));
}

bool IsCp1252Printable(wxUniChar ch)
{
    const uint32_t code = ch.GetValue();
    // This tests the Unicode number, not the byte, so U+20AC passes although its byte is 0x80.
    if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0))
        return false;
    // A real question mark is accepted first, because '?' otherwise signals a failed conversion.
    return code == '?' || ToCp1252(ch) != '?';
}

std::string ToCp1252(const wxString& text)
{
    std::string out;
    out.reserve(text.length());
    for (wxUniChar ch : text)
        out.push_back(static_cast<char>(ToCp1252(ch)));
    return out;
}

wxString FromCp1252(const char* bytes, size_t size)
{
    wxString out;
    out.reserve(size);
    for (size_t i = 0; i < size; ++i)
        out.append(1, FromCp1252(static_cast<uint8_t>(bytes[i])));
    return out;
}

} // namespace sonvia

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <wx/string.h>

// One VSCP event in the published record layout. The data array is allocated with new[]
// and released with delete[] by whoever owns the event.
struct VscpEvent {
    uint16_t crc = 0;
    uint8_t* pdata = nullptr;
    uint32_t obid = 0;
    uint32_t timestamp = 0;
    uint16_t head = 0;
    uint16_t vscp_class = 0;
    uint16_t vscp_type = 0;
    uint8_t GUID[16] = {};
    uint16_t sizeData = 0;
};

// Filter and mask of a daemon connection in the published record layout. An event passes
// when every bit set in a mask has the same value in the event as in the filter.
struct VscpEventFilter {
    uint8_t filter_priority = 0;
    uint8_t mask_priority = 0;
    uint16_t filter_class = 0;
    uint16_t mask_class = 0;
    uint16_t filter_type = 0;
    uint16_t mask_type = 0;
    uint8_t filter_GUID[16] = {};
    uint8_t mask_GUID[16] = {};
};

// Decimal, or hexadecimal when the text contains "0x"; the number at the start of the
// trimmed text, 0 when there is none. Wider values keep their low 32 bits.
uint32_t ReadNumberText(const wxString& text);

// "-" (or any text beginning with it) clears the GUID; otherwise ":"-separated hex bytes,
// byte 0 first; bytes after the last piece keep their values.
bool ParseGuidText(VscpEvent* event, const wxString& text);
// As ParseGuidText, but only an empty text or exactly "-" clears the array.
bool ParseGuidTextToArray(uint8_t* guid, const wxString& text);
// Sixteen "%02X" groups joined by ":", byte 0 first.
bool FormatGuidText(const uint8_t* guid, wxString& text);

// Data bytes as "0x%02X" items joined by ",", CR LF after every eighth byte.
bool FormatEventDataText(const VscpEvent& event, wxString& text);
// At most sonvia::kMaxEventTextData bytes; no data array when the text holds no value.
bool ParseEventDataText(VscpEvent* event, const wxString& text);

bool CopyEventRecord(VscpEvent* dest, const VscpEvent* src);
// Releases the data array and the record itself, which was created with new.
void FreeEventRecord(VscpEvent* event);
void ClearEventFilter(VscpEventFilter* filter);

namespace sonvia {

// Largest data size that a copy or the event data text carries.
constexpr int kMaxEventTextData = 487;

// Splits at any of the delimiters. Empty pieces between delimiters count; delimiters at
// the end give none.
std::vector<wxString> SplitPieces(const wxString& text, const wxString& delimiters);

// Decimal number at the start of the trimmed text, low 32 bits; 0 when there is none.
uint32_t ReadDecimalText(const wxString& text);

// Largest data size that an event line carries.
constexpr size_t kMaxEventLineData = 512;

// The two forms of a daemon's event line: "head,class,type,obid,timestamp,GUID,data..." and
// the newer daemons' "head,class,type,obid,datetime,timestamp,GUID,data...".
enum class EventLineForm { NotAnEvent, Plain, WithDateTime };

// Reads an event line of either form, told apart by the field count and the shape of the
// date-time field ("YYYY-MM-DDTHH:MM:SS", a blank for the T, an optional fraction and Z;
// or empty, with the GUID one field further on). Splits at ",", CR and LF. Head, class,
// type, obid and timestamp are decimal; data values decimal or "0x" hexadecimal, low 8
// bits, at most kMaxEventLineData. Without a GUID field it is no event line: the GUID, data
// size and data stay as they were. Otherwise a new data array (also of length 0) is
// allocated; the event is given without one.
EventLineForm ParseEventLine(std::string_view line, VscpEvent& event);
EventLineForm ParseEventLine(const wxString& line, VscpEvent& event);
inline EventLineForm ParseEventLine(const std::string& line, VscpEvent& event)
{
    return ParseEventLine(std::string_view(line), event);
}
inline EventLineForm ParseEventLine(const char* line, VscpEvent& event)
{
    return ParseEventLine(std::string_view(line), event);
}

// The count of a "CDTA" answer: the text before its first CR, a decimal number followed by
// nothing but blanks; low 16 bits; 0 for anything else.
uint16_t ReadEventCount(std::string_view answer);
uint16_t ReadEventCount(const wxString& answer);
inline uint16_t ReadEventCount(const std::string& answer)
{
    return ReadEventCount(std::string_view(answer));
}
inline uint16_t ReadEventCount(const char* answer)
{
    return ReadEventCount(std::string_view(answer));
}

} // namespace sonvia

#include "net/vscp/VscpEvent.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace sonvia {

namespace {

bool IsBlank(wxUniChar ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

wxString Trimmed(const wxString& text)
{
    size_t begin = 0;
    size_t end = text.length();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

int DigitValue(wxUniChar ch, int base)
{
    int v = -1;
    if (ch >= '0' && ch <= '9')
        v = static_cast<int>(ch.GetValue() - '0');
    else if (ch >= 'a' && ch <= 'f')
        v = static_cast<int>(ch.GetValue() - 'a') + 10;
    else if (ch >= 'A' && ch <= 'F')
        v = static_cast<int>(ch.GetValue() - 'A') + 10;
    return v < base ? v : -1;
}

// Value of the digits from pos on, modulo 2^32; stops at the first other character.
uint32_t ReadDigits(const wxString& text, size_t pos, int base)
{
    uint32_t value = 0;
    for (; pos < text.length(); ++pos) {
        const int d = DigitValue(text[pos], base);
        if (d < 0)
            break;
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    }
    return value;
}

uint32_t ReadHexText(const wxString& text)
{
    const wxString t = Trimmed(text).Lower();
    return ReadDigits(t, t.StartsWith("0x") ? 2 : 0, 16);
}

// GUID pieces, byte 0 first; parsing stops after the last piece.
void ParseGuidPieces(uint8_t* guid, const wxString& text)
{
    const std::vector<wxString> pieces = SplitPieces(text, ":");
    for (size_t i = 0; i < 16 && i < pieces.size(); ++i)
        guid[i] = static_cast<uint8_t>(ReadHexText(pieces[i]));
}

} // namespace

std::vector<wxString> SplitPieces(const wxString& text, const wxString& delimiters)
{
    std::vector<wxString> pieces;
    wxString piece;
    for (wxUniChar ch : text) {
        if (delimiters.Find(ch) != wxNOT_FOUND) {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += ch;
        }
    }
    pieces.push_back(piece);
    while (!pieces.empty() && pieces.back().empty())
        pieces.pop_back();
    return pieces;
}

uint32_t ReadDecimalText(const wxString& text)
{
    return ReadDigits(Trimmed(text), 0, 10);
}

} // namespace sonvia

uint32_t ReadNumberText(const wxString& text)
{
    const wxString t = sonvia::Trimmed(text).Lower();
    if (t.Contains("0x"))
        return sonvia::ReadDigits(t, t.StartsWith("0x") ? 2 : 0, 16);
    return sonvia::ReadDigits(t, 0, 10);
}

bool ParseGuidText(VscpEvent* event, const wxString& text)
{
    if (!event)
        return false;
    if (text.StartsWith("-"))
        std::memset(event->GUID, 0, sizeof event->GUID);
    else
        sonvia::ParseGuidPieces(event->GUID, text);
    return true;
}

bool ParseGuidTextToArray(uint8_t* guid, const wxString& text)
{
    if (!guid)
        return false;
    if (text.empty() || text == "-")
        std::memset(guid, 0, 16);
    else
        sonvia::ParseGuidPieces(guid, text);
    return true;
}

bool FormatGuidText(const uint8_t* guid, wxString& text)
{
    if (!guid)
        return false;
    text = wxString::Format("%02X:%02X:%02X:%02X:%02X:%02X:%02X:%02X:%02X:%02X:%02X:%02X:%02X:%02X:%02X:%02X",
                            guid[0], guid[1], guid[2], guid[3], guid[4], guid[5], guid[6], guid[7], guid[8],
                            guid[9], guid[10], guid[11], guid[12], guid[13], guid[14], guid[15]);
    return true;
}

bool FormatEventDataText(const VscpEvent& event, wxString& text)
{
    if (!event.pdata)
        return false;
    text.clear();
    for (int i = 0; i < event.sizeData; ++i) {
        text += wxString::Format("0x%02X", event.pdata[i]);
        if (i != event.sizeData - 1)
            text += ",";
        if ((i + 1) % 8 == 0)
            text += "\r\n";
    }
    return true;
}

bool ParseEventDataText(VscpEvent* event, const wxString& text)
{
    if (!event)
        return false;
    uint8_t bytes[sonvia::kMaxEventTextData];
    uint16_t count = 0;
    for (const wxString& piece : sonvia::SplitPieces(text, ",")) {
        if (count == sonvia::kMaxEventTextData)
            break;
        bytes[count++] = static_cast<uint8_t>(ReadNumberText(piece));
    }
    event->sizeData = count;
    event->pdata = nullptr;
    if (count > 0) {
        event->pdata = new uint8_t[count];
        std::memcpy(event->pdata, bytes, count);
    }
    return true;
}

bool CopyEventRecord(VscpEvent* dest, const VscpEvent* src)
{
    if (!dest || !src || src->sizeData > sonvia::kMaxEventTextData)
        return false;
    uint8_t* data = nullptr;
    if (src->sizeData != 0) {
        data = new (std::nothrow) uint8_t[src->sizeData];
        if (!data)
            return false;
        if (src->pdata)
            std::memcpy(data, src->pdata, src->sizeData);
        else
            std::memset(data, 0, src->sizeData);
    }
    dest->crc = src->crc;
    dest->obid = src->obid;
    dest->timestamp = src->timestamp;
    dest->head = src->head;
    dest->vscp_class = src->vscp_class;
    dest->vscp_type = src->vscp_type;
    dest->sizeData = src->sizeData;
    std::memcpy(dest->GUID, src->GUID, sizeof dest->GUID);
    dest->pdata = data;
    return true;
}

void FreeEventRecord(VscpEvent* event)
{
    if (!event)
        return;
    delete[] event->pdata;
    delete event;
}

void ClearEventFilter(VscpEventFilter* filter)
{
    if (filter)
        *filter = VscpEventFilter{};
}

namespace sonvia {

namespace {

bool IsBlankByte(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

std::string_view TrimmedView(std::string_view text)
{
    while (!text.empty() && IsBlankByte(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankByte(text.back()))
        text.remove_suffix(1);
    return text;
}

int ByteDigit(char ch, int base)
{
    int v = -1;
    if (ch >= '0' && ch <= '9')
        v = ch - '0';
    else if (ch >= 'a' && ch <= 'f')
        v = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F')
        v = ch - 'A' + 10;
    return v < base ? v : -1;
}

uint32_t DigitsValue(std::string_view text, int base)
{
    uint32_t value = 0;
    for (char ch : text) {
        const int d = ByteDigit(ch, base);
        if (d < 0)
            break;
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    }
    return value;
}

bool HasHexPrefix(std::string_view text)
{
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// As ReadNumberText: hexadecimal when "0x" appears anywhere, in any case.
uint32_t NumberValue(std::string_view text)
{
    const std::string_view t = TrimmedView(text);
    for (size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X'))
            return DigitsValue(HasHexPrefix(t) ? t.substr(2) : t, 16);
    return DigitsValue(t, 10);
}

// As ParseGuidText: "-" clears; otherwise ":" pieces byte 0 first, later bytes kept.
void GuidValue(std::string_view text, uint8_t* guid)
{
    if (!text.empty() && text.front() == '-') {
        std::memset(guid, 0, 16);
        return;
    }
    while (!text.empty() && text.back() == ':')
        text.remove_suffix(1);
    for (size_t i = 0; i < 16 && !text.empty(); ++i) {
        const size_t colon = text.find(':');
        const std::string_view t = TrimmedView(text.substr(0, colon));
        guid[i] = static_cast<uint8_t>(DigitsValue(HasHexPrefix(t) ? t.substr(2) : t, 16));
        text = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    }
}

bool IsGuidShaped(std::string_view piece)
{
    const std::string_view t = TrimmedView(piece);
    return (!t.empty() && t.front() == '-') || t.find(':') != std::string_view::npos;
}

// "YYYY-MM-DDTHH:MM:SS", T or a blank, then an optional fraction and an optional Z.
bool IsDateTime(std::string_view piece)
{
    const std::string_view t = TrimmedView(piece);
    static constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
    if (t.size() < shape.size())
        return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        const char want = shape[i];
        const char ch = t[i];
        const bool ok = want == 'd' ? (ch >= '0' && ch <= '9') : want == 'T' ? (ch == 'T' || ch == ' ') : ch == want;
        if (!ok)
            return false;
    }
    std::string_view rest = t.substr(shape.size());
    if (!rest.empty() && rest.front() == '.') {
        rest.remove_prefix(1);
        if (rest.empty() || ByteDigit(rest.front(), 10) < 0)
            return false;
        while (!rest.empty() && ByteDigit(rest.front(), 10) >= 0)
            rest.remove_prefix(1);
    }
    return rest.empty() || rest == "Z" || rest == "z";
}

} // namespace

EventLineForm ParseEventLine(std::string_view line, VscpEvent& event)
{
    std::vector<std::string_view> pieces;
    pieces.reserve(16);
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ',' || line[i] == '\r' || line[i] == '\n') {
            pieces.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    while (!pieces.empty() && pieces.back().empty())
        pieces.pop_back();

    const auto decimal = [&pieces](size_t i) { return i < pieces.size() ? DigitsValue(TrimmedView(pieces[i]), 10) : 0u; };
    const bool dated = pieces.size() > 4 &&
                       (IsDateTime(pieces[4]) || (TrimmedView(pieces[4]).empty() && pieces.size() > 6 &&
                                                  !IsGuidShaped(pieces[5]) && IsGuidShaped(pieces[6])));
    const size_t guidAt = dated ? 6 : 5;
    event.head = static_cast<uint16_t>(decimal(0));
    event.vscp_class = static_cast<uint16_t>(decimal(1));
    event.vscp_type = static_cast<uint16_t>(decimal(2));
    event.obid = decimal(3);
    event.timestamp = decimal(guidAt - 1);
    if (pieces.size() <= guidAt || pieces[guidAt].empty())
        return EventLineForm::NotAnEvent;

    const size_t count = std::min(pieces.size() - guidAt - 1, kMaxEventLineData);
    auto* data = new uint8_t[count];
    for (size_t i = 0; i < count; ++i)
        data[i] = static_cast<uint8_t>(NumberValue(pieces[guidAt + 1 + i]));
    GuidValue(pieces[guidAt], event.GUID);
    event.pdata = data;
    event.sizeData = static_cast<uint16_t>(count);
    return dated ? EventLineForm::WithDateTime : EventLineForm::Plain;
}

EventLineForm ParseEventLine(const wxString& line, VscpEvent& event)
{
    const wxScopedCharBuffer bytes = line.utf8_str();
    return ParseEventLine(std::string_view(bytes.data(), bytes.length()), event);
}

uint16_t ReadEventCount(std::string_view answer)
{
    std::string_view count = answer.substr(0, answer.find('\r'));
    while (!count.empty() && (count.back() == ' ' || count.back() == '\t'))
        count.remove_suffix(1);
    if (count.empty())
        return 0;
    uint16_t value = 0;
    for (char ch : count) {
        if (ch < '0' || ch > '9')
            return 0;
        value = static_cast<uint16_t>(value * 10 + (ch - '0'));
    }
    return value;
}

uint16_t ReadEventCount(const wxString& answer)
{
    const wxScopedCharBuffer bytes = answer.utf8_str();
    return ReadEventCount(std::string_view(bytes.data(), bytes.length()));
}

} // namespace sonvia

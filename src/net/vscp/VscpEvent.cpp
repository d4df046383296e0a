#include "net/vscp/VscpEvent.h"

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

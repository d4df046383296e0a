/*
 * Turns names into twelve 8-bit cells and back, and streams them after the address and limits and
 * before the length. NameRecord calls these functions, so names and passwords share one layout.
 * Loading has to read in the order that saving writes.
 */
#include "model/CBaseName.h"

#include <cstring>

#include "util/CharCell.h"
#include "util/CodePage.h"
#include "util/LeStream.h"

namespace sonvia {

void EncodeName(const wxString& text, uint8_t (&cells)[kNameLength])
{
    // The index carries over into the padding loop: "Main" fills cells 0..3 and blanks fill 4..11,
    // while a thirteenth character is dropped.
    int i = 0;
    for (auto it = text.begin(); it != text.end() && i < kNameLength; ++it, ++i)
        cells[i] = ToCp1252(*it);
    for (; i < kNameLength; ++i)
        cells[i] = ' ';
}

wxString DecodeName(const uint8_t (&cells)[kNameLength])
{
    // The count is passed because a full name has no terminator.
    return FromCp1252(reinterpret_cast<const char*>(cells), kNameLength);
}

void WriteNameCells(LeWriter& w, const uint8_t (&cells)[kNameLength])
{
    for (uint8_t c : cells)
        WriteCell(w, c);
}

void ReadNameCells(LeReader& r, uint8_t (&cells)[kNameLength])
{
    for (uint8_t& c : cells)
        c = ReadCell(r);
}

void SaveNameRecord(wxOutputStream& out, const CVscpInfo& vscp, const CGlobalInfo& global,
                    const uint8_t (&cells)[kNameLength], int32_t length)
{
    vscp.Save(out);
    global.Save(out);
    LeWriter w(out);
    WriteNameCells(w, cells);
    w.I32(length);
}

void LoadNameRecord(wxInputStream& in, CVscpInfo& vscp, CGlobalInfo& global, uint8_t (&cells)[kNameLength],
                    int32_t& length)
{
    vscp.Load(in);
    global.Load(in);
    LeReader r(in);
    ReadNameCells(r, cells);
    // A stored 40 becomes 12 and -1 becomes 0.
    length = ClampNameLength(r.I32());
}

} // namespace sonvia

wxIMPLEMENT_DYNAMIC_CLASS(CBaseName, wxObject);

CBaseName::CBaseName(const CVscpInfo& vscp, const CGlobalInfo& global, const char* twelve)
    : NameRecord(vscp, global)
{
    // Twelve bytes are read whatever they hold, so the caller must supply that many; length keeps
    // its default of 12.
    std::memcpy(text, twelve, sonvia::kNameLength);
}

#include "model/CBaseName.h"

#include <cstring>

#include "util/CharCell.h"
#include "util/CodePage.h"
#include "util/LeStream.h"

namespace sonvia {

void EncodeName(const wxString& text, uint8_t (&cells)[kNameLength])
{
    int i = 0;
    for (auto it = text.begin(); it != text.end() && i < kNameLength; ++it, ++i)
        cells[i] = ToCp1252(*it);
    for (; i < kNameLength; ++i)
        cells[i] = ' ';
}

wxString DecodeName(const uint8_t (&cells)[kNameLength])
{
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

} // namespace sonvia

wxIMPLEMENT_DYNAMIC_CLASS(CBaseName, wxObject);

CBaseName::CBaseName(const CVscpInfo& vscp, const CGlobalInfo& global, const char* twelve)
    : VscpInfo(vscp), GlobalInfo(global)
{
    std::memcpy(text, twelve, sonvia::kNameLength);
}

void CBaseName::Copy(const CBaseName& other)
{
    VscpInfo = other.VscpInfo;
    GlobalInfo = other.GlobalInfo;
    CopyText(other);
}

void CBaseName::CopyText(const CBaseName& other)
{
    length = sonvia::ClampNameLength(other.length);
    std::memcpy(text, other.text, static_cast<size_t>(length));
}

void CBaseName::SetName(const wxString& name)
{
    sonvia::EncodeName(name, text);
}

wxString CBaseName::GetName() const
{
    return sonvia::DecodeName(text);
}

void CBaseName::Save(wxOutputStream& out) const
{
    VscpInfo.Save(out);
    GlobalInfo.Save(out);
    sonvia::LeWriter w(out);
    sonvia::WriteNameCells(w, text);
    w.I32(length);
}

void CBaseName::Load(wxInputStream& in)
{
    VscpInfo.Load(in);
    GlobalInfo.Load(in);
    sonvia::LeReader r(in);
    sonvia::ReadNameCells(r, text);
    length = sonvia::ClampNameLength(r.I32());
}

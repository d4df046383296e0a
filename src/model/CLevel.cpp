#include "model/CLevel.h"

#include <wx/txtstrm.h>

#include <array>

#include "model/BlockFields.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLevel, wxObject);

namespace {
// Member order; one byte a register, the fields of the channel's level word.
constexpr std::array<sonvia::ParamField<CLevel>, 4> kFields{{
    {&CLevel::Gain, 0, 1, 0, 0, 8},
    {&CLevel::Level, 1, 1, 0, 8, 8},
    {&CLevel::Mute, 2, 1, 0, 16, 2},
    {&CLevel::Pol, 3, 1, 0, 18, 2},
}};
} // namespace

CLevel::CLevel(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& gain, const CBaseData& level,
               const CBaseData& mute, const CBaseData& pol)
{
    Set(header, display, gain, level, mute, pol);
}

void CLevel::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& gain,
                 const CBaseData& level, const CBaseData& mute, const CBaseData& pol)
{
    GlobalInfo = header;
    GraphInfo = display;
    Gain.Copy(gain);
    Level.Copy(level);
    Mute.Copy(mute);
    Pol.Copy(pol);
}

void CLevel::Copy(const CLevel& other)
{
    Set(other.GlobalInfo, other.GraphInfo, other.Gain, other.Level, other.Mute, other.Pol);
}

void CLevel::SetModified(uint8_t flag)
{
    sonvia::SetBlockModified(*this, kFields, flag);
}

void CLevel::Save(wxOutputStream& out) const
{
    sonvia::SaveBlock(*this, kFields, out);
}

void CLevel::Load(wxInputStream& in)
{
    sonvia::LoadBlock(*this, kFields, in);
}

void CLevel::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    sonvia::ApplyParam<CLevel>(*this, kFields, msg.Reg(), msg);
}

bool CLevel::ClampValues()
{
    return sonvia::ClampParams<CLevel>(*this, kFields);
}

void CLevel::ExportSource(wxTextOutputStream& out, int mode) const
{
    if (mode == 0) {
        sonvia::SourceList(out) << Gain << Level << Mute << Pol;
    } else if (mode == 1) {
        sonvia::SourceList(out, false) << Mute << Pol << Gain << Level;
    } else {
        sonvia::SourceList(out, false) << Pol << Gain << Level;
    }
}

void CLevel::PackWord(uint32_t& word) const
{
    sonvia::PackParams<CLevel>(*this, kFields, &word);
}

void CLevel::UnpackWord(uint32_t word)
{
    sonvia::UnpackParams<CLevel>(*this, kFields, &word);
}

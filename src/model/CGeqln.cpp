#include "model/CGeqln.h"

#include "model/BlockFields.h"

wxIMPLEMENT_DYNAMIC_CLASS(CGeqln, wxObject);

namespace {
constexpr int kGainFirstRegister = 3;
constexpr int kGainLastRegister = 30;
} // namespace

// Member order; the register column names the type only (a band's gain register depends on
// its position), the bit fields are those of the band's word in the equaliser's region.
const std::array<sonvia::ParamField<CGeqln>, 4> CGeqln::kFields{{
    {&CGeqln::Type, 0, 1, 0, 0, 3},
    {&CGeqln::Freq, -1, 1, 0, 3, 5},
    {&CGeqln::Gain, -1, 1, 0, 8, 8},
    {&CGeqln::Active, -1, 1, 0, 16, 2},
}};

CGeqln::CGeqln(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& freq,
               const CBaseData& gain, const CBaseData& active)
{
    Set(header, display, type, freq, gain, active);
}

void CGeqln::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type,
                 const CBaseData& freq, const CBaseData& gain, const CBaseData& active)
{
    GlobalInfo = header;
    GraphInfo = display;
    Type.Copy(type);
    Freq.Copy(freq);
    Gain.Copy(gain);
    Active.Copy(active);
}

void CGeqln::Copy(const CGeqln& other)
{
    Set(other.GlobalInfo, other.GraphInfo, other.Type, other.Freq, other.Gain, other.Active);
}

void CGeqln::Save(wxOutputStream& out) const
{
    sonvia::SaveBlock(*this, kFields, out);
}

void CGeqln::Load(wxInputStream& in)
{
    sonvia::LoadBlock(*this, kFields, in);
}

void CGeqln::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    const int reg = msg.Reg();
    if (reg >= kGainFirstRegister && reg <= kGainLastRegister)
        Gain.value = msg.Byte();
    else
        sonvia::ApplyParam<CGeqln>(*this, kFields, reg, msg);
}

bool CGeqln::ClampValues()
{
    return sonvia::ClampParams<CGeqln>(*this, kFields);
}

#include "model/CParEq.h"

#include <array>

#include <wx/txtstrm.h>

#include "model/BlockFields.h"

wxIMPLEMENT_DYNAMIC_CLASS(CParEq, wxObject);

namespace {
// Registers are the band-relative ones (bank register mod 6); word 0 is word A.
constexpr std::array<sonvia::ParamField<CParEq>, 6> kFields{{
    {&CParEq::Type, 0, 1, 0, 0, 5},
    {&CParEq::Freq, 3, 1, 0, 5, 8},
    {&CParEq::Band, 2, 1, 0, 13, 8},
    {&CParEq::Gain, 1, 1, 0, 21, 8},
    {&CParEq::Flat, 4, 1, 0, 29, 2},
    {&CParEq::Slope, 5, 1, 1, 0, 6},
}};

// Registers beyond the five bands the devices address.
constexpr int kLastRegister = 29;
} // namespace

CParEq::CParEq(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& freq,
               const CBaseData& band, const CBaseData& gain, const CBaseData& flat, const CBaseData& slope)
{
    Set(header, display, type, freq, band, gain, flat, slope);
}

void CParEq::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type,
                 const CBaseData& freq, const CBaseData& band, const CBaseData& gain, const CBaseData& flat,
                 const CBaseData& slope)
{
    GlobalInfo = header;
    GraphInfo = display;
    Type.Copy(type);
    Freq.Copy(freq);
    Band.Copy(band);
    Gain.Copy(gain);
    Flat.Copy(flat);
    Slope.Copy(slope);
}

void CParEq::Copy(const CParEq& other)
{
    Set(other.GlobalInfo, other.GraphInfo, other.Type, other.Freq, other.Band, other.Gain, other.Flat,
        other.Slope);
}

void CParEq::CopyValues(const CParEq& other)
{
    sonvia::CopyBlockValues(*this, other, kFields);
}

void CParEq::SetModified(uint8_t flag)
{
    sonvia::SetBlockModified(*this, kFields, flag);
}

void CParEq::Save(wxOutputStream& out) const
{
    sonvia::SaveBlock(*this, kFields, out);
}

void CParEq::Load(wxInputStream& in)
{
    sonvia::LoadBlock(*this, kFields, in);
}

void CParEq::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    const int reg = msg.Reg();
    if (reg <= kLastRegister)
        sonvia::ApplyParam<CParEq>(*this, kFields, reg % kRegisters, msg);
}

bool CParEq::ClampValues()
{
    return sonvia::ClampParams<CParEq>(*this, kFields);
}

void CParEq::PackSetup(uint8_t* words) const
{
    sonvia::PackRecord<kSetupSize / 4>(*this, kFields, words);
}

void CParEq::UnpackSetup(const uint8_t* words)
{
    sonvia::UnpackRecord<kSetupSize / 4>(*this, kFields, words);
}

void CParEq::ExportSource(wxTextOutputStream& out, bool dspOrder) const
{
    if (!dspOrder) {
        sonvia::SourceList(out) << Type << Freq << Band << Gain << Flat << Slope;
        return;
    }
    out << "{";
    for (const CBaseData* p : {&Type, &Freq, &Band, &Gain, &Slope, &Flat})
        out << wxString::Format("%d,", p->value);
    out << "}";
}

#include "model/CDelay.h"

#include <array>

#include <wx/txtstrm.h>

#include "model/BlockFields.h"

wxIMPLEMENT_DYNAMIC_CLASS(CDelay, wxObject);

namespace {
constexpr std::array<sonvia::ParamField<CDelay>, 6> kFields{{
    {&CDelay::Dly, 0, 4, 0, 0, 32},
    {&CDelay::DUnit, 4, 1, 1, 0, 3},
    {&CDelay::Temp, 5, 1, 1, 3, 9},
    {&CDelay::TUnit, 6, 1, 1, 12, 1},
    {&CDelay::Hum, 7, 1, 1, 13, 6},
    {&CDelay::MaxDly, 8, 4, 2, 0, 32},
}};
} // namespace

CDelay::CDelay(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& dly, const CBaseData& dUnit,
               const CBaseData& temp, const CBaseData& tUnit, const CBaseData& hum, const CBaseData& maxDly)
{
    Set(header, display, dly, dUnit, temp, tUnit, hum, maxDly);
}

void CDelay::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& dly,
                 const CBaseData& dUnit, const CBaseData& temp, const CBaseData& tUnit, const CBaseData& hum,
                 const CBaseData& maxDly)
{
    GlobalInfo = header;
    GraphInfo = display;
    Dly.Copy(dly);
    DUnit.Copy(dUnit);
    Temp.Copy(temp);
    TUnit.Copy(tUnit);
    Hum.Copy(hum);
    MaxDly.Copy(maxDly);
}

void CDelay::Copy(const CDelay& other)
{
    Set(other.GlobalInfo, other.GraphInfo, other.Dly, other.DUnit, other.Temp, other.TUnit, other.Hum,
        other.MaxDly);
}

void CDelay::SetModified(uint8_t flag)
{
    sonvia::SetBlockModified(*this, kFields, flag);
}

void CDelay::Save(wxOutputStream& out) const
{
    sonvia::SaveBlock(*this, kFields, out);
}

void CDelay::Load(wxInputStream& in)
{
    sonvia::LoadBlock(*this, kFields, in);
}

void CDelay::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    sonvia::ApplyParam<CDelay>(*this, kFields, msg.Reg(), msg);
}

bool CDelay::ClampValues()
{
    return sonvia::ClampParams<CDelay>(*this, kFields);
}

void CDelay::ExportSource(wxTextOutputStream& out) const
{
    sonvia::SourceList(out) << Dly << DUnit << Temp << TUnit << Hum << MaxDly;
}

void CDelay::PackWords(uint32_t& word0, uint32_t& word1, uint32_t& word2) const
{
    uint32_t words[3] = {word0, word1, word2};
    sonvia::PackParams<CDelay>(*this, kFields, words);
    word0 = words[0];
    word1 = words[1];
    word2 = words[2];
}

void CDelay::UnpackWords(uint32_t word0, uint32_t word1, uint32_t word2)
{
    const uint32_t words[3] = {word0, word1, word2};
    sonvia::UnpackParams<CDelay>(*this, kFields, words);
}

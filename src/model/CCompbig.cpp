#include "model/CCompbig.h"

#include <array>

#include "model/BlockFields.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCompbig, wxObject);

namespace {
// Member order; register 6 names no parameter.
constexpr std::array<sonvia::ParamField<CCompbig>, 8> kFields{{
    {&CCompbig::Atk, 0, 1, 0, 0, 7},
    {&CCompbig::Rel, 1, 1, 0, 7, 7},
    {&CCompbig::Limiter, 4, 1, 0, 14, 1},
    {&CCompbig::Ratio, 2, 1, 0, 15, 5},
    {&CCompbig::Knee, 3, 1, 0, 20, 4},
    {&CCompbig::Threshold, 5, 1, 0, 24, 8},
    {&CCompbig::Makeup, 7, 1, 1, 0, 7},
    {&CCompbig::Flag8, 8, 1, 1, 7, 1},
}};
} // namespace

CCompbig::CCompbig(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& atk,
                   const CBaseData& rel, const CBaseData& limiter, const CBaseData& ratio, const CBaseData& knee,
                   const CBaseData& threshold, const CBaseData& makeup, const CBaseData& flag8, const CVum& vum)
{
    Set(header, display, atk, rel, limiter, ratio, knee, threshold, makeup, flag8, vum);
}

void CCompbig::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& atk,
                   const CBaseData& rel, const CBaseData& limiter, const CBaseData& ratio, const CBaseData& knee,
                   const CBaseData& threshold, const CBaseData& makeup, const CBaseData& flag8, const CVum& vum)
{
    GlobalInfo = header;
    GraphInfo = display;
    Atk.Copy(atk);
    Rel.Copy(rel);
    Limiter.Copy(limiter);
    Ratio.Copy(ratio);
    Knee.Copy(knee);
    Threshold.Copy(threshold);
    Makeup.Copy(makeup);
    Flag8.Copy(flag8);
    Vum.Copy(vum);
}

void CCompbig::Copy(const CCompbig& other)
{
    sonvia::CopyBlock(*this, other, kFields, &CCompbig::Vum);
}

void CCompbig::CopyValues(const CCompbig& other)
{
    sonvia::CopyBlockValues(*this, other, kFields, &CCompbig::Vum);
}

void CCompbig::SetModified(uint8_t flag)
{
    sonvia::SetBlockModified(*this, kFields, flag, &CCompbig::Vum);
}

void CCompbig::Save(wxOutputStream& out) const
{
    sonvia::SaveBlock(*this, kFields, out, &CCompbig::Vum);
}

void CCompbig::Load(wxInputStream& in)
{
    sonvia::LoadBlock(*this, kFields, in, &CCompbig::Vum);
}

void CCompbig::PackSetup(uint8_t* record) const
{
    sonvia::PackRecord<kRecordSize / 4>(*this, kFields, record, [this](uint32_t* words) { Vum.PackWord(words[2]); });
}

void CCompbig::UnpackSetup(const uint8_t* record)
{
    sonvia::UnpackRecord<kRecordSize / 4>(*this, kFields, record, [this](const uint32_t* words) { Vum.UnpackWord(words[2]); });
}

void CCompbig::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    if (!sonvia::ApplyParam<CCompbig>(*this, kFields, msg.Reg(), msg))
        Vum.ApplyRegister(msg.Reg() - kMeterRegister, msg);
}

bool CCompbig::ClampValues()
{
    return sonvia::ClampParams<CCompbig>(*this, kFields);
}

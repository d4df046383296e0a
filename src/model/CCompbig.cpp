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
    GlobalInfo = other.GlobalInfo;
    GraphInfo = other.GraphInfo;
    sonvia::CopyParams<CCompbig>(*this, other, kFields);
    Vum.Copy(other.Vum);
}

void CCompbig::CopyValues(const CCompbig& other)
{
    sonvia::CopyParamValues<CCompbig>(*this, other, kFields);
    Vum.CopyValues(other.Vum);
}

void CCompbig::SetModified(uint8_t flag)
{
    GlobalInfo.modified = flag;
    sonvia::SetParamsModified<CCompbig>(*this, kFields, flag);
    Vum.SetModified(flag);
}

void CCompbig::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    sonvia::SaveParams<CCompbig>(*this, kFields, out);
    Vum.Save(out);
}

void CCompbig::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    sonvia::LoadParams<CCompbig>(*this, kFields, in);
    Vum.Load(in);
}

void CCompbig::PackSetup(uint8_t* record) const
{
    uint32_t words[3];
    sonvia::ReadWords(record, words);
    sonvia::PackParams<CCompbig>(*this, kFields, words);
    Vum.PackWord(words[2]);
    sonvia::WriteWords(record, words);
}

void CCompbig::UnpackSetup(const uint8_t* record)
{
    uint32_t words[3];
    sonvia::ReadWords(record, words);
    sonvia::UnpackParams<CCompbig>(*this, kFields, words);
    Vum.UnpackWord(words[2]);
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

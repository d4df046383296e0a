#include "model/CComp.h"

#include <array>
#include <initializer_list>

#include <wx/txtstrm.h>

#include "model/BlockFields.h"

wxIMPLEMENT_DYNAMIC_CLASS(CComp, wxObject);

namespace {
// Member order; the registers run in another order (3 Limiter, 4 MaxThresh, 5 Thresh).
constexpr std::array<sonvia::ParamField<CComp>, 7> kFields{{
    {&CComp::Atk, 0, 1, 0, 0, 7},
    {&CComp::Rel, 1, 1, 0, 7, 7},
    {&CComp::Ratio, 2, 1, 0, 14, 5},
    {&CComp::MaxThresh, 4, 1, 0, 19, 8},
    {&CComp::Thresh, 5, 1, 1, 0, 8},
    {&CComp::Limiter, 3, 1, 1, 8, 1},
    {&CComp::ThreshUnit, 6, 1, 1, 9, 2},
}};
} // namespace

CComp::CComp(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& atk, const CBaseData& rel,
             const CBaseData& ratio, const CBaseData& maxThresh, const CBaseData& thresh, const CBaseData& limiter,
             const CBaseData& threshUnit, const CVum& vum)
{
    Set(header, display, atk, rel, ratio, maxThresh, thresh, limiter, threshUnit, vum);
}

void CComp::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& atk, const CBaseData& rel,
                const CBaseData& ratio, const CBaseData& maxThresh, const CBaseData& thresh,
                const CBaseData& limiter, const CBaseData& threshUnit, const CVum& vum)
{
    GlobalInfo = header;
    GraphInfo = display;
    Atk.Copy(atk);
    Rel.Copy(rel);
    Ratio.Copy(ratio);
    MaxThresh.Copy(maxThresh);
    Thresh.Copy(thresh);
    Limiter.Copy(limiter);
    ThreshUnit.Copy(threshUnit);
    Vum.Copy(vum);
}

void CComp::Copy(const CComp& other)
{
    sonvia::CopyBlock(*this, other, kFields, &CComp::Vum);
}

void CComp::CopyValues(const CComp& other)
{
    sonvia::CopyBlockValues(*this, other, kFields, &CComp::Vum);
}

void CComp::SetModified(uint8_t flag)
{
    sonvia::SetBlockModified(*this, kFields, flag, &CComp::Vum);
}

void CComp::Save(wxOutputStream& out) const
{
    sonvia::SaveBlock(*this, kFields, out, &CComp::Vum);
}

void CComp::Load(wxInputStream& in)
{
    sonvia::LoadBlock(*this, kFields, in, &CComp::Vum);
}

void CComp::PackSetup(uint8_t* record) const
{
    sonvia::PackRecord<kRecordSize / 4>(*this, kFields, record, [this](uint32_t* words) { Vum.PackWord(words[2]); });
}

void CComp::UnpackSetup(const uint8_t* record)
{
    sonvia::UnpackRecord<kRecordSize / 4>(*this, kFields, record, [this](const uint32_t* words) { Vum.UnpackWord(words[2]); });
}

void CComp::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    if (!sonvia::ApplyParam<CComp>(*this, kFields, msg.Reg(), msg))
        Vum.ApplyRegister(msg.Reg() - kMeterRegister, msg);
}

bool CComp::ClampValues()
{
    return sonvia::ClampParams<CComp>(*this, kFields);
}

void CComp::ExportSource(wxTextOutputStream& out, int mode) const
{
    auto each = [&out](std::initializer_list<const CBaseData*> params) {
        for (const CBaseData* p : params)
            out << wxString::Format("%d,", p->value);
    };
    if (mode == 0) {
        out << "{";
        each({&Atk, &Rel, &Ratio, &MaxThresh, &Thresh, &Limiter, &ThreshUnit});
        Vum.ExportSource(out);
        out << "}";
    } else {
        each({&Atk, &Rel, &Limiter, &Ratio, &Thresh, &MaxThresh});
    }
}

#include "model/CRta.h"

#include <array>

#include "model/BlockFields.h"

using sonvia::UnpackBits;

wxIMPLEMENT_DYNAMIC_CLASS(CRta, wxObject);

namespace {
// Member order; no message reaches them; the fields of the first word of the utility region.
constexpr std::array<sonvia::ParamField<CRta>, 3> kFields{{
    {&CRta::RtaParam1, -1, 1, 0, 7, 3},
    {&CRta::MicGain, -1, 1, 0, 0, 7},
    {&CRta::RtaParam3, -1, 1, 0, 10, 2},
}};
// A band's word of the utility region, one word per band after the analyser's.
constexpr std::array<sonvia::ParamField<CRtaln>, 2> kBandFields{{
    {&CRtaln::BandIndex, -1, 1, 0, 0, 5},
    {&CRtaln::BandLevel, -1, 1, 0, 5, 5},
}};
} // namespace

CRta::CRta(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& rtaParam1,
           const CBaseData& micGain, const CBaseData& rtaParam3, const CRtaln (&bands)[kBands])
{
    Set(header, display, rtaParam1, micGain, rtaParam3, bands);
}

void CRta::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& rtaParam1,
               const CBaseData& micGain, const CBaseData& rtaParam3, const CRtaln (&bands)[kBands])
{
    GlobalInfo = header;
    GraphInfo = display;
    BandCount = kBands;
    RtaParam1.Copy(rtaParam1);
    MicGain.Copy(micGain);
    RtaParam3.Copy(rtaParam3);
    for (int n = 0; n < kBands; ++n)
        Band[n].Copy(bands[n]);
}

void CRta::Copy(const CRta& other)
{
    Set(other.GlobalInfo, other.GraphInfo, other.RtaParam1, other.MicGain, other.RtaParam3, other.Band);
    BandCount = other.BandCount;
}

void CRta::SetModified(uint8_t flag)
{
    GlobalInfo.modified = flag;
    sonvia::SetParamsModified<CRta>(*this, kFields, flag);
    for (CRtaln& band : Band)
        sonvia::SetBlockModified(band, kBandFields, flag);
}

void CRta::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    sonvia::SaveInt(out, BandCount);
    sonvia::SaveParams<CRta>(*this, kFields, out);
    for (const CRtaln& band : Band)
        band.Save(out);
}

void CRta::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    BandCount = sonvia::LoadInt(in);
    sonvia::LoadParams<CRta>(*this, kFields, in);
    for (CRtaln& band : Band)
        sonvia::LoadBlock(band, kBandFields, in);
}

bool CRta::ClampValues()
{
    return sonvia::ClampParams<CRta>(*this, kFields);
}

void CRta::PackUtility(uint8_t* region) const
{
    sonvia::PackRecord<1>(*this, kFields, region);
    for (int n = 0; n < kBands; ++n)
        sonvia::PackRecord<1>(Band[n], kBandFields, region + 4 * (n + 1));
}

void CRta::UnpackUtility(const uint8_t* region)
{
    sonvia::UnpackRecord<1>(*this, kFields, region);
    for (int n = 0; n < kBands; ++n)
        sonvia::UnpackRecord<1>(Band[n], kBandFields, region + 4 * (n + 1));
}

void CRta::ApplyLevelWords(uint32_t first, uint32_t second)
{
    constexpr int kPageBands = 12;
    const int page = static_cast<int>(UnpackBits(first, 0, 2));
    if (page == 3)
        return;
    for (int f = 0; f < kPageBands; ++f) {
        const int n = page * kPageBands + f;
        if (n >= kBands)
            break;
        const uint32_t level = f < 6 ? UnpackBits(first, 2 + 5 * f, 5) : UnpackBits(second, 5 * (f - 6), 5);
        Band[n].BandLevel.value = static_cast<int32_t>(level);
    }
}

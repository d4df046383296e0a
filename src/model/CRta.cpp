#include "model/CRta.h"

#include "util/Bits.h"

using sonvia::PackInto;
using sonvia::UnpackBits;

wxIMPLEMENT_DYNAMIC_CLASS(CRta, wxObject);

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
    sonvia::SetModifiedAll(flag, RtaParam1, MicGain, RtaParam3);
    for (CRtaln& band : Band) {
        band.GlobalInfo.modified = flag;
        sonvia::SetModifiedAll(flag, band.BandIndex, band.BandLevel);
    }
}

void CRta::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    sonvia::SaveInt(out, BandCount);
    RtaParam1.Save(out);
    MicGain.Save(out);
    RtaParam3.Save(out);
    for (const CRtaln& band : Band)
        band.Save(out);
}

void CRta::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    BandCount = sonvia::LoadInt(in);
    RtaParam1.Load(in);
    MicGain.Load(in);
    RtaParam3.Load(in);
    for (CRtaln& band : Band) {
        sonvia::LoadHead(in, band.GlobalInfo, band.GraphInfo);
        band.BandIndex.Load(in);
        band.BandLevel.Load(in);
    }
}

bool CRta::ClampValues()
{
    return sonvia::ClampAll(RtaParam1, MicGain, RtaParam3);
}

void CRta::PackUtility(uint8_t* region) const
{
    uint32_t word = sonvia::GetLe32(region);
    PackInto(word, 0, 7, MicGain.value);
    PackInto(word, 7, 3, RtaParam1.value);
    PackInto(word, 10, 2, RtaParam3.value);
    sonvia::PutLe32(region, word);
    for (int n = 0; n < kBands; ++n) {
        uint8_t* p = region + 4 * (n + 1);
        word = sonvia::GetLe32(p);
        PackInto(word, 0, 5, Band[n].BandIndex.value);
        PackInto(word, 5, 5, Band[n].BandLevel.value);
        sonvia::PutLe32(p, word);
    }
}

void CRta::UnpackUtility(const uint8_t* region)
{
    uint32_t word = sonvia::GetLe32(region);
    MicGain.value = static_cast<int32_t>(UnpackBits(word, 0, 7));
    RtaParam1.value = static_cast<int32_t>(UnpackBits(word, 7, 3));
    RtaParam3.value = static_cast<int32_t>(UnpackBits(word, 10, 2));
    for (int n = 0; n < kBands; ++n) {
        word = sonvia::GetLe32(region + 4 * (n + 1));
        Band[n].BandIndex.value = static_cast<int32_t>(UnpackBits(word, 0, 5));
        Band[n].BandLevel.value = static_cast<int32_t>(UnpackBits(word, 5, 5));
    }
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

#pragma once

#include <cstddef>

#include "model/CRtaln.h"

// Real-time analyser of the processor's utility part: three settings (among them the
// measurement-microphone gain) and 31 bands. It travels in the utility image, not in
// parameter messages.
class CRta : public wxObject {
public:
    static constexpr int kBands = 31;

    CRta() = default;
    CRta(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& rtaParam1, const CBaseData& micGain,
         const CBaseData& rtaParam3, const CRtaln (&bands)[kBands]);
    CRta(const CRta& other) : wxObject() { Copy(other); }
    CRta& operator=(const CRta& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& rtaParam1,
             const CBaseData& micGain, const CBaseData& rtaParam3, const CRtaln (&bands)[kBands]);
    void Copy(const CRta& other);
    void SetModified(uint8_t flag);
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    bool ClampValues();

    // The analyser region of the utility image: 32 little-endian words from `region`.
    // Bits outside the fields keep what the buffer held.
    void PackUtility(uint8_t* region) const;
    void UnpackUtility(const uint8_t* region);

    // One live level report of the device (two words): bits 0-1 of the first word pick
    // the page of bands, whose 5-bit level codes follow. Only band levels change.
    void ApplyLevelWords(uint32_t first, uint32_t second);

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    int32_t BandCount = 0;
    CBaseData RtaParam1;
    CBaseData MicGain;
    CBaseData RtaParam3;
    CRtaln Band[kBands];  // Band[0] is band 1

    static constexpr int kStreamSize = 4179;
    static constexpr size_t kUtilityOffset = 0;
    static constexpr size_t kUtilityBytes = 128;

private:
    wxDECLARE_DYNAMIC_CLASS(CRta);
};

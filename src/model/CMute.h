#pragma once

#include <cstddef>

#include "model/BlockIo.h"

// Nine one-bit switches of the processor's utility part (a selector and eight flags).
// It travels as one word of the utility image; its owner sets its modified bytes.
class CMute : public wxObject {
public:
    static constexpr int kParams = 9;

    CMute() = default;
    CMute(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& muteSelect, const CBaseData& mute1,
          const CBaseData& mute2, const CBaseData& mute3, const CBaseData& mute4, const CBaseData& mute5,
          const CBaseData& mute6, const CBaseData& mute7, const CBaseData& mute8);
    CMute(const CMute& other) : wxObject() { Copy(other); }
    CMute& operator=(const CMute& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& muteSelect,
             const CBaseData& mute1, const CBaseData& mute2, const CBaseData& mute3, const CBaseData& mute4,
             const CBaseData& mute5, const CBaseData& mute6, const CBaseData& mute7, const CBaseData& mute8);
    void Copy(const CMute& other);
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);

    // The block's little-endian word of the utility image: bit k holds parameter k
    // (0 the selector, 1..8 the flags); bits 9-31 keep what the buffer held.
    void PackUtility(uint8_t* word) const;
    void UnpackUtility(const uint8_t* word);

    // Parameter k in member order; nullptr outside 0..8.
    CBaseData* Param(int k);
    const CBaseData* Param(int k) const;

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CBaseData MuteSelect;
    CBaseData Mute1;
    CBaseData Mute2;
    CBaseData Mute3;
    CBaseData Mute4;
    CBaseData Mute5;
    CBaseData Mute6;
    CBaseData Mute7;
    CBaseData Mute8;

    static constexpr int kStreamSize = 458;
    // Where the utility image holds the first and the second mute block.
    static constexpr size_t kUtilityOffset[2] = {852, 856};
    static constexpr size_t kUtilityBytes = 4;

private:
    wxDECLARE_DYNAMIC_CLASS(CMute);
};

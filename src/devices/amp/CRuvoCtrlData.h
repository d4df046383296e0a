#pragma once

#include <cstdint>

#include <wx/object.h>

// Live control and protection flags of an amplifier, as its last events reported them.
class CRuvoCtrlData : public wxObject {
public:
    static constexpr int kChannels = 4;

    CRuvoCtrlData() = default;

    // Two bits per channel of a flag word: inputs 1-4 in bits 0-7, outputs 1-4 in bits
    // 8-15, a channel's first flag in the even bit; the upper half is not used.
    void DecodeFlags(uint32_t word);

    uint8_t InputFlag1[kChannels] = {};
    uint8_t InputFlag2[kChannels] = {};
    uint8_t OutputFlag1[kChannels] = {};
    uint8_t OutputFlag2[kChannels] = {};
    uint8_t Protect[kChannels] = {};
    uint8_t ProtectFurther = 0;
    int32_t CtrlWord = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(CRuvoCtrlData);
};

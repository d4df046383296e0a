#pragma once

#include <cstddef>

#include "model/TableBlock.h"

// Nine one-bit switches of the processor's utility part (a selector and eight flags).
// Its image is one word of the utility image: bit k holds parameter k (0 the selector,
// 1..8 the flags). Its owner sets its modified bytes.
class CMute : public sonvia::TableBlock<CMute, 4> {
public:
    static constexpr int kParams = 9;

    CMute() = default;
    CMute(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& muteSelect, const CBaseData& mute1,
          const CBaseData& mute2, const CBaseData& mute3, const CBaseData& mute4, const CBaseData& mute5,
          const CBaseData& mute6, const CBaseData& mute7, const CBaseData& mute8)
    {
        Assign(header, display, {&muteSelect, &mute1, &mute2, &mute3, &mute4, &mute5, &mute6, &mute7, &mute8});
    }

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
    static constexpr size_t kUtilityBytes = kImageBytes;

private:
    wxDECLARE_DYNAMIC_CLASS(CMute);
};

// Member order; parameter k is bit k of the word and no message reaches it.
template <>
struct sonvia::BlockTable<CMute> {
    static constexpr std::array<ParamField<CMute>, CMute::kParams> kFields{{
        {&CMute::MuteSelect, -1, 1, 0, 0, 1},
        {&CMute::Mute1, -1, 1, 0, 1, 1},
        {&CMute::Mute2, -1, 1, 0, 2, 1},
        {&CMute::Mute3, -1, 1, 0, 3, 1},
        {&CMute::Mute4, -1, 1, 0, 4, 1},
        {&CMute::Mute5, -1, 1, 0, 5, 1},
        {&CMute::Mute6, -1, 1, 0, 6, 1},
        {&CMute::Mute7, -1, 1, 0, 7, 1},
        {&CMute::Mute8, -1, 1, 0, 8, 1},
    }};
};

#pragma once

#include <cstdint>

#include "model/TableBlock.h"

// One timed event of a scene program: weekday, hour, minute, target, what to set, the
// value and the enable flag. Its image is the event's 8-byte record of the utility image.
// No parameter message reaches it.
class CSingleScene : public sonvia::TableBlock<CSingleScene, 8> {
public:
    CSingleScene() = default;
    CSingleScene(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& day, const CBaseData& timeHH,
                 const CBaseData& timeMM, const CBaseData& chan, const CBaseData& par, const CBaseData& val,
                 const CBaseData& en)
    {
        Set(header, display, day, timeHH, timeMM, chan, par, val, en);
    }

    // Head and the seven parameters whole; the position becomes 0.
    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& day, const CBaseData& timeHH,
             const CBaseData& timeMM, const CBaseData& chan, const CBaseData& par, const CBaseData& val,
             const CBaseData& en)
    {
        Assign(header, display, {&day, &timeHH, &timeMM, &chan, &par, &val, &en});
        Index = 0;
    }

    // The event's place 0..15 in its program; neither streamed nor packed.
    int32_t Index = 0;
    CBaseData Day;
    CBaseData TimeHH;
    CBaseData TimeMM;
    CBaseData Chan;
    CBaseData Par;
    CBaseData Val;
    CBaseData En;

    static constexpr int kStreamSize = 364;

private:
    wxDECLARE_DYNAMIC_CLASS(CSingleScene);
};

// Member order; word 0 holds day to par, the byte at 4 the value, bits 8-9 of word 1 the flag.
template <>
struct sonvia::BlockTable<CSingleScene> {
    static constexpr std::array<ParamField<CSingleScene>, 7> kFields{{
        {&CSingleScene::Day, -1, 1, 0, 0, 3},
        {&CSingleScene::TimeHH, -1, 1, 0, 3, 5},
        {&CSingleScene::TimeMM, -1, 1, 0, 8, 6},
        {&CSingleScene::Chan, -1, 1, 0, 14, 8},
        {&CSingleScene::Par, -1, 1, 0, 22, 8},
        {&CSingleScene::Val, -1, 1, 1, 0, 8},
        {&CSingleScene::En, -1, 1, 1, 8, 2},
    }};
};

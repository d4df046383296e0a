#pragma once

#include "model/CVum.h"

// Extended compressor of the processor's inputs: knee and make-up gain, and a meter. Its
// image is the 12-byte record of the processor's input channel (the meter in word 2).
class CCompbig : public sonvia::TableBlock<CCompbig, 12> {
public:
    CCompbig() = default;
    CCompbig(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& atk, const CBaseData& rel,
             const CBaseData& limiter, const CBaseData& ratio, const CBaseData& knee, const CBaseData& threshold,
             const CBaseData& makeup, const CBaseData& flag8, const CVum& vum)
        : Vum(vum)
    {
        Assign(header, display, {&atk, &rel, &limiter, &ratio, &knee, &threshold, &makeup, &flag8});
    }

    CBaseData Atk;
    CBaseData Rel;
    CBaseData Limiter;
    CBaseData Ratio;
    CBaseData Knee;
    CBaseData Threshold;
    CBaseData Makeup;
    CBaseData Flag8;
    CVum Vum;

    static constexpr int kStreamSize = 587;
    static constexpr int kRecordSize = kImageBytes;
    static constexpr int kMeterRegister = 9;

private:
    wxDECLARE_DYNAMIC_CLASS(CCompbig);
};

// Member order; register 6 names no parameter. The meter is not clamped.
template <>
struct sonvia::BlockTable<CCompbig> {
    static constexpr std::array<ParamField<CCompbig>, 8> kFields{{
        {&CCompbig::Atk, 0, 1, 0, 0, 7},
        {&CCompbig::Rel, 1, 1, 0, 7, 7},
        {&CCompbig::Limiter, 4, 1, 0, 14, 1},
        {&CCompbig::Ratio, 2, 1, 0, 15, 5},
        {&CCompbig::Knee, 3, 1, 0, 20, 4},
        {&CCompbig::Threshold, 5, 1, 0, 24, 8},
        {&CCompbig::Makeup, 7, 1, 1, 0, 7},
        {&CCompbig::Flag8, 8, 1, 1, 7, 1},
    }};
    static constexpr std::tuple kParts{Nested<CCompbig, CVum>{&CCompbig::Vum, 8, CCompbig::kMeterRegister}};
};

#pragma once

#include "model/CVum.h"

class wxTextOutputStream;

// Compressor/limiter stage of a channel with its gain-reduction meter. Its image is the
// 12-byte compressor record of a channel (three words, the meter in the third).
class CComp : public sonvia::TableBlock<CComp, 12> {
public:
    CComp() = default;
    CComp(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& atk, const CBaseData& rel,
          const CBaseData& ratio, const CBaseData& maxThresh, const CBaseData& thresh, const CBaseData& limiter,
          const CBaseData& threshUnit, const CVum& vum)
        : Vum(vum)
    {
        Assign(header, display, {&atk, &rel, &ratio, &maxThresh, &thresh, &limiter, &threshUnit});
    }

    // Mode 0: braced initialiser with the meter; any other: the channel's DSP list.
    void ExportSource(wxTextOutputStream& out, int mode = 0) const;

    CBaseData Atk;
    CBaseData Rel;
    CBaseData Ratio;
    CBaseData MaxThresh;
    CBaseData Thresh;
    CBaseData Limiter;
    CBaseData ThreshUnit;
    CVum Vum;

    static constexpr int kStreamSize = 540;
    static constexpr int kRecordSize = kImageBytes;
    static constexpr int kMeterRegister = 7;

private:
    wxDECLARE_DYNAMIC_CLASS(CComp);
};

// Member order; the registers run in another order (3 Limiter, 4 MaxThresh, 5 Thresh).
// The meter is not clamped.
template <>
struct sonvia::BlockTable<CComp> {
    static constexpr std::array<ParamField<CComp>, 7> kFields{{
        {&CComp::Atk, 0, 1, 0, 0, 7},
        {&CComp::Rel, 1, 1, 0, 7, 7},
        {&CComp::Ratio, 2, 1, 0, 14, 5},
        {&CComp::MaxThresh, 4, 1, 0, 19, 8},
        {&CComp::Thresh, 5, 1, 1, 0, 8},
        {&CComp::Limiter, 3, 1, 1, 8, 1},
        {&CComp::ThreshUnit, 6, 1, 1, 9, 2},
    }};
    static constexpr std::tuple kParts{Nested<CComp, CVum>{&CComp::Vum, 8, CComp::kMeterRegister}};
};

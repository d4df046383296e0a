#pragma once

#include "model/TableBlock.h"

class wxTextOutputStream;

// A meter: the reading that live data writes, and two meter settings. Registers 0 (the
// reading), 1 and 2 are relative to the meter's first one; one word of the records.
class CVum : public sonvia::TableBlock<CVum, 4> {
public:
    CVum() = default;
    CVum(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& reading,
         const CBaseData& vumParam1, const CBaseData& vumParam2)
    {
        Assign(header, display, {&reading, &vumParam1, &vumParam2});
    }

    // The reading is always written as 0.
    void ExportSource(wxTextOutputStream& out) const;

    CBaseData Reading;
    CBaseData VumParam1;
    CBaseData VumParam2;

    static constexpr int kStreamSize = 176;

private:
    wxDECLARE_DYNAMIC_CLASS(CVum);
};

template <>
struct sonvia::BlockTable<CVum> {
    static constexpr std::array<ParamField<CVum>, 3> kFields{{
        {&CVum::Reading, 0, 1, 0, 0, 5},
        {&CVum::VumParam1, 1, 1, 0, 5, 2},
        {&CVum::VumParam2, 2, 1, 0, 7, 2},
    }};
};

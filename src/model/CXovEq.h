#pragma once

#include "model/TableBlock.h"

class wxTextOutputStream;

// One crossover filter of an output channel: type, frequency, bypass; one word of the
// output-channel records.
class CXovEq : public sonvia::TableBlock<CXovEq, 4> {
public:
    CXovEq() = default;
    CXovEq(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& freq,
           const CBaseData& byp)
    {
        Assign(header, display, {&type, &freq, &byp});
    }

    // Registers 0..5 of the crossover page, by register mod 3; the filter does not check
    // that the register is its own (the crossover routes by it).
    void ApplyMessage(const sonvia::RegisterMessage& msg);
    void ExportSource(wxTextOutputStream& out) const;

    CBaseData Type;
    CBaseData Freq;
    CBaseData Byp;

    static constexpr int kStreamSize = 176;
    static constexpr int kRegisters = 3;

private:
    wxDECLARE_DYNAMIC_CLASS(CXovEq);
};

template <>
struct sonvia::BlockTable<CXovEq> {
    static constexpr std::array<ParamField<CXovEq>, 3> kFields{{
        {&CXovEq::Type, 0, 1, 0, 0, 5},
        {&CXovEq::Freq, 1, 1, 0, 5, 8},
        {&CXovEq::Byp, 2, 1, 0, 13, 2},
    }};
};

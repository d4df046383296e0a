#pragma once

#include <array>
#include <span>

#include "model/CDynEq.h"
#include "model/PresetBlock.h"

class wxTextOutputStream;

// The dynamic equaliser of a channel: two bank parameters and three bands. Its image is
// the bank's 52-byte region of the channel records: the bank word, then the band records.
// Its preset document is "deq".
class CDynamicEq : public sonvia::TableBlock<CDynamicEq, 52>, public sonvia::PresetBlock<CDynamicEq> {
public:
    static constexpr int kBands = 3;

    CDynamicEq() = default;
    // The integer is not used; the count always becomes 3. Bands come from the first three
    // entries of `bands`.
    CDynamicEq(const CGlobalInfo& header, const CGraphInfo& display, int unused, const CBaseData& bankParam1,
               const CBaseData& bankParam2, std::span<const CDynEq> bands);

    void ApplyMessage(const sonvia::RegisterMessage& msg);

    // Always written with LF line ends, whatever the stream's mode.
    void ExportSource(wxTextOutputStream& out) const;

    int32_t BandCount = 0;
    CBaseData BankParam1;
    CBaseData BankParam2;
    std::array<CDynEq, kBands> Bands;

    static constexpr int kStreamSize = 2704;
    static constexpr int kRegionSize = kImageBytes;

private:
    wxDECLARE_DYNAMIC_CLASS(CDynamicEq);
};

// The two bank parameters and their fields of the bank word; every band is clamped.
template <>
struct sonvia::BlockTable<CDynamicEq> {
    static constexpr std::array<ParamField<CDynamicEq>, 2> kFields{{
        {&CDynamicEq::BankParam1, 51, 1, 0, 0, 4},
        {&CDynamicEq::BankParam2, 52, 1, 0, 4, 2},
    }};
    static constexpr auto kCount = &CDynamicEq::BandCount;
    static constexpr std::tuple kParts{Bands<CDynamicEq, CDynEq, CDynamicEq::kBands>{&CDynamicEq::Bands, 4}};
};

extern template class sonvia::PresetBlock<CDynamicEq>;

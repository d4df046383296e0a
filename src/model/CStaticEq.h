#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/CParEq.h"
#include "model/PresetBlock.h"

class wxTextOutputStream;

// Static (parametric) EQ bank of a channel, block 8 of the channel's page: the count of
// bands in use, two bank parameters and seven band slots. The devices use bands 1 to 5;
// slots 6 and 7 are carried everywhere but addressed by no message. Its image is the
// bank's region of a channel record: word 0 holds the bank parameters, then words A and
// B of each slot. Its preset document is "peq".
class CStaticEq : public sonvia::TableBlock<CStaticEq, 60>, public sonvia::PresetBlock<CStaticEq> {
public:
    static constexpr int kBandSlots = 7;
    static constexpr int kTableBands = 5;
    static constexpr int kMaxBandCount = 6;
    static constexpr int kStreamSize = 2352;
    static constexpr int kSetupSize = kImageBytes;
    static constexpr const char* kProcType = "peq";

    CStaticEq() = default;
    // Bands 1 to 5 come from the first five table entries; slots 6 and 7 stay default.
    CStaticEq(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bankParam1,
              const CBaseData& bankParam2, std::span<const CParEq> bands);
    // Registers 0..29 go to bands 1..5, 42 and 43 to the bank parameters; others ignored.
    void ApplyMessage(const sonvia::RegisterMessage& msg);
    // The count into 0..6, the bank parameters, then bands 1..count.
    bool ClampValues();
    void ExportSource(wxTextOutputStream& out) const;

    int32_t BandCount = 0;
    CBaseData BankParam1;
    CBaseData BankParam2;
    std::array<CParEq, kBandSlots> Bands;

private:
    wxDECLARE_DYNAMIC_CLASS(CStaticEq);
};

// The bank parameters: their registers and their fields of word 0. The bands are clamped
// by the bank (only those in use).
template <>
struct sonvia::BlockTable<CStaticEq> {
    static constexpr std::array<ParamField<CStaticEq>, 2> kFields{{
        {&CStaticEq::BankParam1, 42, 1, 0, 0, 4},
        {&CStaticEq::BankParam2, 43, 1, 0, 4, 2},
    }};
    static constexpr auto kCount = &CStaticEq::BandCount;
    static constexpr std::tuple kParts{Bands<CStaticEq, CParEq, CStaticEq::kBandSlots>{&CStaticEq::Bands, 4, false}};
};

extern template class sonvia::PresetBlock<CStaticEq>;

#pragma once

#include "model/CVum.h"

class wxTextOutputStream;

// One band of a dynamic equaliser: the filter, the dynamics that govern it, its
// switches, and the two meters that the device reports for it. Its image is the band's
// 16-byte record in a channel record (the meters in words 2 and 3).
class CDynEq : public sonvia::TableBlock<CDynEq, 16> {
public:
    CDynEq() = default;
    CDynEq(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& freq,
           const CBaseData& band, const CBaseData& gain, const CBaseData& atk, const CBaseData& rel,
           const CBaseData& thr, const CBaseData& inv, const CBaseData& side, const CBaseData& byp,
           const CVum& inputVum, const CVum& gainVum)
        : InputVum(inputVum), GainVum(gainVum)
    {
        Assign(header, display, {&type, &freq, &band, &gain, &atk, &rel, &thr, &inv, &side, &byp});
    }

    // Takes the register of any of the three bands (0..50) and uses it modulo 17.
    void ApplyMessage(const sonvia::RegisterMessage& msg);
    // Mode 0: braced list in image order with the meters; any other: the member values.
    void ExportSource(wxTextOutputStream& out, int mode = 0) const;

    CBaseData Type;
    CBaseData Freq;
    CBaseData Band;
    CBaseData Gain;
    CBaseData Atk;
    CBaseData Rel;
    CBaseData Thr;
    CBaseData Inv;
    CBaseData Side;
    CBaseData Byp;
    CVum InputVum;  // the band's input level
    CVum GainVum;   // the gain the band currently applies

    static constexpr int kRegisters = 17;
    static constexpr int kStreamSize = 857;
    static constexpr int kSetupSize = kImageBytes;
    static constexpr int kInputVumRegister = 11;
    static constexpr int kGainVumRegister = 14;

private:
    wxDECLARE_DYNAMIC_CLASS(CDynEq);
};

// Member order, with the register inside the band and the bit field of the band record.
// The meters take registers 11..13 and 14..16 and are not clamped.
template <>
struct sonvia::BlockTable<CDynEq> {
    static constexpr std::array<ParamField<CDynEq>, 10> kFields{{
        {&CDynEq::Type, 0, 1, 0, 22, 3},
        {&CDynEq::Freq, 3, 1, 0, 0, 8},
        {&CDynEq::Band, 2, 1, 0, 16, 6},
        {&CDynEq::Gain, 1, 1, 0, 8, 8},
        {&CDynEq::Atk, 4, 1, 1, 8, 7},
        {&CDynEq::Rel, 5, 1, 1, 15, 7},
        {&CDynEq::Thr, 6, 1, 1, 0, 8},
        {&CDynEq::Inv, 8, 1, 1, 22, 2},
        {&CDynEq::Side, 7, 1, 1, 24, 2},
        {&CDynEq::Byp, 9, 1, 1, 26, 2},
    }};
    static constexpr std::tuple kParts{
        Nested<CDynEq, CVum>{&CDynEq::InputVum, 8, CDynEq::kInputVumRegister},
        Nested<CDynEq, CVum>{&CDynEq::GainVum, 12, CDynEq::kGainVumRegister},
    };
};

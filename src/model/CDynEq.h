#pragma once

#include <array>

#include "model/BlockFields.h"
#include "model/CVum.h"

class wxTextOutputStream;

// One band of a dynamic equaliser: the filter, the dynamics that govern it, its
// switches, and the two meters that the device reports for it.
class CDynEq : public wxObject {
public:
    CDynEq() = default;
    CDynEq(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& freq,
           const CBaseData& band, const CBaseData& gain, const CBaseData& atk, const CBaseData& rel,
           const CBaseData& thr, const CBaseData& inv, const CBaseData& side, const CBaseData& byp,
           const CVum& inputVum, const CVum& gainVum);
    CDynEq(const CDynEq& other) : wxObject() { Copy(other); }
    CDynEq& operator=(const CDynEq& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& freq,
             const CBaseData& band, const CBaseData& gain, const CBaseData& atk, const CBaseData& rel,
             const CBaseData& thr, const CBaseData& inv, const CBaseData& side, const CBaseData& byp,
             const CVum& inputVum, const CVum& gainVum);
    void Copy(const CDynEq& other);
    void CopyValues(const CDynEq& other);
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    // The band's 16-byte record in a channel record; bits that no field owns are kept.
    void PackSetup(uint8_t* record) const;
    void UnpackSetup(const uint8_t* record);
    // Takes the register of any of the three bands (0..50) and uses it modulo 17.
    void ApplyMessage(const sonvia::RegisterMessage& msg);
    bool ClampValues();
    // Mode 0: braced list in image order with the meters; any other: the member values.
    void ExportSource(wxTextOutputStream& out, int mode = 0) const;

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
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
    static constexpr int kSetupSize = 16;
    static const std::array<sonvia::ParamField<CDynEq>, 10> kFields;

private:
    wxDECLARE_DYNAMIC_CLASS(CDynEq);
};

#pragma once

#include "model/BlockIo.h"

class wxTextOutputStream;

// Power protection of a loudspeaker: four settings, each held twice (index 0 and 1).
// Registers 0..7 of its page and the eight setup-image words follow the member order
// ReductThresh[0], ReductThresh[1], Reduction[0], ... Byp[1]; the stream interleaves by index.
class CPwrprotect : public wxObject {
public:
    using Pair = CBaseData[2];

    CPwrprotect() = default;
    CPwrprotect(const CGlobalInfo& header, const CGraphInfo& display, const Pair& reductThresh,
                const Pair& reduction, const Pair& maxCntr, const Pair& byp);
    CPwrprotect(const CPwrprotect& other) : wxObject() { Copy(other); }
    CPwrprotect& operator=(const CPwrprotect& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const Pair& reductThresh, const Pair& reduction,
             const Pair& maxCntr, const Pair& byp);
    void Copy(const CPwrprotect& other);
    void SetModified(uint8_t flag);
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    bool ClampValues();
    void ExportSource(wxTextOutputStream& out) const;

    // Member k in member order (k = register = setup-image word); nullptr outside 0..7.
    CBaseData* Param(int k);
    const CBaseData* Param(int k) const;

    // The eight setup-image words (32 bytes), full values in member order.
    void PackWords(uint8_t* words) const;
    void UnpackWords(const uint8_t* words);

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CBaseData ReductThresh[2];
    CBaseData Reduction[2];
    CBaseData MaxCntr[2];
    CBaseData Byp[2];

    static constexpr int kParamCount = 8;
    static constexpr int kStreamSize = 411;
    static constexpr int kPackedBytes = 32;

private:
    wxDECLARE_DYNAMIC_CLASS(CPwrprotect);
};

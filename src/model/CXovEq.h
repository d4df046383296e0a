#pragma once

#include "model/BlockIo.h"

class wxTextOutputStream;

// One crossover filter of an output channel: type, frequency, bypass.
class CXovEq : public wxObject {
public:
    CXovEq() = default;
    CXovEq(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& freq,
           const CBaseData& byp);
    CXovEq(const CXovEq& other) : wxObject() { Copy(other); }
    CXovEq& operator=(const CXovEq& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& freq,
             const CBaseData& byp);
    void Copy(const CXovEq& other);
    void CopyValues(const CXovEq& other);
    void SetModified(uint8_t flag);
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    // Registers 0..5 of the crossover page, by register mod 3; the filter does not check
    // that the register is its own (the crossover routes by it).
    void ApplyMessage(const sonvia::RegisterMessage& msg);
    bool ClampValues();
    void ExportSource(wxTextOutputStream& out) const;

    // The filter's word of the output-channel records.
    void PackWord(uint32_t& word) const;
    void UnpackWord(uint32_t word);

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CBaseData Type;
    CBaseData Freq;
    CBaseData Byp;

    static constexpr int kStreamSize = 176;
    static constexpr int kRegisters = 3;

private:
    wxDECLARE_DYNAMIC_CLASS(CXovEq);
};

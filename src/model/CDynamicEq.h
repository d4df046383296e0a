#pragma once

#include <array>

#include "model/CDynEq.h"

class wxTextOutputStream;
class wxXmlDocument;

// The dynamic equaliser of a channel: two bank parameters and three bands.
class CDynamicEq : public wxObject {
public:
    static constexpr int kBands = 3;

    CDynamicEq() = default;
    // The integer is not used; the count always becomes 3. `bands` points at three bands.
    CDynamicEq(const CGlobalInfo& header, const CGraphInfo& display, int unused, const CBaseData& bankParam1,
               const CBaseData& bankParam2, const CDynEq* bands);
    CDynamicEq(const CDynamicEq& other) : wxObject() { Copy(other); }
    CDynamicEq& operator=(const CDynamicEq& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bankParam1,
             const CBaseData& bankParam2, const CDynEq* bands);
    void Copy(const CDynamicEq& other);
    void CopyValues(const CDynamicEq& other);
    void SetModified(uint8_t flag);
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    void ApplyMessage(const sonvia::RegisterMessage& msg);
    bool ClampValues();

    // The "deq" preset document. A failed read leaves the target as it was.
    static bool ToXml(wxXmlDocument& doc, const CDynamicEq& bank);
    static bool FromXml(const wxXmlDocument& doc, CDynamicEq& target);
    static bool LoadXmlFile(const wxString& path, CDynamicEq& target);
    bool SaveXmlFile(const wxString& path) const;
    // Always written with LF line ends, whatever the stream's mode.
    void ExportSource(wxTextOutputStream& out) const;

    // The bank word and the bank's 52-byte region of the channel records (the word,
    // then the three band records); bits that no field owns are kept.
    void PackWord(uint32_t& word) const;
    void UnpackWord(uint32_t word);
    void PackRegion(uint8_t* region) const;
    void UnpackRegion(const uint8_t* region);

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    int32_t BandCount = 0;
    CBaseData BankParam1;
    CBaseData BankParam2;
    std::array<CDynEq, kBands> Bands;

    static constexpr int kStreamSize = 2704;
    static constexpr int kRegionSize = 4 + kBands * CDynEq::kSetupSize;

private:
    wxDECLARE_DYNAMIC_CLASS(CDynamicEq);
};

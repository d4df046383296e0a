#pragma once

#include <array>

#include "model/CGeqln.h"

class wxXmlDocument;

// The 28-band graphic equaliser of a processor input: curve type, bypass switch,
// flat command and the bands.
class CGeq28 : public wxObject {
public:
    static constexpr int kBands = 28;

    CGeq28() = default;
    // The integer is not used; the count always becomes 28. `bands` points at 28 bands.
    CGeq28(const CGlobalInfo& header, const CGraphInfo& display, int unused, const CBaseData& type,
           const CBaseData& bypass, const CBaseData& flat, const CGeqln* bands);
    CGeq28(const CGeq28& other) : wxObject() { Copy(other); }
    CGeq28& operator=(const CGeq28& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& bypass,
             const CBaseData& flat, const CGeqln* bands);
    void Copy(const CGeq28& other);
    void CopyValues(const CGeq28& other);
    void SetModified(uint8_t flag);
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    // The equaliser's 29 words in the processor's input record; other bits of the region kept.
    void PackSetup(uint8_t* region) const;
    // Reads the same fields; the flat command has no place there and becomes 0.
    void UnpackSetup(const uint8_t* region);
    void ApplyMessage(const sonvia::RegisterMessage& msg);
    bool ClampValues();

    // The "geq" preset document. A failed read leaves the target as it was.
    static bool ToXml(wxXmlDocument& doc, const CGeq28& geq);
    static bool FromXml(const wxXmlDocument& doc, CGeq28& target);
    static bool LoadXmlFile(const wxString& path, CGeq28& target);
    bool SaveXmlFile(const wxString& path) const;

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    int32_t BandCount = 0;
    CBaseData Type;
    CBaseData Bypass;
    CBaseData Flat;
    std::array<CGeqln, kBands> Bands;

    static constexpr int kStreamSize = 6424;
    static constexpr int kSetupSize = 116;

private:
    wxDECLARE_DYNAMIC_CLASS(CGeq28);
};

#pragma once

#include <array>

#include "model/BlockFields.h"

// One band of the graphic equaliser: curve type, band frequency, gain, active switch.
class CGeqln : public wxObject {
public:
    CGeqln() = default;
    CGeqln(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& freq,
           const CBaseData& gain, const CBaseData& active);
    CGeqln(const CGeqln& other) : wxObject() { Copy(other); }
    CGeqln& operator=(const CGeqln& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& freq,
             const CBaseData& gain, const CBaseData& active);
    void Copy(const CGeqln& other);
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    // Register 0 sets the type; 3..30 (the gain register of any band) set the gain.
    void ApplyMessage(const sonvia::RegisterMessage& msg);
    bool ClampValues();

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CBaseData Type;
    CBaseData Freq;
    CBaseData Gain;
    CBaseData Active;

    static constexpr int kStreamSize = 223;
    // The equaliser walks its bands' parameters through this table.
    static const std::array<sonvia::ParamField<CGeqln>, 4> kFields;

private:
    wxDECLARE_DYNAMIC_CLASS(CGeqln);
};

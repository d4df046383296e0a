#pragma once

#include "model/BlockIo.h"

class wxTextOutputStream;

// Routing switch of a channel: one routing code.
class CRouting : public wxObject {
public:
    CRouting() = default;
    CRouting(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& routing);
    CRouting(const CRouting& other) : wxObject() { Copy(other); }
    CRouting& operator=(const CRouting& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& routing);
    void Copy(const CRouting& other);
    void SetModified(uint8_t flag);
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    void ApplyMessage(const sonvia::RegisterMessage& msg);
    bool ClampValues();
    void ExportSource(wxTextOutputStream& out) const;

    // Routing word of the channel records.
    void PackWord(uint32_t& word) const;
    void UnpackWord(uint32_t word);

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CBaseData Routing;

    static constexpr int kStreamSize = 82;

private:
    wxDECLARE_DYNAMIC_CLASS(CRouting);
};

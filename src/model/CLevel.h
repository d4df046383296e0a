#pragma once

#include "model/BlockIo.h"

class wxTextOutputStream;

// Level stage of a channel: gain, level, mute, polarity.
class CLevel : public wxObject {
public:
    CLevel() = default;
    CLevel(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& gain, const CBaseData& level,
           const CBaseData& mute, const CBaseData& pol);
    CLevel(const CLevel& other) : wxObject() { Copy(other); }
    CLevel& operator=(const CLevel& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& gain, const CBaseData& level,
             const CBaseData& mute, const CBaseData& pol);
    void Copy(const CLevel& other);
    void SetModified(uint8_t flag);
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    void ApplyMessage(const sonvia::RegisterMessage& msg);
    bool ClampValues();
    // Mode 0: braced list; 1: the input channel's order; any other: the output channel's.
    void ExportSource(wxTextOutputStream& out, int mode = 0) const;

    // Level word of the channel records.
    void PackWord(uint32_t& word) const;
    void UnpackWord(uint32_t word);

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CBaseData Gain;
    CBaseData Level;
    CBaseData Mute;
    CBaseData Pol;

    static constexpr int kStreamSize = 223;

private:
    wxDECLARE_DYNAMIC_CLASS(CLevel);
};

#pragma once

#include "model/BlockIo.h"

// One band of the real-time analyser: its fixed position and its measured level code.
class CRtaln : public wxObject {
public:
    CRtaln() = default;
    CRtaln(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bandIndex,
           const CBaseData& bandLevel);
    CRtaln(const CRtaln& other) : wxObject() { Copy(other); }
    CRtaln& operator=(const CRtaln& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bandIndex,
             const CBaseData& bandLevel);
    void Copy(const CRtaln& other);
    void Save(wxOutputStream& out) const;

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CBaseData BandIndex;
    CBaseData BandLevel;

    static constexpr int kStreamSize = 129;

private:
    wxDECLARE_DYNAMIC_CLASS(CRtaln);
};

#include "model/CRtaln.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRtaln, wxObject);

CRtaln::CRtaln(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bandIndex,
               const CBaseData& bandLevel)
{
    Set(header, display, bandIndex, bandLevel);
}

void CRtaln::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bandIndex,
                 const CBaseData& bandLevel)
{
    GlobalInfo = header;
    GraphInfo = display;
    BandIndex.Copy(bandIndex);
    BandLevel.Copy(bandLevel);
}

void CRtaln::Copy(const CRtaln& other)
{
    Set(other.GlobalInfo, other.GraphInfo, other.BandIndex, other.BandLevel);
}

void CRtaln::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    BandIndex.Save(out);
    BandLevel.Save(out);
}

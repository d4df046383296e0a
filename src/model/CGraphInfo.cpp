#include "model/CGraphInfo.h"

#include "util/LeStream.h"

wxIMPLEMENT_DYNAMIC_CLASS(CGraphInfo, wxObject);

void CGraphInfo::Save(wxOutputStream& out) const
{
    sonvia::LeWriter w(out);
    w.I32(reserved);
    w.I32(channel);
    w.I32(stage);
    w.I32(index);
}

void CGraphInfo::Load(wxInputStream& in)
{
    sonvia::LeReader r(in);
    reserved = r.I32();
    channel = r.I32();
    stage = r.I32();
    index = r.I32();
}

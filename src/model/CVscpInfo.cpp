#include "model/CVscpInfo.h"

#include "util/LeStream.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVscpInfo, wxObject);

void CVscpInfo::Save(wxOutputStream& out) const
{
    sonvia::LeWriter w(out);
    w.I32(page);
    w.I32(reg);
    w.I32(size);
    w.I32(reserved1);
    w.I32(reserved2);
    w.I32(reserved3);
}

void CVscpInfo::Load(wxInputStream& in)
{
    sonvia::LeReader r(in);
    page = r.I32();
    reg = r.I32();
    size = r.I32();
    reserved1 = r.I32();
    reserved2 = r.I32();
    reserved3 = r.I32();
}

#include "model/CGlobalInfo.h"

#include "util/LeStream.h"

wxIMPLEMENT_DYNAMIC_CLASS(CGlobalInfo, wxObject);

void CGlobalInfo::Save(wxOutputStream& out) const
{
    sonvia::LeWriter w(out);
    w.U8(modified);
    w.U8(visible);
    w.U8(editable);
    w.I32(kind);
    w.I32(max);
    w.I32(min);
    w.I32(reserved);
}

void CGlobalInfo::Load(wxInputStream& in)
{
    sonvia::LeReader r(in);
    modified = r.U8();
    visible = r.U8();
    editable = r.U8();
    kind = r.I32();
    max = r.I32();
    min = r.I32();
    reserved = r.I32();
}

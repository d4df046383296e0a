/*
 * Both stream directions use the tuple from Tie(), which keeps their field order the same.
 */
#include "model/CGraphInfo.h"

#include "util/LeStream.h"

wxIMPLEMENT_DYNAMIC_CLASS(CGraphInfo, wxObject);

void CGraphInfo::Save(wxOutputStream& out) const
{
    sonvia::LeWriter(out).Fields(Tie());
}

void CGraphInfo::Load(wxInputStream& in)
{
    sonvia::LeReader(in).Fields(Tie());
}

/*
 * Saving and loading both walk the tuple from Tie(), so their field order cannot differ.
 */
#include "model/CGlobalInfo.h"

#include "util/LeStream.h"

wxIMPLEMENT_DYNAMIC_CLASS(CGlobalInfo, wxObject);

void CGlobalInfo::Save(wxOutputStream& out) const
{
    sonvia::LeWriter(out).Fields(Tie());
}

void CGlobalInfo::Load(wxInputStream& in)
{
    sonvia::LeReader(in).Fields(Tie());
}

/*
 * Streams the record as its fields in Tie order, which keeps Save and Load symmetrical.
 */
#include "model/CVscpInfo.h"

#include "util/LeStream.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVscpInfo, wxObject);

void CVscpInfo::Save(wxOutputStream& out) const
{
    sonvia::LeWriter(out).Fields(Tie());
}

void CVscpInfo::Load(wxInputStream& in)
{
    sonvia::LeReader(in).Fields(Tie());
}

/*
 * Writes the single routing parameter as a source list of one item.
 */
#include "model/CRouting.h"

#include <wx/txtstrm.h>

wxIMPLEMENT_DYNAMIC_CLASS(CRouting, wxObject);

void CRouting::ExportSource(wxTextOutputStream& out) const
{
    sonvia::SourceList(out) << Routing;
}

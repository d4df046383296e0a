/*
 * Writes a meter's settings as source, keeping the live reading out.
 */
#include "model/CVum.h"

#include <wx/txtstrm.h>

wxIMPLEMENT_DYNAMIC_CLASS(CVum, wxObject);

void CVum::ExportSource(wxTextOutputStream& out) const
{
    sonvia::SourceList(out) << 0 << VumParam1 << VumParam2;
}

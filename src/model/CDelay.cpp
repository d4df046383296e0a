/*
 * Exports the six delay values in member order through one SourceList.
 */
#include "model/CDelay.h"

#include <wx/txtstrm.h>

wxIMPLEMENT_DYNAMIC_CLASS(CDelay, wxObject);

void CDelay::ExportSource(wxTextOutputStream& out) const
{
    sonvia::SourceList(out) << Dly << DUnit << Temp << TUnit << Hum << MaxDly;
}

/*
 * Writes the stage's parameters as source text, in an order chosen by the mode.
 */
#include "model/CLevel.h"

#include <wx/txtstrm.h>

wxIMPLEMENT_DYNAMIC_CLASS(CLevel, wxObject);

void CLevel::ExportSource(wxTextOutputStream& out, int mode) const
{
    if (mode == 0) {
        sonvia::SourceList(out) << Gain << Level << Mute << Pol;
    } else if (mode == 1) {
        sonvia::SourceList(out, false) << Mute << Pol << Gain << Level;
    } else {
        // Mute is left out here, so this list has three values where the others have four.
        sonvia::SourceList(out, false) << Pol << Gain << Level;
    }
}

/*
 * Writes the compressor's values as comma-separated source text, in one of two orders chosen by
 * the mode.
 */
#include "model/CComp.h"

#include <initializer_list>

#include <wx/txtstrm.h>

wxIMPLEMENT_DYNAMIC_CLASS(CComp, wxObject);

void CComp::ExportSource(wxTextOutputStream& out, int mode) const
{
    auto each = [&out](std::initializer_list<const CBaseData*> params) {
        for (const CBaseData* p : params)
            out << wxString::Format("%d,", p->value);
    };
    // Each value brings its own comma, so the braced form can append the meter directly; the other
    // form leaves out ThreshUnit and the meter.
    if (mode == 0) {
        out << "{";
        each({&Atk, &Rel, &Ratio, &MaxThresh, &Thresh, &Limiter, &ThreshUnit});
        Vum.ExportSource(out);
        out << "}";
    } else {
        each({&Atk, &Rel, &Limiter, &Ratio, &Thresh, &MaxThresh});
    }
}

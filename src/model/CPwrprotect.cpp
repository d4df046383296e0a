/*
 * Finds the paired settings by one running number and writes them as source text, pair by pair.
 */
#include "model/CPwrprotect.h"

#include <wx/txtstrm.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPwrprotect, wxObject);

CBaseData* CPwrprotect::Param(int k)
{
    // The const overload does the lookup, and the cast only gives back the write access this
    // object already had.
    return const_cast<CBaseData*>(static_cast<const CPwrprotect*>(this)->Param(k));
}

const CBaseData* CPwrprotect::Param(int k) const
{
    if (k < 0 || k >= kParamCount)
        return nullptr;
    const Pair* settings[] = {&ReductThresh, &Reduction, &MaxCntr, &Byp};
    // The quotient picks the setting and the remainder its copy: k = 5 gives settings[2] and index
    // 1, so MaxCntr[1].
    return &(*settings[k / 2])[k % 2];
}

void CPwrprotect::ExportSource(wxTextOutputStream& out) const
{
    auto pair = [](const Pair& p) {
        return [&p](wxTextOutputStream& o) { o << wxString::Format("{%d,%d}", p[0].value, p[1].value); };
    };
    sonvia::SourceList(out).Item(pair(ReductThresh)).Item(pair(Reduction)).Item(pair(MaxCntr)).Item(pair(Byp));
}

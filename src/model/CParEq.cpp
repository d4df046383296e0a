/*
 * Turns bank register messages into changes of one band and writes the band as source text.
 */
#include "model/CParEq.h"

#include <wx/txtstrm.h>

wxIMPLEMENT_DYNAMIC_CLASS(CParEq, wxObject);

namespace {
// Registers beyond the five bands the devices address.
constexpr int kLastRegister = 29;
} // namespace

void CParEq::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    // Register 14 gives 14 % 6 = 2, which the table assigns to Band; a register of 30 or more
    // changes nothing.
    if (msg.Reg() <= kLastRegister)
        ApplyRegister(msg.Reg() % kRegisters, msg);
}

void CParEq::ExportSource(wxTextOutputStream& out, bool dspOrder) const
{
    if (!dspOrder) {
        sonvia::SourceList(out) << Type << Freq << Band << Gain << Flat << Slope;
        return;
    }
    out << "{";
    for (const CBaseData* p : {&Type, &Freq, &Band, &Gain, &Slope, &Flat})
        out << wxString::Format("%d,", p->value);
    out << "}";
}

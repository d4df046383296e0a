/*
 * Folds the registers of two filters onto one filter's three table rows and lists a filter's
 * values as source.
 */
#include "model/CXovEq.h"

#include <wx/txtstrm.h>

wxIMPLEMENT_DYNAMIC_CLASS(CXovEq, wxObject);

void CXovEq::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    if (msg.Reg() < 2 * kRegisters)
        ApplyRegister(msg.Reg() % kRegisters, msg);
}

void CXovEq::ExportSource(wxTextOutputStream& out) const
{
    sonvia::SourceList(out) << Type << Freq << Byp;
}

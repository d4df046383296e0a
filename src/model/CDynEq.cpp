/*
 * Applies register messages to one band of the equaliser and exports that band as source text.
 */
#include "model/CDynEq.h"

#include <wx/txtstrm.h>

wxIMPLEMENT_DYNAMIC_CLASS(CDynEq, wxObject);

namespace {
constexpr int kVumRegisters = 3;
constexpr int kBankRegisters = 3 * CDynEq::kRegisters;
static_assert(CDynEq::kGainVumRegister + kVumRegisters == CDynEq::kRegisters);
} // namespace

void CDynEq::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    // Register 20 is register 3 of the second band and sets Freq here; the caller must already
    // have picked the band. Registers from 51 up lie past the three bands and are ignored.
    if (msg.Reg() < kBankRegisters)
        ApplyRegister(msg.Reg() % kRegisters, msg);
}

void CDynEq::ExportSource(wxTextOutputStream& out, int mode) const
{
    auto number = [&out](const CBaseData& p) { out << wxString::Format("%d,", p.value); };
    if (mode == 0) {
        out << "{";
        for (const CBaseData* p : {&Freq, &Gain, &Band, &Type, &Thr, &Atk, &Rel, &Inv, &Side, &Byp})
            number(*p);
        out << "0,";
        InputVum.ExportSource(out);
        out << ",";
        GainVum.ExportSource(out);
        out << "}";
    } else {
        // The table's order begins Type, Freq, Band, Gain, unlike the braced form, and its fields
        // leave out the meters.
        for (const auto& f : sonvia::BlockTable<CDynEq>::kFields)
            number(f.member.Of(*this));
    }
}

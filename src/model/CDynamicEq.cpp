/*
 * Builds the three-band equaliser, sends each register message to a band or to the bank, and
 * writes the bank as source text. Messages are offered to the bands first, and those not taken
 * there fall through to the bank's own parameters. The export delegates each row to CDynEq. The
 * table at the end gives PresetBlock the document's type and the names of the band members.
 */
#include "model/CDynamicEq.h"

#include <algorithm>

#include <wx/txtstrm.h>

#include "model/PresetXml.h"

wxIMPLEMENT_DYNAMIC_CLASS(CDynamicEq, wxObject);

CDynamicEq::CDynamicEq(const CGlobalInfo& header, const CGraphInfo& display, int /*unused*/,
                       const CBaseData& bankParam1, const CBaseData& bankParam2, std::span<const CDynEq> bands)
{
    Assign(header, display, {&bankParam1, &bankParam2});
    BandCount = kBands;
    // With fewer than three entries the remaining bands keep their defaults; entries past the
    // third are ignored.
    std::copy_n(bands.begin(), std::min<size_t>(bands.size(), kBands), Bands.begin());
}

void CDynamicEq::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    // Registers 51 and 52, the two bank parameters, follow the 3 * 17 band registers.
    if (!RouteToBand(Bands, kBands, msg))
        ApplyRegister(msg.Reg(), msg);
}

void CDynamicEq::ExportSource(wxTextOutputStream& out) const
{
    // The stream belongs to the caller, so its line-end mode is put back after the last write.
    const wxEOL mode = out.GetMode();
    out.SetMode(wxEOL_UNIX);
    const wxString rowIndent(wxT('\t'), 5);
    out << wxString::Format("{%d,%d,\n", BankParam1.value, BankParam2.value);
    out << rowIndent << "{//DynEQ:(Freq,Gain,Band,Type,Thr,Atk,Rel,Inv,Side,Byp)\n";
    for (const CDynEq& band : Bands) {
        out << rowIndent;
        band.ExportSource(out, 0);
        out << ",\n";
    }
    out << rowIndent << "}\n";
    out << rowIndent << "//DSP: Freq,Gain,Band,Type,Thr,Atk,Rel,Inv,Side,Byp\n";
    // The second pass repeats the bands in the other order, behind comment marks, so these rows
    // add no data to the initialiser.
    for (const CDynEq& band : Bands) {
        out << rowIndent << " //";
        band.ExportSource(out, 1);
        out << "\n";
    }
    out << wxString(wxT('\t'), 4) << "}";
    out.SetMode(mode);
}

template <>
struct sonvia::PresetTable<CDynamicEq> {
    static constexpr const char* kProcType = "deq";
    static constexpr auto kCells = &CDynamicEq::Bands;
    static constexpr PresetXml::Member<CDynEq> kCellMembers[] = {
        {"type", &CDynEq::Type}, {"freq", &CDynEq::Freq}, {"band", &CDynEq::Band},     {"gain", &CDynEq::Gain},
        {"atk", &CDynEq::Atk},   {"rel", &CDynEq::Rel},   {"thresh", &CDynEq::Thr},    {"inv", &CDynEq::Inv},
        {"side", &CDynEq::Side}, {"bypass", &CDynEq::Byp},
    };
};
// The members are instantiated here, after the table they depend on; the header's extern
// declaration keeps other users from doing so.
template class sonvia::PresetBlock<CDynamicEq>;

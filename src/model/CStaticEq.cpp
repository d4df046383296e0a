/*
 * Runs a channel's equaliser bank: it fills the bands from a table, passes register messages on to
 * them, brings values into range and writes the whole bank as source text. The bank's own two
 * parameters go through TableBlock, while the bands are handled here one by one.
 */
#include "model/CStaticEq.h"

#include <algorithm>
#include <array>

#include <wx/txtstrm.h>

#include "model/PresetXml.h"

wxIMPLEMENT_DYNAMIC_CLASS(CStaticEq, wxObject);

namespace {
constexpr int kAddressedBands = 5;

const char* const kTabs5 = "\t\t\t\t\t";
} // namespace

CStaticEq::CStaticEq(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bankParam1,
                     const CBaseData& bankParam2, std::span<const CParEq> bands)
{
    Assign(header, display, {&bankParam1, &bankParam2});
    BandCount = kTableBands;
    // Surplus table entries are ignored and missing ones leave their bands default, but BandCount
    // is kTableBands either way.
    const size_t n = std::min<size_t>(bands.size(), kTableBands);
    for (size_t i = 0; i < n; ++i)
        Bands[i] = bands[i];
}

void CStaticEq::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    // The bands come first; only a message that RouteToBand does not take reaches the bank's own
    // parameters.
    if (!RouteToBand(Bands, kAddressedBands, msg))
        ApplyRegister(msg.Reg(), msg);
}

bool CStaticEq::ClampValues()
{
    bool changed = false;
    // The count has to be in range before the loop below uses it as the bound for indexing Bands.
    if (BandCount > kMaxBandCount) {
        BandCount = kMaxBandCount;
        changed = true;
    } else if (BandCount < 0) {
        BandCount = 0;
        changed = true;
    }
    // The |= form runs every clamp even after a change was found; a short-circuit || would skip
    // the later ones.
    changed |= TableBlock::ClampValues();
    // Bands past the count are not clamped and keep their values.
    for (int i = 0; i < BandCount; ++i)
        changed |= Bands[i].ClampValues();
    return changed;
}

void CStaticEq::ExportSource(wxTextOutputStream& out) const
{
    // The factory-table text has LF line ends whatever the stream's own mode.
    const wxEOL mode = out.GetMode();
    out.SetMode(wxEOL_UNIX);
    out << wxString::Format("{%d,%d,", BankParam1.value, BankParam2.value) << "\n";
    out << kTabs5 << "{//StaticEQ:(Type,Freq,Band,Gain,Flat,Slope)" << "\n";
    out << kTabs5;
    for (const CParEq& band : Bands) {
        band.ExportSource(out, false);
        out << ",";
    }
    out << "\n";
    out << kTabs5 << "}" << "\n";
    out << kTabs5 << "//DSP: Type,Freq,Band,Gain,Slope,Flat" << "\n";
    // The second list sits behind // in the exported text, so it must stay on one line; a line
    // break inside it would turn values into table data.
    out << kTabs5 << "//";
    for (const CParEq& band : Bands) {
        band.ExportSource(out, true);
        out << ",";
    }
    out << "\n";
    // Closes the brace opened before the bank parameters and writes no line end, which leaves the
    // separator to the caller.
    out << "\t\t\t\t}";
    // The stream belongs to the caller, so its own line-end mode is put back.
    out.SetMode(mode);
}

// Seven cells, whatever the count.
template <>
struct sonvia::PresetTable<CStaticEq> {
    static constexpr const char* kProcType = CStaticEq::kProcType;
    static constexpr auto kCells = &CStaticEq::Bands;
    static constexpr PresetXml::Member<CParEq> kCellMembers[] = {
        {"type", &CParEq::Type}, {"freq", &CParEq::Freq}, {"band", &CParEq::Band},
        {"gain", &CParEq::Gain}, {"flat", &CParEq::Flat}, {"slope", &CParEq::Slope},
    };
};
// Has to follow the PresetTable specialisation above, which must be declared before anything
// instantiates it.
template class sonvia::PresetBlock<CStaticEq>;

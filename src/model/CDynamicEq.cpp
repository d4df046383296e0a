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
    std::copy_n(bands.begin(), std::min<size_t>(bands.size(), kBands), Bands.begin());
}

void CDynamicEq::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    if (!RouteToBand(Bands, kBands, msg))
        ApplyRegister(msg.Reg(), msg);
}

void CDynamicEq::ExportSource(wxTextOutputStream& out) const
{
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
    for (const CDynEq& band : Bands) {
        out << rowIndent << " //";
        band.ExportSource(out, 1);
        out << "\n";
    }
    out << wxString(wxT('\t'), 4) << "}";
    out.SetMode(mode);
}

namespace {
constexpr sonvia::PresetXml::Member<CDynEq> kXmlMembers[] = {
    {"type", &CDynEq::Type}, {"freq", &CDynEq::Freq}, {"band", &CDynEq::Band},     {"gain", &CDynEq::Gain},
    {"atk", &CDynEq::Atk},   {"rel", &CDynEq::Rel},   {"thresh", &CDynEq::Thr},    {"inv", &CDynEq::Inv},
    {"side", &CDynEq::Side}, {"bypass", &CDynEq::Byp},
};
constexpr const char* kProctype = "deq";
} // namespace

bool CDynamicEq::ToXml(wxXmlDocument& doc, const CDynamicEq& bank)
{
    wxXmlNode* root = sonvia::PresetXml::NewDocument(doc, kProctype);
    sonvia::PresetXml::AddCells(root, bank.Bands, kXmlMembers);
    return true;
}

bool CDynamicEq::FromXml(const wxXmlDocument& doc, CDynamicEq& target)
{
    return sonvia::PresetXml::ReadBlock(doc, kProctype, target, [](const wxXmlNode& e, CDynamicEq& bank) {
        if (e.GetName() == "cell")
            return sonvia::PresetXml::ReadCell(e, bank.Bands, kXmlMembers);
        return true;
    });
}

bool CDynamicEq::LoadXmlFile(const wxString& path, CDynamicEq& target)
{
    return sonvia::PresetXml::LoadBlockFile(path, target);
}

bool CDynamicEq::SaveXmlFile(const wxString& path) const
{
    return sonvia::PresetXml::SaveBlockFile(path, *this);
}

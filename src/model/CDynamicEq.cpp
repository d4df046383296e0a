#include "model/CDynamicEq.h"

#include <wx/txtstrm.h>

#include "model/PresetXml.h"

wxIMPLEMENT_DYNAMIC_CLASS(CDynamicEq, wxObject);

namespace {

// The two bank parameters and their fields of the bank word.
constexpr std::array<sonvia::ParamField<CDynamicEq>, 2> kFields{{
    {&CDynamicEq::BankParam1, 51, 1, 0, 0, 4},
    {&CDynamicEq::BankParam2, 52, 1, 0, 4, 2},
}};

constexpr sonvia::BankLayout<CDynamicEq, CDynEq, CDynamicEq::kBands> kBank{&CDynamicEq::BandCount, kFields,
                                                                          &CDynamicEq::Bands};

constexpr int kBandRegisters = CDynamicEq::kBands * CDynEq::kRegisters;

} // namespace

CDynamicEq::CDynamicEq(const CGlobalInfo& header, const CGraphInfo& display, int /*unused*/,
                       const CBaseData& bankParam1, const CBaseData& bankParam2, const CDynEq* bands)
{
    Set(header, display, bankParam1, bankParam2, bands);
}

void CDynamicEq::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bankParam1,
                     const CBaseData& bankParam2, const CDynEq* bands)
{
    GlobalInfo = header;
    GraphInfo = display;
    BandCount = kBands;
    BankParam1.Copy(bankParam1);
    BankParam2.Copy(bankParam2);
    if (bands) {
        for (int i = 0; i < BandCount; ++i)
            Bands[i].Copy(bands[i]);
    }
}

void CDynamicEq::Copy(const CDynamicEq& other)
{
    sonvia::CopyBank(*this, other, kBank);
}

void CDynamicEq::CopyValues(const CDynamicEq& other)
{
    sonvia::CopyBankValues(*this, other, kBank);
}

void CDynamicEq::SetModified(uint8_t flag)
{
    GlobalInfo.modified = flag;
    sonvia::SetParamsModified<CDynamicEq>(*this, kFields, flag);
    for (CDynEq& band : Bands)
        sonvia::SetBlockModified(band, CDynEq::kFields, flag, &CDynEq::InputVum, &CDynEq::GainVum);
}

void CDynamicEq::Save(wxOutputStream& out) const
{
    sonvia::SaveBank(*this, kBank, out);
}

void CDynamicEq::Load(wxInputStream& in)
{
    sonvia::LoadBank(*this, kBank, in);
}

void CDynamicEq::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    const int reg = msg.Reg();
    if (reg < kBandRegisters)
        Bands[reg / CDynEq::kRegisters].ApplyMessage(msg);
    else
        sonvia::ApplyParam<CDynamicEq>(*this, kFields, reg, msg);
}

bool CDynamicEq::ClampValues()
{
    return sonvia::ClampBank(*this, kBank);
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

void CDynamicEq::PackWord(uint32_t& word) const
{
    sonvia::PackParams<CDynamicEq>(*this, kFields, &word);
}

void CDynamicEq::UnpackWord(uint32_t word)
{
    sonvia::UnpackParams<CDynamicEq>(*this, kFields, &word);
}

void CDynamicEq::PackRegion(uint8_t* region) const
{
    sonvia::PackBankRegion(*this, kBank, region);
}

void CDynamicEq::UnpackRegion(const uint8_t* region)
{
    sonvia::UnpackBankRegion(*this, kBank, region);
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

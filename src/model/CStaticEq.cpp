#include "model/CStaticEq.h"

#include <algorithm>
#include <array>

#include <wx/txtstrm.h>

#include "model/BlockFields.h"
#include "model/PresetXml.h"

wxIMPLEMENT_DYNAMIC_CLASS(CStaticEq, wxObject);

namespace PresetXml = sonvia::PresetXml;

namespace {
constexpr int kAddressedBands = 5;

// The bank parameters: their registers and their fields of word 0 of the region.
constexpr std::array<sonvia::ParamField<CStaticEq>, 2> kFields{{
    {&CStaticEq::BankParam1, 42, 1, 0, 0, 4},
    {&CStaticEq::BankParam2, 43, 1, 0, 4, 2},
}};
constexpr sonvia::BankLayout<CStaticEq, CParEq, CStaticEq::kBandSlots> kBank{&CStaticEq::BandCount, kFields,
                                                                            &CStaticEq::Bands};

constexpr PresetXml::Member<CParEq> kCellMembers[] = {
    {"type", &CParEq::Type}, {"freq", &CParEq::Freq}, {"band", &CParEq::Band},
    {"gain", &CParEq::Gain}, {"flat", &CParEq::Flat}, {"slope", &CParEq::Slope},
};

const char* const kTabs5 = "\t\t\t\t\t";
} // namespace

CStaticEq::CStaticEq(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bankParam1,
                     const CBaseData& bankParam2, std::span<const CParEq> bands)
{
    Set(header, display, bankParam1, bankParam2, bands);
}

void CStaticEq::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bankParam1,
                    const CBaseData& bankParam2, std::span<const CParEq> bands)
{
    BandCount = kTableBands;
    GlobalInfo = header;
    GraphInfo = display;
    BankParam1.Copy(bankParam1);
    BankParam2.Copy(bankParam2);
    const size_t n = std::min<size_t>(bands.size(), kTableBands);
    for (size_t i = 0; i < n; ++i)
        Bands[i].Copy(bands[i]);
}

void CStaticEq::Copy(const CStaticEq& other)
{
    sonvia::CopyBank(*this, other, kBank);
}

void CStaticEq::CopyValues(const CStaticEq& other)
{
    sonvia::CopyBankValues(*this, other, kBank);
}

void CStaticEq::SetModified(uint8_t flag)
{
    sonvia::SetBankModified(*this, kBank, flag);
}

void CStaticEq::Save(wxOutputStream& out) const
{
    sonvia::SaveBank(*this, kBank, out);
}

void CStaticEq::Load(wxInputStream& in)
{
    sonvia::LoadBank(*this, kBank, in);
}

void CStaticEq::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    const int reg = msg.Reg();
    if (reg < kAddressedBands * CParEq::kRegisters)
        Bands[reg / CParEq::kRegisters].ApplyMessage(msg);
    else
        sonvia::ApplyParam<CStaticEq>(*this, kFields, reg, msg);
}

bool CStaticEq::ClampValues()
{
    bool changed = false;
    if (BandCount > kMaxBandCount) {
        BandCount = kMaxBandCount;
        changed = true;
    } else if (BandCount < 0) {
        BandCount = 0;
        changed = true;
    }
    changed |= sonvia::ClampParams<CStaticEq>(*this, kFields);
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
    out << kTabs5 << "//";
    for (const CParEq& band : Bands) {
        band.ExportSource(out, true);
        out << ",";
    }
    out << "\n";
    out << "\t\t\t\t}";
    out.SetMode(mode);
}

void CStaticEq::PackSetup(uint8_t* region) const
{
    sonvia::PackBankRegion(*this, kBank, region);
}

void CStaticEq::UnpackSetup(const uint8_t* region)
{
    sonvia::UnpackBankRegion(*this, kBank, region);
}

bool CStaticEq::ToXml(wxXmlDocument& doc, const CStaticEq& block)
{
    wxXmlNode* root = PresetXml::NewDocument(doc, kProcType);
    PresetXml::AddCells(root, block.Bands, kCellMembers);
    return true;
}

bool CStaticEq::FromXml(const wxXmlDocument& doc, CStaticEq& target)
{
    return PresetXml::ReadBlock(doc, kProcType, target, [](const wxXmlNode& element, CStaticEq& bank) {
        if (element.GetName() == "cell")
            return PresetXml::ReadCell(element, bank.Bands, kCellMembers);
        return true;
    });
}

bool CStaticEq::LoadXmlFile(const wxString& path, CStaticEq& target)
{
    return PresetXml::LoadBlockFile(path, target);
}

bool CStaticEq::SaveXmlFile(const wxString& path) const
{
    return PresetXml::SaveBlockFile(path, *this);
}

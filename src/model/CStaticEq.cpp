#include "model/CStaticEq.h"

#include <algorithm>

#include <wx/txtstrm.h>

#include "model/PresetXml.h"
#include "util/Bits.h"
#include "util/LeStream.h"

wxIMPLEMENT_DYNAMIC_CLASS(CStaticEq, wxObject);

namespace PresetXml = sonvia::PresetXml;

namespace {
constexpr int kBankParam1Reg = 42;
constexpr int kBankParam2Reg = 43;
constexpr int kAddressedBands = 5;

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
    GlobalInfo = other.GlobalInfo;
    GraphInfo = other.GraphInfo;
    BandCount = other.BandCount;
    BankParam1.Copy(other.BankParam1);
    BankParam2.Copy(other.BankParam2);
    for (int i = 0; i < kBandSlots; ++i)
        Bands[i].Copy(other.Bands[i]);
}

void CStaticEq::CopyValues(const CStaticEq& other)
{
    BankParam1.value = other.BankParam1.value;
    BankParam2.value = other.BankParam2.value;
    for (int i = 0; i < kBandSlots; ++i)
        Bands[i].CopyValues(other.Bands[i]);
}

void CStaticEq::SetModified(uint8_t flag)
{
    GlobalInfo.modified = flag;
    sonvia::SetModifiedAll(flag, BankParam1, BankParam2);
    for (CParEq& band : Bands)
        band.SetModified(flag);
}

void CStaticEq::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    sonvia::SaveInt(out, BandCount);
    BankParam1.Save(out);
    BankParam2.Save(out);
    for (const CParEq& band : Bands)
        band.Save(out);
}

void CStaticEq::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    BandCount = sonvia::LoadInt(in);
    BankParam1.Load(in);
    BankParam2.Load(in);
    for (CParEq& band : Bands)
        band.Load(in);
}

void CStaticEq::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    const int reg = msg.Reg();
    if (reg < kAddressedBands * CParEq::kRegisters)
        Bands[reg / CParEq::kRegisters].ApplyMessage(msg);
    else if (reg == kBankParam1Reg)
        BankParam1.value = msg.Byte();
    else if (reg == kBankParam2Reg)
        BankParam2.value = msg.Byte();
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
    changed |= sonvia::ClampAll(BankParam1, BankParam2);
    for (int i = 0; i < BandCount; ++i)
        changed |= Bands[i].ClampValues();
    return changed;
}

void CStaticEq::ExportSource(wxTextOutputStream& out) const
{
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
}

void CStaticEq::PackSetup(uint8_t* region) const
{
    uint32_t word = sonvia::GetLe32(region);
    sonvia::PackInto(word, 0, 4, BankParam1.value);
    sonvia::PackInto(word, 4, 2, BankParam2.value);
    sonvia::PutLe32(region, word);
    for (int i = 0; i < kBandSlots; ++i)
        Bands[i].PackSetup(region + 4 + CParEq::kSetupSize * i);
}

void CStaticEq::UnpackSetup(const uint8_t* region)
{
    const uint32_t word = sonvia::GetLe32(region);
    BankParam1.value = static_cast<int32_t>(sonvia::UnpackBits(word, 0, 4));
    BankParam2.value = static_cast<int32_t>(sonvia::UnpackBits(word, 4, 2));
    for (int i = 0; i < kBandSlots; ++i)
        Bands[i].UnpackSetup(region + 4 + CParEq::kSetupSize * i);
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

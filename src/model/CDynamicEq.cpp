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
    GlobalInfo = other.GlobalInfo;
    GraphInfo = other.GraphInfo;
    BandCount = other.BandCount;
    sonvia::CopyParams<CDynamicEq>(*this, other, kFields);
    Bands = other.Bands;
}

void CDynamicEq::CopyValues(const CDynamicEq& other)
{
    sonvia::CopyParamValues<CDynamicEq>(*this, other, kFields);
    for (int i = 0; i < kBands; ++i)
        Bands[i].CopyValues(other.Bands[i]);
}

void CDynamicEq::SetModified(uint8_t flag)
{
    GlobalInfo.modified = flag;
    sonvia::SetParamsModified<CDynamicEq>(*this, kFields, flag);
    for (CDynEq& band : Bands) {
        band.GlobalInfo.modified = flag;
        sonvia::SetParamsModified<CDynEq>(band, CDynEq::kFields, flag);
        band.InputVum.SetModified(flag);
        band.GainVum.SetModified(flag);
    }
}

void CDynamicEq::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    sonvia::SaveInt(out, BandCount);
    sonvia::SaveParams<CDynamicEq>(*this, kFields, out);
    for (const CDynEq& band : Bands)
        band.Save(out);
}

void CDynamicEq::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    BandCount = sonvia::LoadInt(in);
    sonvia::LoadParams<CDynamicEq>(*this, kFields, in);
    for (CDynEq& band : Bands)
        band.Load(in);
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
    bool changed = sonvia::ClampParams<CDynamicEq>(*this, kFields);
    for (CDynEq& band : Bands)
        changed |= band.ClampValues();
    return changed;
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
    uint32_t word = sonvia::GetLe32(region);
    PackWord(word);
    sonvia::PutLe32(region, word);
    for (int i = 0; i < kBands; ++i)
        Bands[i].PackSetup(region + 4 + i * CDynEq::kSetupSize);
}

void CDynamicEq::UnpackRegion(const uint8_t* region)
{
    UnpackWord(sonvia::GetLe32(region));
    for (int i = 0; i < kBands; ++i)
        Bands[i].UnpackSetup(region + 4 + i * CDynEq::kSetupSize);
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

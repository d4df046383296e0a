#include "model/CGeq28.h"

#include "model/BlockFields.h"
#include "model/PresetXml.h"

wxIMPLEMENT_DYNAMIC_CLASS(CGeq28, wxObject);

namespace {

// The flat command is carried in streams and messages but has no place in the image.
constexpr std::array<sonvia::ParamField<CGeq28>, 3> kFields{{
    {&CGeq28::Type, 0, 1, 0, 0, 3},
    {&CGeq28::Bypass, 1, 1, 0, 3, 2},
    {&CGeq28::Flat, 2, 1, -1, 0, 0},
}};

constexpr sonvia::BankLayout<CGeq28, CGeqln, CGeq28::kBands> kBank{&CGeq28::BandCount, kFields, &CGeq28::Bands};

constexpr int kFirstBandRegister = 3;
constexpr int kRegionWords = CGeq28::kSetupSize / 4;

} // namespace

CGeq28::CGeq28(const CGlobalInfo& header, const CGraphInfo& display, int /*unused*/, const CBaseData& type,
               const CBaseData& bypass, const CBaseData& flat, const CGeqln* bands)
{
    Set(header, display, type, bypass, flat, bands);
}

void CGeq28::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type,
                 const CBaseData& bypass, const CBaseData& flat, const CGeqln* bands)
{
    GlobalInfo = header;
    GraphInfo = display;
    BandCount = kBands;
    Type.Copy(type);
    Bypass.Copy(bypass);
    Flat.Copy(flat);
    if (bands) {
        for (int i = 0; i < BandCount; ++i)
            Bands[i].Copy(bands[i]);
    }
}

void CGeq28::Copy(const CGeq28& other)
{
    sonvia::CopyBank(*this, other, kBank);
}

void CGeq28::CopyValues(const CGeq28& other)
{
    sonvia::CopyParamValues<CGeq28>(*this, other, kFields);
    for (int i = 0; i < kBands; ++i)
        sonvia::CopyParamValues<CGeqln>(Bands[i], other.Bands[i], CGeqln::kFields);
}

void CGeq28::SetModified(uint8_t flag)
{
    GlobalInfo.modified = flag;
    sonvia::SetParamsModified<CGeq28>(*this, kFields, flag);
    for (CGeqln& band : Bands)
        sonvia::SetBlockModified(band, CGeqln::kFields, flag);
}

void CGeq28::Save(wxOutputStream& out) const
{
    sonvia::SaveBank(*this, kBank, out);
}

void CGeq28::Load(wxInputStream& in)
{
    sonvia::LoadBank(*this, kBank, in);
}

void CGeq28::PackSetup(uint8_t* region) const
{
    uint32_t words[kRegionWords];
    sonvia::ReadWords(region, words);
    sonvia::PackParams<CGeq28>(*this, kFields, words);
    for (int i = 0; i < kBands; ++i)
        sonvia::PackParams<CGeqln>(Bands[i], CGeqln::kFields, &words[1 + i]);
    sonvia::WriteWords(region, words);
}

void CGeq28::UnpackSetup(const uint8_t* region)
{
    uint32_t words[kRegionWords];
    sonvia::ReadWords(region, words);
    sonvia::UnpackParams<CGeq28>(*this, kFields, words);
    Flat.value = 0;
    for (int i = 0; i < kBands; ++i)
        sonvia::UnpackParams<CGeqln>(Bands[i], CGeqln::kFields, &words[1 + i]);
}

void CGeq28::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    const int reg = msg.Reg();
    if (reg >= kFirstBandRegister && reg < kFirstBandRegister + kBands) {
        Bands[reg - kFirstBandRegister].ApplyMessage(msg);
        return;
    }
    sonvia::ApplyParam<CGeq28>(*this, kFields, reg, msg);
    if (reg == 0) {
        for (CGeqln& band : Bands)
            band.ApplyMessage(msg);
    }
}

bool CGeq28::ClampValues()
{
    return sonvia::ClampBank(*this, kBank);
}

namespace {
constexpr sonvia::PresetXml::Member<CGeqln> kXmlMembers[] = {
    {"type", &CGeqln::Type},
    {"freq", &CGeqln::Freq},
    {"gain", &CGeqln::Gain},
    {"active", &CGeqln::Active},
};
constexpr const char* kProctype = "geq";
} // namespace

bool CGeq28::ToXml(wxXmlDocument& doc, const CGeq28& geq)
{
    wxXmlNode* root = sonvia::PresetXml::NewDocument(doc, kProctype);
    sonvia::PresetXml::AddValue(root, "type", geq.Type.value);
    sonvia::PresetXml::AddValue(root, "bypass", geq.Bypass.value);
    sonvia::PresetXml::AddCells(root, geq.Bands, kXmlMembers);
    return true;
}

bool CGeq28::FromXml(const wxXmlDocument& doc, CGeq28& target)
{
    return sonvia::PresetXml::ReadBlock(doc, kProctype, target, [](const wxXmlNode& e, CGeq28& geq) {
        const wxString& name = e.GetName();
        if (name == "type")
            return sonvia::PresetXml::ReadValue(e, geq.Type);
        if (name == "bypass")
            return sonvia::PresetXml::ReadValue(e, geq.Bypass);
        if (name == "cell")
            return sonvia::PresetXml::ReadCell(e, geq.Bands, kXmlMembers);
        return true;
    });
}

bool CGeq28::LoadXmlFile(const wxString& path, CGeq28& target)
{
    return sonvia::PresetXml::LoadBlockFile(path, target);
}

bool CGeq28::SaveXmlFile(const wxString& path) const
{
    return sonvia::PresetXml::SaveBlockFile(path, *this);
}

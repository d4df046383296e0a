#include "model/CGeq28.h"

#include <algorithm>

#include "model/PresetXml.h"

wxIMPLEMENT_DYNAMIC_CLASS(CGeq28, wxObject);

namespace {
constexpr int kFirstBandRegister = 3;
} // namespace

CGeq28::CGeq28(const CGlobalInfo& header, const CGraphInfo& display, int /*unused*/, const CBaseData& type,
               const CBaseData& bypass, const CBaseData& flat, std::span<const CGeqln> bands)
{
    Assign(header, display, {&type, &bypass, &flat});
    BandCount = kBands;
    std::copy_n(bands.begin(), std::min<size_t>(bands.size(), kBands), Bands.begin());
}

void CGeq28::UnpackImage(ConstImage at)
{
    TableBlock::UnpackImage(at);
    Flat.value = 0;
}

void CGeq28::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    const int reg = msg.Reg();
    if (reg >= kFirstBandRegister && reg < kFirstBandRegister + kBands) {
        Bands[reg - kFirstBandRegister].ApplyMessage(msg);
        return;
    }
    ApplyRegister(reg, msg);
    if (reg == 0) {
        for (CGeqln& band : Bands)
            band.ApplyMessage(msg);
    }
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

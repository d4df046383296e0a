#include "model/CXover.h"

#include <algorithm>
#include <array>

#include "model/BlockFields.h"
#include "model/PresetXml.h"

wxIMPLEMENT_DYNAMIC_CLASS(CXover, wxObject);

namespace PresetXml = sonvia::PresetXml;

namespace {
// The bank parameters: no message reaches them and the image has no place for them.
constexpr std::array<sonvia::ParamField<CXover>, 2> kFields{{
    {&CXover::BankParam1, -1, 1, -1, 0, 0},
    {&CXover::BankParam2, -1, 1, -1, 0, 0},
}};
constexpr sonvia::BankLayout<CXover, CXovEq, CXover::kFilters> kBank{&CXover::FilterCount, kFields,
                                                                     &CXover::Filters};

constexpr PresetXml::Member<CXovEq> kXmlMembers[] = {
    {"type", &CXovEq::Type},
    {"freq", &CXovEq::Freq},
    {"bypass", &CXovEq::Byp},
};
} // namespace

CXover::CXover(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bankParam1,
               const CBaseData& bankParam2, std::span<const CXovEq> filters)
{
    Set(header, display, bankParam1, bankParam2, filters);
}

void CXover::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bankParam1,
                 const CBaseData& bankParam2, std::span<const CXovEq> filters)
{
    GlobalInfo = header;
    GraphInfo = display;
    FilterCount = kFilters;
    BankParam1.Copy(bankParam1);
    BankParam2.Copy(bankParam2);
    const size_t n = std::min(filters.size(), Filters.size());
    for (size_t i = 0; i < n; ++i)
        Filters[i].Copy(filters[i]);
}

void CXover::Copy(const CXover& other)
{
    sonvia::CopyBank(*this, other, kBank);
}

void CXover::CopyValues(const CXover& other)
{
    sonvia::CopyBankValues(*this, other, kBank);
}

void CXover::SetModified(uint8_t flag)
{
    sonvia::SetBankModified(*this, kBank, flag);
}

void CXover::Save(wxOutputStream& out) const
{
    sonvia::SaveBank(*this, kBank, out);
}

void CXover::Load(wxInputStream& in)
{
    sonvia::LoadBank(*this, kBank, in);
}

void CXover::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    const int filter = msg.Reg() / CXovEq::kRegisters;
    if (filter < kFilters)
        Filters[filter].ApplyMessage(msg);
}

bool CXover::ClampValues()
{
    return sonvia::ClampBank(*this, kBank);
}

bool CXover::ToXml(wxXmlDocument& doc, const CXover& block)
{
    wxXmlNode* root = PresetXml::NewDocument(doc, kProcType);
    PresetXml::AddCells(root, block.Filters, kXmlMembers);
    return true;
}

bool CXover::FromXml(const wxXmlDocument& doc, CXover& target)
{
    return PresetXml::ReadBlock(doc, kProcType, target, [](const wxXmlNode& element, CXover& block) {
        if (element.GetName() == "cell")
            return PresetXml::ReadCell(element, block.Filters, kXmlMembers);
        return true;
    });
}

bool CXover::LoadXmlFile(const wxString& path, CXover& target)
{
    return PresetXml::LoadBlockFile(path, target);
}

bool CXover::SaveXmlFile(const wxString& path) const
{
    return PresetXml::SaveBlockFile(path, *this);
}

#include "model/CXover.h"

#include <algorithm>
#include <array>

#include "model/PresetXml.h"

wxIMPLEMENT_DYNAMIC_CLASS(CXover, wxObject);

namespace PresetXml = sonvia::PresetXml;

namespace {
constexpr PresetXml::Member<CXovEq> kXmlMembers[] = {
    {"type", &CXovEq::Type},
    {"freq", &CXovEq::Freq},
    {"bypass", &CXovEq::Byp},
};
} // namespace

CXover::CXover(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bankParam1,
               const CBaseData& bankParam2, std::span<const CXovEq> filters)
{
    Assign(header, display, {&bankParam1, &bankParam2});
    FilterCount = kFilters;
    std::copy_n(filters.begin(), std::min(filters.size(), Filters.size()), Filters.begin());
}

void CXover::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    RouteToBand(Filters, kFilters, msg);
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

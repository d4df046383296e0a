#include "model/CXover.h"

#include <algorithm>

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
    GlobalInfo = other.GlobalInfo;
    GraphInfo = other.GraphInfo;
    FilterCount = other.FilterCount;
    BankParam1.Copy(other.BankParam1);
    BankParam2.Copy(other.BankParam2);
    for (int i = 0; i < kFilters; ++i)
        Filters[i].Copy(other.Filters[i]);
}

void CXover::CopyValues(const CXover& other)
{
    BankParam1.value = other.BankParam1.value;
    BankParam2.value = other.BankParam2.value;
    for (int i = 0; i < kFilters; ++i)
        Filters[i].CopyValues(other.Filters[i]);
}

void CXover::SetModified(uint8_t flag)
{
    GlobalInfo.modified = flag;
    sonvia::SetModifiedAll(flag, BankParam1, BankParam2);
    for (CXovEq& f : Filters)
        f.SetModified(flag);
}

void CXover::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    sonvia::SaveInt(out, FilterCount);
    BankParam1.Save(out);
    BankParam2.Save(out);
    for (const CXovEq& f : Filters)
        f.Save(out);
}

void CXover::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    FilterCount = sonvia::LoadInt(in);
    BankParam1.Load(in);
    BankParam2.Load(in);
    for (CXovEq& f : Filters)
        f.Load(in);
}

void CXover::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    const int filter = msg.Reg() / CXovEq::kRegisters;
    if (filter < kFilters)
        Filters[filter].ApplyMessage(msg);
}

bool CXover::ClampValues()
{
    bool changed = sonvia::ClampAll(BankParam1, BankParam2);
    for (CXovEq& f : Filters)
        changed |= f.ClampValues();
    return changed;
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

#include "devices/processor/CLmprst.h"

#include <algorithm>

#include "devices/common/PresetNameRecord.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLmprst, wxObject);

CLmprst::CLmprst(std::span<const CSinglePrst, kEntryCount> entries) : UserCount(kEntryCount)
{
    std::copy(entries.begin(), entries.end(), Entries);
}

void CLmprst::Copy(const CLmprst& other)
{
    if (&other == this)
        return;
    FactoryCount = other.FactoryCount;
    UserCount = other.UserCount;
    CurrentIndex = other.CurrentIndex;
    std::copy(std::begin(other.Entries), std::end(other.Entries), Entries);
}

void CLmprst::SetNames(std::span<const uint8_t> records)
{
    if (FactoryCount < 0 || UserCount < 0 || FactoryCount >= kEntryCount)
        return;
    const int last = std::min(FactoryCount + UserCount, kEntryCount);
    const auto first = static_cast<size_t>(FactoryCount);
    const auto skip = first * sonvia::PresetNameRecord::kSize;
    if (records.size() <= skip)
        return;
    sonvia::PresetNameRecord::ReadList(records.subspan(skip),
                                       std::span(Entries).subspan(first, static_cast<size_t>(last) - first));
}

#include "devices/amp/CRuvoprst.h"

#include <algorithm>

#include "devices/common/PresetNameRecord.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRuvoprst, wxObject);

CRuvoprst::CRuvoprst(std::span<const CSinglePrst, kEntryCount> entries)
    : FactoryCount(kFactoryEntries), UserCount(kUserEntries), CurrentIndex(0)
{
    for (int i = 0; i < kEntryCount; ++i)
        Entries[i] = entries[static_cast<size_t>(i)];
}

void CRuvoprst::Copy(const CRuvoprst& other)
{
    FactoryCount = other.FactoryCount;
    UserCount = other.UserCount;
    CurrentIndex = other.CurrentIndex;
    for (int i = 0; i < kEntryCount; ++i)
        Entries[i] = other.Entries[i];
}

void CRuvoprst::SetNames(std::span<const uint8_t> records)
{
    if (FactoryCount < 0 || UserCount < 0)
        return;
    const int count = std::min(FactoryCount + UserCount, kEntryCount);
    sonvia::PresetNameRecord::ReadList(records, std::span(Entries).first(static_cast<size_t>(count)));
}

/*
 * Sets up the amplifier's preset table and reads a received name list into its entries.
 */
#include "devices/amp/CRuvoprst.h"

#include <algorithm>

#include "devices/common/PresetNameRecord.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRuvoprst, wxObject);

CRuvoprst::CRuvoprst(std::span<const CSinglePrst, kEntryCount> entries)
    : PresetEntries(kFactoryEntries, kUserEntries, entries)
{
}

void CRuvoprst::SetUserNames(std::span<const uint8_t> records)
{
    // A negative sum would become a huge size in the cast below.
    if (FactoryCount < 0 || UserCount < 0)
        return;
    // Counts of 1 and 40 still give 17, the size of the table.
    const int count = std::min(FactoryCount + UserCount, kEntryCount);
    sonvia::PresetNameRecord::ReadList(records, std::span(Entries).first(static_cast<size_t>(count)));
}

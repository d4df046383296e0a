/*
 * Builds the preset table and takes user names from an uploaded list. The factory count sets both
 * the first entry written and the records skipped.
 */
#include "devices/processor/CLmprst.h"

#include <algorithm>

#include "devices/common/PresetNameRecord.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLmprst, wxObject);

CLmprst::CLmprst(std::span<const CSinglePrst, kEntryCount> entries) : PresetEntries(0, kEntryCount, entries) {}

void CLmprst::SetUserNames(std::span<const uint8_t> records)
{
    // Negative counts must stop here, before the cast to size_t would make them huge.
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

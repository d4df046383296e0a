/*
 * Converts preset entries to and from their packed records; the list forms walk both spans in step
 * and pass one record at a time to the single forms.
 */
#include "devices/common/PresetNameRecord.h"

#include <algorithm>
#include <cstring>

namespace sonvia {

void PresetNameRecord::Read(std::span<const uint8_t, kSize> record, CSinglePrst& entry)
{
    std::memcpy(entry.name, record.data(), sizeof entry.name);
    entry.status = record[kNibbleOffset] & 0x0F;
    entry.kind = record[kNibbleOffset] >> 4;
}

void PresetNameRecord::ReadList(std::span<const uint8_t> records, std::span<CSinglePrst> entries)
{
    // The division drops a partial record: 40 bytes hold two, so a third entry keeps its old
    // content.
    const size_t count = std::min(entries.size(), records.size() / kSize);
    for (size_t i = 0; i < count; ++i)
        Read(records.subspan(kSize * i).first<kSize>(), entries[i]);
}

void PresetNameRecord::Write(const CSinglePrst& entry, std::span<uint8_t, kSize> record)
{
    std::fill(record.begin(), record.end(), uint8_t{0});
    std::memcpy(record.data(), entry.name, sizeof entry.name);
    // Status 1 with kind 10 gives 0xA1; the masks stop a larger value from spilling into the other
    // nibble.
    record[kNibbleOffset] = static_cast<uint8_t>((entry.status & 0x0F) | (entry.kind & 0x0F) << 4);
}

void PresetNameRecord::WriteList(std::span<const CSinglePrst> entries, std::span<uint8_t> records)
{
    const size_t count = std::min(entries.size(), records.size() / kSize);
    for (size_t i = 0; i < count; ++i)
        Write(entries[i], records.subspan(kSize * i).first<kSize>());
}

} // namespace sonvia

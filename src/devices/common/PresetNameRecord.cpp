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
    const size_t count = std::min(entries.size(), records.size() / kSize);
    for (size_t i = 0; i < count; ++i)
        Read(records.subspan(kSize * i).first<kSize>(), entries[i]);
}

} // namespace sonvia

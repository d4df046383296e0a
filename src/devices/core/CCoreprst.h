#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "devices/common/PresetNameRecord.h"
#include "devices/common/PresetEntries.h"

// The table of presets a loudspeaker-core device holds: factory entries, then user entries.
class CCoreprst : public sonvia::PresetEntries<32> {
public:
    static constexpr int kFactoryEntries = 3;
    static constexpr int kUserEntries = 16;
    // The user name list of an upload: one name record per user entry.
    static constexpr size_t kNameListSize = kUserEntries * sonvia::PresetNameRecord::kSize;

    CCoreprst() = default;
    // The counts given are ignored: every factory table has 3 factory and 16 user entries.
    CCoreprst(int32_t factoryCount, int32_t userCount, int32_t currentIndex,
              std::span<const CSinglePrst, kEntryCount> entries);

    // 1,804 bytes: the three counts, then the 32 entries in their 56-byte form.
    void Save(wxOutputStream& out) const;
    // Applies only a complete section whose counts fit the table; false leaves the
    // table unchanged (short or corrupt stream).
    bool Load(wxInputStream& in);

    // User entries from consecutive name records (at most UserCount records, at most as
    // many as the buffer holds, never past the last entry).
    void SetUserNames(std::span<const uint8_t> records);
    // Factory entries likewise, at most 3.
    void SetFactoryNames(std::span<const uint8_t> records);
    // The same entries into name records.
    void PackUserNames(std::span<uint8_t> records) const;
    void PackFactoryNames(std::span<uint8_t> records) const;

    // Counts and current index that can index the table.
    bool HasValidCounts() const;

    static constexpr int kStreamSize = 1804;

private:
    // The entries a name list covers: the first and how many.
    struct ListRange {
        size_t first = 0;
        size_t count = 0;
    };
    ListRange UserList() const;
    ListRange FactoryList() const;

    wxDECLARE_DYNAMIC_CLASS(CCoreprst);
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "devices/common/PresetNameRecord.h"
#include "model/CSinglePrst.h"

// The table of presets a loudspeaker-core device holds: factory entries, then user entries.
class CCoreprst : public wxObject {
public:
    static constexpr int kEntryCount = 32;
    static constexpr int kFactoryEntries = 3;
    static constexpr int kUserEntries = 16;

    CCoreprst() = default;
    // The counts given are ignored: every factory table has 3 factory and 16 user entries.
    CCoreprst(int32_t factoryCount, int32_t userCount, int32_t currentIndex,
              std::span<const CSinglePrst, kEntryCount> entries);
    CCoreprst(const CCoreprst& other) : wxObject() { Copy(other); }
    CCoreprst& operator=(const CCoreprst& other)
    {
        Copy(other);
        return *this;
    }

    void Copy(const CCoreprst& other);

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

    // Whether n names an entry of the table.
    static bool IsEntry(int n) { return n >= 0 && n < kEntryCount; }
    // Counts and current index that can index the table.
    bool HasValidCounts() const;

    int32_t FactoryCount = 0;
    int32_t UserCount = 0;
    int32_t CurrentIndex = 0;
    CSinglePrst Entries[kEntryCount];

    static constexpr int kStreamSize = 1804;

private:
    wxDECLARE_DYNAMIC_CLASS(CCoreprst);
};

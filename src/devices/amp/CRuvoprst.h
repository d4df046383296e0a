#pragma once

#include <cstdint>
#include <span>

#include "model/CSinglePrst.h"

// The preset table of an amplifier: one factory entry, then sixteen user entries.
class CRuvoprst : public wxObject {
public:
    static constexpr int kEntryCount = 17;
    static constexpr int kFactoryEntries = 1;
    static constexpr int kUserEntries = 16;
    // The name list of an upload: one 16-byte record per entry.
    static constexpr size_t kNameListSize = 272;

    CRuvoprst() = default;
    // Counts 1 and 16, current number 0, the entries copied from `entries` (17 of them).
    explicit CRuvoprst(std::span<const CSinglePrst, kEntryCount> entries);
    CRuvoprst(const CRuvoprst& other) : wxObject() { Copy(other); }
    CRuvoprst& operator=(const CRuvoprst& other)
    {
        Copy(other);
        return *this;
    }

    void Copy(const CRuvoprst& other);
    // Entries 0 to factory count + user count - 1 from consecutive name records; only the
    // complete records the buffer holds are read, never past the last entry.
    void SetNames(std::span<const uint8_t> records);

    // Whether n names an entry of the table.
    static bool IsEntry(int n) { return n >= 0 && n < kEntryCount; }

    int32_t FactoryCount = 0;
    int32_t UserCount = 0;
    int32_t CurrentIndex = 0;
    CSinglePrst Entries[kEntryCount];

private:
    wxDECLARE_DYNAMIC_CLASS(CRuvoprst);
};

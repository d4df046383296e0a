#pragma once

#include <cstdint>
#include <span>

#include "model/CSinglePrst.h"

// The preset table of a processor: 80 user entries, no factory entries.
class CLmprst : public wxObject {
public:
    static constexpr int kEntryCount = 80;
    // The name list of an upload: one 16-byte record per entry.
    static constexpr size_t kNameListSize = 1280;

    CLmprst() = default;
    // Counts 0 and 80, current index 0, the entries copied from `entries`.
    explicit CLmprst(std::span<const CSinglePrst, kEntryCount> entries);
    CLmprst(const CLmprst& other) : wxObject() { Copy(other); }
    CLmprst& operator=(const CLmprst& other)
    {
        Copy(other);
        return *this;
    }

    void Copy(const CLmprst& other);
    // Entries from the factory count up to factory count + user count from consecutive
    // name records, record k for entry k; only complete records, never past the table.
    void SetNames(std::span<const uint8_t> records);

    // Whether n names an entry of the table.
    static bool IsEntry(int n) { return n >= 0 && n < kEntryCount; }

    int32_t FactoryCount = 0;
    int32_t UserCount = 0;
    int32_t CurrentIndex = 0;
    CSinglePrst Entries[kEntryCount];

private:
    wxDECLARE_DYNAMIC_CLASS(CLmprst);
};

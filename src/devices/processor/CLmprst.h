#pragma once

#include <cstdint>
#include <span>

#include "devices/common/PresetEntries.h"

// The preset table of a processor: 80 user entries, no factory entries.
class CLmprst : public sonvia::PresetEntries<80> {
public:
    // The name list of an upload: one 16-byte record per entry.
    static constexpr size_t kNameListSize = 1280;

    CLmprst() = default;
    // Counts 0 and 80, current index 0, the entries copied from `entries`.
    explicit CLmprst(std::span<const CSinglePrst, kEntryCount> entries);

    // Entries from the factory count up to factory count + user count from consecutive
    // name records, record k for entry k; only complete records, never past the table.
    void SetUserNames(std::span<const uint8_t> records);

private:
    wxDECLARE_DYNAMIC_CLASS(CLmprst);
};

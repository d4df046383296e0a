#pragma once

#include <cstdint>
#include <span>

#include "devices/common/PresetEntries.h"

// The preset table of an amplifier: one factory entry, then sixteen user entries.
class CRuvoprst : public sonvia::PresetEntries<17> {
public:
    static constexpr int kFactoryEntries = 1;
    static constexpr int kUserEntries = 16;
    // The name list of an upload: one 16-byte record per entry.
    static constexpr size_t kNameListSize = 272;

    CRuvoprst() = default;
    // Counts 1 and 16, current number 0, the entries copied from `entries` (17 of them).
    explicit CRuvoprst(std::span<const CSinglePrst, kEntryCount> entries);

    // The name list the device sends for its user names covers entries 0 to factory count
    // + user count - 1, one record each; only the complete records the buffer holds are
    // read, never past the last entry.
    void SetUserNames(std::span<const uint8_t> records);

private:
    wxDECLARE_DYNAMIC_CLASS(CRuvoprst);
};

#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include <wx/object.h>

#include "model/CSinglePrst.h"

namespace sonvia {

// The preset table of any family: factory entries first, then user entries, and the
// entry in use.
template <int EntryCount>
class PresetEntries : public wxObject {
public:
    static constexpr int kEntryCount = EntryCount;

    void Copy(const PresetEntries& other)
    {
        if (&other == this)
            return;
        FactoryCount = other.FactoryCount;
        UserCount = other.UserCount;
        CurrentIndex = other.CurrentIndex;
        std::copy(std::begin(other.Entries), std::end(other.Entries), Entries);
    }

    // Whether n names an entry of the table.
    static bool IsEntry(int n) { return n >= 0 && n < kEntryCount; }

    int32_t FactoryCount = 0;
    int32_t UserCount = 0;
    int32_t CurrentIndex = 0;
    CSinglePrst Entries[kEntryCount];

protected:
    PresetEntries() = default;
    // The counts given, current index 0, the entries copied.
    PresetEntries(int32_t factoryCount, int32_t userCount, std::span<const CSinglePrst, kEntryCount> entries)
        : FactoryCount(factoryCount), UserCount(userCount)
    {
        std::copy(entries.begin(), entries.end(), Entries);
    }
    PresetEntries(const PresetEntries& other) : wxObject() { Copy(other); }
    PresetEntries& operator=(const PresetEntries& other)
    {
        Copy(other);
        return *this;
    }
};

} // namespace sonvia

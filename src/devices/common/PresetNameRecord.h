#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/CSinglePrst.h"

namespace sonvia {

// The 16-byte form of one preset name in every family's name-list dumps: 12 characters,
// then status (bits 0-3) and kind (bits 4-7) in byte 12; bytes 13-15 unused.
struct PresetNameRecord {
    static constexpr size_t kSize = 16;
    static constexpr size_t kNibbleOffset = 12;

    // Name, status and kind of one record into `entry`.
    static void Read(std::span<const uint8_t, kSize> record, CSinglePrst& entry);
    // Consecutive records into the entries, one each; stops where either ends (only
    // complete records are read).
    static void ReadList(std::span<const uint8_t> records, std::span<CSinglePrst> entries);
    // The mirror of Read and ReadList: bytes 13-15 go out as 0.
    static void Write(const CSinglePrst& entry, std::span<uint8_t, kSize> record);
    static void WriteList(std::span<const CSinglePrst> entries, std::span<uint8_t> records);
};

} // namespace sonvia

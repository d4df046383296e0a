#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace sonvia {

// The head every family's setup image shares: the current preset's name at 0, its status
// (low nibble) and kind (high nibble) in byte 12, the input records from byte 16 and the
// output records from `OutputsAt`. What follows the outputs is the family's own.
template <class Input, class Output, size_t Size, size_t OutputsAt>
struct SetupImageLayout {
    static constexpr size_t kSize = Size;
    static constexpr size_t kNameOffset = 0;
    static constexpr size_t kPresetByte = 12;
    static constexpr size_t kInputOffset = 16;
    static constexpr size_t kOutputOffset = OutputsAt;
    using Bytes = std::span<uint8_t, kSize>;
    using ConstBytes = std::span<const uint8_t, kSize>;

    static constexpr size_t InputOffset(int i) { return kInputOffset + Input::kRecordSize * static_cast<size_t>(i); }
    static constexpr size_t OutputOffset(int j)
    {
        return kOutputOffset + Output::kRecordSize * static_cast<size_t>(j);
    }

    template <class Byte>
    static auto InputRecord(std::span<Byte, kSize> image, int i)
    {
        return image.subspan(InputOffset(i)).template first<Input::kRecordSize>();
    }
    template <class Byte>
    static auto OutputRecord(std::span<Byte, kSize> image, int j)
    {
        return image.subspan(OutputOffset(j)).template first<Output::kRecordSize>();
    }
};

} // namespace sonvia

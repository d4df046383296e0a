#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <wx/string.h>

namespace sonvia {

// Where bit i of a transformed image-2 byte comes from: bit order[i] of the byte as read.
using FirmwareBitOrder = std::array<uint8_t, 8>;

// The order the device's boot loader expects. It is identity until the device maker
// gives another one.
const FirmwareBitOrder& DefaultFirmwareBitOrder();
uint8_t RearrangeBits(uint8_t byte, const FirmwareBitOrder& order);

// The first eight words of a firmware description file ("*.fwr"): vendor label, type name,
// release times ten, day, month, year, image file 1, image file 2. A byte-order mark
// chooses the encoding, UTF-8 otherwise. False when the file cannot be read.
bool ReadFirmwareDescription(const wxString& path, std::vector<wxString>& words);

// The update's image buffer: two halves of 0x80000 bytes. Image 1 is stored as read at 0;
// image 2 at 0x80000 behind its length (4 bytes, little-endian), its bytes but the last four
// rearranged. Padding up to the next 512 bytes is 0xFF, as erased flash.
class FirmwareImage {
public:
    static constexpr uint32_t kHalf = 0x80000;
    static constexpr uint32_t kBlock = 512;

    FirmwareImage();

    void SetBitOrder(const FirmwareBitOrder& order) { m_order = order; }
    // Erases the whole buffer (0xFF) and forgets both sizes.
    void Clear();

    // Loads the image file into half 0 (offset 0) or half 1 (offset 4, behind the length).
    // Nothing is written when the file is missing, unreadable or does not fit its half.
    bool LoadImage(int offset, const wxString& path, int32_t& paddedSize);
    bool LoadImage(int offset, std::span<const uint8_t> file, int32_t& paddedSize);

    std::span<const uint8_t> Image1() const { return std::span<const uint8_t>(m_bytes).first(m_size1); }
    std::span<const uint8_t> Image2() const { return std::span<const uint8_t>(m_bytes).subspan(kHalf, m_size2); }
    std::span<const uint8_t> Bytes() const { return m_bytes; }
    int32_t Size1() const { return static_cast<int32_t>(m_size1); }
    int32_t Size2() const { return static_cast<int32_t>(m_size2); }

    // The padded size of an image of `length` bytes at `offset`; -1 when it does not fit a half.
    static int64_t PaddedSize(int offset, uint64_t length);

private:
    std::vector<uint8_t> m_bytes;
    FirmwareBitOrder m_order;
    uint32_t m_size1 = 0;
    uint32_t m_size2 = 0;
};

} // namespace sonvia

#pragma once

#include <cstdint>
#include <vector>

#include <wx/mstream.h>

namespace sonvia::test {

// Bytes written by a Save-like call on a memory stream.
template <typename F>
std::vector<uint8_t> Written(F&& write)
{
    wxMemoryOutputStream out;
    write(out);
    std::vector<uint8_t> bytes(out.GetSize());
    if (!bytes.empty())
        out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

inline uint32_t Le32At(const std::vector<uint8_t>& b, size_t off)
{
    return b[off] | (b[off + 1] << 8) | (b[off + 2] << 16) | (static_cast<uint32_t>(b[off + 3]) << 24);
}

} // namespace sonvia::test

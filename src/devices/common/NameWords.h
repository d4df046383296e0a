#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include <wx/string.h>

#include "model/CBaseName.h"
#include "util/CodePage.h"

// Twelve-character names as the device data keeps them and as register messages deliver
// them: three words on registers four apart, each word least significant byte first.
namespace sonvia {

using NameChars = std::span<const uint8_t, kNameLength>;
using NameWordSet = std::array<uint32_t, 3>;

// The first `length` characters (taken within 0..12) of a name.
inline void CopyNameChars(uint8_t (&to)[kNameLength], NameChars from, int32_t length)
{
    std::memcpy(to, from.data(), static_cast<size_t>(ClampNameLength(length)));
}

// A name's characters as text, as many as its length says.
inline wxString NameText(const uint8_t (&chars)[kNameLength], int32_t length)
{
    return FromCp1252(reinterpret_cast<const char*>(chars), static_cast<size_t>(ClampNameLength(length)));
}

// Copies `length` characters into a name whose length 0 first becomes 12; the bytes go
// in unchanged.
template <typename Name>
void SetNameChars(Name& name, NameChars chars)
{
    if (name.length == 0)
        name.length = kNameLength;
    CopyNameChars(name.text, chars, name.length);
}

// The characters of three name words.
inline std::array<uint8_t, kNameLength> NameWordChars(const NameWordSet& words)
{
    std::array<uint8_t, kNameLength> chars{};
    for (size_t i = 0; i < chars.size(); ++i)
        chars[i] = static_cast<uint8_t>(words[i / 4] >> (8 * (i % 4)));
    return chars;
}

// Stores the word of register `reg` when it is one of first, first + 4 and first + 8.
// Returns the characters when the last of the three arrived.
class NameWordReceiver {
public:
    constexpr explicit NameWordReceiver(int first) : m_first(first) {}

    bool Takes(int reg) const { return reg == m_first || reg == m_first + 4 || reg == m_first + 8; }
    // True when `reg` completed the name.
    bool Store(NameWordSet& words, int reg, int32_t word) const
    {
        if (!Takes(reg))
            return false;
        words[static_cast<size_t>((reg - m_first) / 4)] = static_cast<uint32_t>(word);
        return reg == m_first + 8;
    }

private:
    int m_first;
};

} // namespace sonvia

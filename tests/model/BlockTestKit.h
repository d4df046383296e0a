#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include "model/BlockIo.h"
#include "util/LeStream.h"

// Helpers for the block tests. Expected stream bytes spelled out field by field from the documented record layouts.
namespace sonvia::test {

class Golden {
public:
    Golden& U8(uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    Golden& I32(int32_t v)
    {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
        return *this;
    }
    // Limits record: modified, visible, editable bytes, then kind, max, min, reserved.
    Golden& Limits(uint8_t modified, uint8_t visible, uint8_t editable, int32_t kind, int32_t max, int32_t min,
                   int32_t reserved)
    {
        return U8(modified).U8(visible).U8(editable).I32(kind).I32(max).I32(min).I32(reserved);
    }
    // Block head: limits record and the four display integers.
    Golden& Head(uint8_t modified, int32_t kind, int32_t max, int32_t min, std::initializer_list<int32_t> display)
    {
        Limits(modified, 1, 1, kind, max, min, 0);
        for (int32_t v : display)
            I32(v);
        return *this;
    }
    // Parameter: address (page, reg, size, three reserved), limits, value.
    Golden& Param(int32_t page, int32_t reg, int32_t size, int32_t kind, int32_t max, int32_t min, int32_t value)
    {
        I32(page).I32(reg).I32(size).I32(0).I32(0).I32(0);
        Limits(1, 1, 1, kind, max, min, 0);
        return I32(value);
    }
    Golden& Append(const Golden& other)
    {
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
        return *this;
    }

    std::vector<uint8_t> bytes;
};

template <typename T>
void LoadFrom(T& block, const std::vector<uint8_t>& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    block.Load(in);
}

// Text of an ExportSource-like call, LF line ends.
template <typename F>
wxString ExportText(F&& write)
{
    wxStringOutputStream s;
    {
        wxTextOutputStream t(s, wxEOL_UNIX);
        write(t);
        t.Flush();
    }
    return s.GetString();
}

// A block's image over the given little-endian words, and back: packing keeps what the
// block does not own.
template <typename B, typename... W>
void PackOver(const B& block, W&... words)
{
    static_assert(4 * sizeof...(W) == B::kImageBytes);
    std::array<uint8_t, B::kImageBytes> image;
    size_t i = 0;
    ((PutLe32(image.data() + 4 * i++, words)), ...);
    block.PackImage(image);
    i = 0;
    ((words = GetLe32(image.data() + 4 * i++)), ...);
}

template <typename B, typename... W>
void UnpackFrom(B& block, W... words)
{
    static_assert(4 * sizeof...(W) == B::kImageBytes);
    std::array<uint8_t, B::kImageBytes> image;
    size_t i = 0;
    ((PutLe32(image.data() + 4 * i++, static_cast<uint32_t>(words))), ...);
    block.UnpackImage(image);
}

// The block's image at `offset` of a larger buffer.
template <typename B, typename T, size_t E>
auto ImageAt(std::span<T, E> buffer, size_t offset)
{
    return std::span<T, B::kImageBytes>(buffer.subspan(offset, B::kImageBytes));
}

inline CBaseData Param(int page, int reg, int size, int kind, int max, int min, int value)
{
    return CBaseData(CVscpInfo(page, reg, size), CGlobalInfo(1, 1, 1, kind, max, min), value);
}

inline RegisterMessage Msg(uint8_t reg, std::array<uint8_t, 4> value)
{
    const uint8_t d[8] = {9, 0x11, 6, reg, value[0], value[1], value[2], value[3]};
    return RegisterMessage::From(d);
}

// A parameter of a block, nested ones included, reached by name.
template <typename B>
struct Member {
    std::string name;
    std::function<CBaseData&(B&)> get;
};
#define BLOCK_MEMBER(Type, path) sonvia::test::Member<Type>{#path, [](Type& b) -> CBaseData& { return b.path; }}

struct MsgCase {
    uint8_t reg;
    std::array<uint8_t, 4> value;
    const char* member;  // nullptr: the register names no parameter
    int32_t expected;
};

// Each case on a fresh copy of the sample: the named member takes the value, every other
// member keeps the sample's.
template <typename B>
void CheckMessages(const B& sample, const std::vector<Member<B>>& members, const std::vector<MsgCase>& cases)
{
    for (const auto& c : cases) {
        B b(sample);
        B ref(sample);
        b.ApplyMessage(Msg(c.reg, c.value));
        for (const auto& m : members) {
            const bool hit = c.member && m.name == c.member;
            EXPECT_EQ(m.get(b).value, hit ? c.expected : m.get(ref).value)
                << "register " << int(c.reg) << ", member " << m.name;
        }
    }
}

} // namespace sonvia::test

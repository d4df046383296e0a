#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <tuple>

class wxInputStream;
class wxOutputStream;

namespace sonvia {

// Writes fixed-width little-endian fields to a stream, one field at a time.
class LeWriter {
public:
    explicit LeWriter(wxOutputStream& out) : m_out(out) {}

    void U8(uint8_t v);
    void U16(uint16_t v);
    void U32(uint32_t v);
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void Bytes(std::span<const uint8_t> data);

    // Each field in turn, by its type's width.
    template <typename... T>
    void Fields(const std::tuple<T&...>& fields)
    {
        std::apply([this](const auto&... f) { (Put(f), ...); }, fields);
    }

    // False once any write came up short.
    bool Ok() const { return m_ok; }

private:
    void Put(uint8_t v) { U8(v); }
    void Put(uint16_t v) { U16(v); }
    void Put(uint32_t v) { U32(v); }
    void Put(int32_t v) { I32(v); }

    wxOutputStream& m_out;
    bool m_ok = true;
};

// Reads fixed-width little-endian fields. A short read yields 0 for the field and
// clears Ok(); callers that apply what they read check it first.
class LeReader {
public:
    explicit LeReader(wxInputStream& in) : m_in(in) {}

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    void Bytes(std::span<uint8_t> data);

    // Each field in turn, by its type's width.
    template <typename... T>
    void Fields(const std::tuple<T&...>& fields)
    {
        std::apply([this](auto&... f) { (Get(f), ...); }, fields);
    }

    bool Ok() const { return m_ok; }

private:
    void Get(uint8_t& v) { v = U8(); }
    void Get(uint16_t& v) { v = U16(); }
    void Get(uint32_t& v) { v = U32(); }
    void Get(int32_t& v) { v = I32(); }

    bool Read(std::span<uint8_t> data);

    wxInputStream& m_in;
    bool m_ok = true;
};

// Little-endian words in a byte buffer (setup images, records).
inline uint32_t GetLe32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline void PutLe32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

inline uint16_t GetLe16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline void PutLe16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// Big-endian value of n (1..4) bytes, as parameter values travel on the wire.
inline uint32_t GetBe(const uint8_t* p, int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    return v;
}

} // namespace sonvia

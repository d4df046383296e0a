/*
 * Moves fields through small byte buffers, so the stream layout does not depend on the host's byte
 * order.
 */
#include "util/LeStream.h"

#include <algorithm>

#include <wx/stream.h>

namespace sonvia {

void LeWriter::U8(uint8_t v)
{
    Bytes(std::span<const uint8_t, 1>(&v, 1));
}

void LeWriter::U16(uint16_t v)
{
    uint8_t b[2];
    PutLe16(b, v);
    Bytes(b);
}

void LeWriter::U32(uint32_t v)
{
    uint8_t b[4];
    PutLe32(b, v);
    Bytes(b);
}

void LeWriter::Bytes(std::span<const uint8_t> data)
{
    if (data.empty())
        return;
    m_out.Write(data.data(), data.size());
    // The flag is never set back, so one check after the last field covers them all.
    if (m_out.LastWrite() != data.size())
        m_ok = false;
}

bool LeReader::Read(std::span<uint8_t> data)
{
    if (data.empty())
        return true;
    // After one short read the stream is left alone, and later fields yield 0 instead of
    // misaligned bytes.
    if (m_ok) {
        m_in.Read(data.data(), data.size());
        if (m_in.LastRead() == data.size())
            return true;
        m_ok = false;
    }
    return false;
}

uint8_t LeReader::U8()
{
    uint8_t b = 0;
    return Read(std::span<uint8_t, 1>(&b, 1)) ? b : 0;
}

uint16_t LeReader::U16()
{
    uint8_t b[2];
    return Read(b) ? GetLe16(b) : 0;
}

uint32_t LeReader::U32()
{
    uint8_t b[4];
    return Read(b) ? GetLe32(b) : 0;
}

void LeReader::Bytes(std::span<uint8_t> data)
{
    // Also clears bytes that a short read did deliver.
    if (!Read(data))
        std::fill(data.begin(), data.end(), uint8_t{0});
}

} // namespace sonvia

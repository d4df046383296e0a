#include "util/LeStream.h"

#include <wx/stream.h>

namespace sonvia {

void LeWriter::U8(uint8_t v)
{
    Bytes(&v, 1);
}

void LeWriter::U16(uint16_t v)
{
    uint8_t b[2];
    PutLe16(b, v);
    Bytes(b, 2);
}

void LeWriter::U32(uint32_t v)
{
    uint8_t b[4];
    PutLe32(b, v);
    Bytes(b, 4);
}

void LeWriter::Bytes(const void* data, size_t size)
{
    if (size == 0)
        return;
    m_out.Write(data, size);
    if (m_out.LastWrite() != size)
        m_ok = false;
}

bool LeReader::Read(void* data, size_t size)
{
    if (size == 0)
        return true;
    if (m_ok) {
        m_in.Read(data, size);
        if (m_in.LastRead() == size)
            return true;
        m_ok = false;
    }
    return false;
}

uint8_t LeReader::U8()
{
    uint8_t b = 0;
    return Read(&b, 1) ? b : 0;
}

uint16_t LeReader::U16()
{
    uint8_t b[2];
    return Read(b, 2) ? GetLe16(b) : 0;
}

uint32_t LeReader::U32()
{
    uint8_t b[4];
    return Read(b, 4) ? GetLe32(b) : 0;
}

void LeReader::Bytes(void* data, size_t size)
{
    if (!Read(data, size)) {
        auto* p = static_cast<uint8_t*>(data);
        for (size_t i = 0; i < size; ++i)
            p[i] = 0;
    }
}

} // namespace sonvia

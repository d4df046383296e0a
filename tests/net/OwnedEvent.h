#pragma once

#include <cstdint>
#include <vector>

#include "net/vscp/VscpEvent.h"

namespace sonvia::test {

// An event that releases the data array a parse, copy or receive gave it.
struct OwnedEvent : VscpEvent {
    OwnedEvent() = default;
    OwnedEvent(const OwnedEvent&) = delete;
    OwnedEvent& operator=(const OwnedEvent&) = delete;
    ~OwnedEvent() { delete[] pdata; }
};

inline std::vector<uint8_t> Bytes(const VscpEvent& e)
{
    return e.pdata ? std::vector<uint8_t>(e.pdata, e.pdata + e.sizeData) : std::vector<uint8_t>{};
}

} // namespace sonvia::test

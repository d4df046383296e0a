#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "devices/FactoryTree.h"
#include "model/BlockIo.h"
#include "model/CBaseData.h"

// Helpers of the tests that send a parameter message to every factory row.
namespace sonvia::test {

// f(path, row) for every row of the tree, the path made of the block names and the row's.
inline void ForEachRow(const BlockNode& b, const std::function<void(const std::string&, const ParamNode&)>& f,
                       const std::string& prefix = "")
{
    for (const auto& p : b.params)
        f(prefix + p.name, p);
    for (const auto& c : b.blocks)
        ForEachRow(c, f, prefix + c.name + ".");
}

// A value the member does not hold, within the field of a message of its size.
inline int32_t Marker(const CBaseData& p)
{
    // A two-byte register message (the preset number) carries six bits of its second byte.
    const int32_t top = p.VscpInfo.size == 2 ? std::min(p.GlobalInfo.max, 0x3F) : p.GlobalInfo.max;
    const int32_t v = top != p.value ? top : p.GlobalInfo.min;
    return v != p.value ? v : p.value + 1;
}

// The parameter message to the descriptor's page and register, the value in its size.
inline RegisterMessage MessageTo(const CVscpInfo& at, int32_t value)
{
    RegisterMessage msg;
    msg.data[0] = 9;
    msg.data[1] = static_cast<uint8_t>(at.page >> 8);
    msg.data[2] = static_cast<uint8_t>(at.page);
    msg.data[3] = static_cast<uint8_t>(at.reg);
    for (int i = 0; i < at.size; ++i)
        msg.data[4 + i] = static_cast<uint8_t>(value >> (8 * (at.size - 1 - i)));
    return msg;
}

} // namespace sonvia::test

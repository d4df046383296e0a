#pragma once

#include <cstdint>

namespace sonvia {

// The device writes that panels and faces make: through the network manager, which decides
// whether the device can take them. A node's shell gives it (NetShellServices).
class DeviceCommands {
public:
    virtual ~DeviceCommands() = default;

    // The value's low `bytes` bytes, most significant first, to the register of the 16-bit
    // page; with `propagate` and group link on, also to the linked devices of its group.
    virtual void SendParameter(int nickname, int page, int reg, int32_t value, int bytes, bool propagate) = 0;
    // The find command: 255 into register 6 of page 0.
    virtual void SendCommand6(int nickname) = 0;
};

} // namespace sonvia

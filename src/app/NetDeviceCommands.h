#pragma once

#include "net/DeviceCommands.h"
#include "net/NetManager.h"

namespace sonvia {

// The faces' device writes through the network manager, with group propagation.
class NetDeviceCommands : public DeviceCommands {
public:
    explicit NetDeviceCommands(NetManager& network) : m_network(network) {}

    void SendParameter(int nickname, int page, int reg, int32_t value, int bytes, bool propagate) override
    {
        m_network.SendParameter(nickname, page, reg, value, bytes, propagate);
    }
    void SendCommand6(int nickname) override { m_network.SendCommand6(nickname); }

private:
    NetManager& m_network;
};

} // namespace sonvia

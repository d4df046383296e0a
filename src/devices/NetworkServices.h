#pragma once

#include <cstdint>
#include <span>

namespace sonvia {

class DumpServices;
class NodeServices;

// What device data uses of the network manager and its node registry. The network
// manager implements it; tests use the recording fake.
class NetworkServices {
public:
    virtual ~NetworkServices() = default;

    // Register write of the value's low `bytes` bytes, most significant first; sends
    // only to a connected node that is not in boot-loader mode, while on line.
    virtual void WriteParameter(int nickname, int pageHigh, int pageLow, int reg, int32_t value, int bytes) = 0;
    // Configuration record (40 bytes and two zero bytes) and setup image (imageSize bytes
    // and one zero byte) for one node; sends only while on line, not to a boot-loader node.
    virtual void DownloadSingleSetup(int nickname, std::span<const uint8_t> record, std::span<const uint8_t> image,
                                     int imageSize) = 0;
    // The setup image alone (imageSize bytes and one zero byte) as the node's current
    // preset; the same conditions as the single setup.
    virtual void DownloadSetupImage(int nickname, std::span<const uint8_t> image, int imageSize)
    {
        (void)nickname;
        (void)image;
        (void)imageSize;
    }
    // Configuration record (40 bytes and two zero bytes) for one node; sends only while on
    // line, to a registered node that is not in boot-loader mode. Off line it does nothing.
    virtual void DownloadConfig(int nickname, std::span<const uint8_t> record)
    {
        (void)nickname;
        (void)record;
    }
    // First registered node with this nickname, or null.
    virtual NodeServices* FindNode(int nickname) = 0;
    virtual DumpServices& GetDump() = 0;
};

} // namespace sonvia

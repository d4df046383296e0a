#pragma once

#include "devices/DumpServices.h"
#include "devices/NetworkServices.h"

namespace sonvia {

// The network as device data see it while the program has no network manager: always off
// line, so nothing is sent and no node is registered.
class OfflineNetwork : public NetworkServices, public DumpServices {
public:
    void WriteParameter(int, int, int, int, int32_t, int) override {}
    void DownloadSingleSetup(int, std::span<const uint8_t>, std::span<const uint8_t>, int) override {}
    NodeServices* FindNode(int) override { return nullptr; }
    DumpServices& GetDump() override { return *this; }

    void DownloadConfig(int, std::span<const uint8_t>) override {}
    void RequestConfigUpload(int) override {}
    void RequestPresetUpload(int, int) override {}
    void RequestNameListUpload(int, int) override {}
    void RequestFactoryNameListUpload(int) override {}
    void RequestUtilityUpload(int, int) override {}
};

} // namespace sonvia

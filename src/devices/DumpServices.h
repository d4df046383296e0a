#pragma once

#include <cstdint>
#include <span>

namespace sonvia {

// The bulk-transfer requests that device data queues on the dump controller.
class DumpServices {
public:
    virtual ~DumpServices() = default;

    // The 40-byte configuration record and two zero bytes, sent as 14 frames.
    virtual void DownloadConfig(int nickname, std::span<const uint8_t> record) = 0;
    virtual void RequestConfigUpload(int nickname) = 0;
    virtual void RequestPresetUpload(int nickname, int size) = 0;
    virtual void RequestNameListUpload(int nickname, int size) = 0;
    virtual void RequestFactoryNameListUpload(int nickname) = 0;
    // The processor's utility image, answered like a configuration upload.
    virtual void RequestUtilityUpload(int nickname, int size) = 0;
};

} // namespace sonvia

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "net/vscp/OwnedEvent.h"

// The command code in data byte 1 of every frame of the dump channel.
enum DumpCommand : int {
    DUMP_CONFIG_UPLOAD = 33,
    DUMP_SETUP_UPLOAD = 34,
    DUMP_USER_NAMES_UPLOAD = 35,
    DUMP_FACTORY_NAMES_UPLOAD = 36,
    DUMP_RECALL_PRESET = 37,
    DUMP_STORE_PRESET = 38,
    DUMP_CONFIG_DOWNLOAD = 39,
    DUMP_SETUP_DOWNLOAD = 40,
    DUMP_DEVICE_NAME = 41,
    DUMP_PASSWORD = 42,
    DUMP_UTILITY_UPLOAD = 47,
};

namespace sonvia {

// The frames of the dump channel: upload requests (class 0 type 39), download frames
// (type 40) and the device's replies (type 42).
inline constexpr uint16_t kUploadRequestType = 39;
inline constexpr uint16_t kDownloadFrameType = 40;
inline constexpr uint16_t kDumpReplyType = 42;
// Payload bytes of one upload reply and of one download frame.
inline constexpr int kUploadReplyBytes = 5;
inline constexpr int kDownloadFrameBytes = 3;
// The configuration download: the 40-byte record and two filler bytes.
inline constexpr int kConfigDownloadBytes = 42;
inline constexpr int kStorePresetBytes = 14;

// An upload request; `size` travels in data bytes 3 and 4 (the preset number for a recall).
OwnedEvent UploadRequest(int nickname, int command, int size);
// A recall of `preset` whose setup image of `replySize` bytes comes back; the size travels
// in GUID bytes 11 (low) and 12 (high).
OwnedEvent RecallRequest(int nickname, int preset, int replySize);
// The download frames of `payload`, three bytes each; the last frame is filled with zero
// bytes, or is shorter when `shortLast` (a preset store). With `total` the frame count
// travels in GUID bytes 11 (low) and 12 (high) of every frame.
std::vector<OwnedEvent> DownloadFrames(int nickname, int command, std::span<const uint8_t> payload, bool total,
                                       bool shortLast = false);
// The 14 bytes of a preset store: the number (high, low), then each name word most
// significant byte first.
std::vector<uint8_t> StorePresetPayload(int preset, std::span<const uint32_t, 3> nameWords);
// The 12 name characters as three words, character 4k in the low byte of word k.
std::array<uint32_t, 3> PackNameWords(std::span<const uint8_t, 12> name);

// What the dump worker does with a request it has sent.
struct DumpPlan {
    bool awaited = false;
    bool upload = false;
    // Upload payload bytes, replies expected and the bytes the last reply carries.
    int size = 0;
    int expected = 0;
    int lastBytes = 0;
};
DumpPlan PlanExchange(const VscpEvent& request);

// Whether an event is the next reply of the exchange of `request`: class 0 type 42 from the
// target node (GUID byte 15), echoing request bytes 1 to 3, long enough for what the
// exchange reads from it (`payloadBytes` upload bytes, or the download echo).
bool IsDumpReply(const VscpEvent& request, const DumpPlan& plan, const VscpEvent& reply, int payloadBytes);

} // namespace sonvia

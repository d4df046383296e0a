#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "vscpd-sim/SimBus.h"

namespace sonvia {

// Faults of a simulated boot loader.
struct SimBootFaults {
    // The negative reply (14, 26, 18, 21 or 24) sent in place of the positive one; 0 none.
    int nack = 0;
    // The positive reply (25 or 20) that carries the other flash area; 0 none.
    int wrongAreaIn = 0;
    // The positive reply (17 or 20) that carries the next block number; 0 none.
    int wrongBlockIn = 0;
    // The next block ACKs that carry a wrong CRC.
    int badCrcTimes = 0;
    // Replies go out under this nickname; 0 the device's own.
    int replyNickname = 0;
    // The reply type that replyNickname applies to; 0 every reply.
    int replyNicknameIn = 0;
    // The request type (12, 15, 16, 19 or 22) from which on nothing is answered; 0 none.
    // For 16 the block data ACK is left out.
    int silentFrom = 0;
    // The positive reply (13, 25, 17 or 20) whose data ends one byte before the last byte
    // that the host reads of it; 0 none.
    int shortReply = 0;
    // The faults above but silentFrom fire from the n-th reply of the kind they change on,
    // counted since the boot-loader entry (a block ACK that is sent again counts again);
    // 0 or 1 the first.
    int fromReply = 0;
};

// The boot loader of the simulated devices. Type 12 for a device's nickname answers 13
// with block size 512 and the blocks of both flash areas, and puts the device in boot mode;
// then start block (15 → 25), 64 data frames (the last → 17 with the block's CRC), program
// block (19 → 20) and activate (22 → 23 when the sum of the flash-0 block CRCs matches, 24
// otherwise); an accepted activation restarts the device in normal mode. Thread-safe.
class SimBootLoader {
public:
    // `present` tells whether a device that answers has the nickname; `modeChanged` hears
    // a device enter (true) or leave boot mode. Neither is called under the loader's lock.
    SimBootLoader(SimBus& bus, std::function<bool(int nickname)> present,
                  std::function<void(int nickname, bool boot)> modeChanged = nullptr);
    ~SimBootLoader();
    SimBootLoader(const SimBootLoader&) = delete;
    SimBootLoader& operator=(const SimBootLoader&) = delete;

    // The blocks each flash area offers (1024 each at first).
    void SetCapacity(int nickname, int blocks0, int blocks1);
    void SetFaults(int nickname, const SimBootFaults& faults);
    bool InBootMode(int nickname) const;
    // The bytes programmed into a flash area, block b at 512 x b; empty before any.
    std::vector<uint8_t> Flash(int nickname, int area) const;
    // Activations accepted.
    int Activations(int nickname) const;
    void Forget(int nickname);

private:
    struct Device {
        bool boot = false;
        std::array<int, 2> blocks{1024, 1024};
        int block = -1;
        int area = -1;
        int frames = 0;
        std::array<uint8_t, 512> buffer{};
        bool received = false;
        uint16_t crc = 0;
        uint32_t sum = 0;
        std::array<std::vector<uint8_t>, 2> flash;
        int activations = 0;
        SimBootFaults faults;
        // The requests answered since the entry, by request type.
        std::array<int, 23> answered{};
    };
    struct Shared {
        mutable std::mutex mutex;
        std::map<int, Device> devices;
        std::function<bool(int)> present;
        std::function<void(int, bool)> modeChanged;
        SimBus* bus = nullptr;
    };

    static void OnSent(Shared& shared, const SimEvent& request);

    std::shared_ptr<Shared> m_shared;
};

} // namespace sonvia

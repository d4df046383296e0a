/*
 * Plays the device side of a firmware download on the simulated bus: an event sent by a client
 * reaches OnSent through a bus listener, moves one device's state on under the loader's mutex, and
 * the reply is injected back into the bus. A device goes from entry (12) through start block (15),
 * 64 data frames (16) and programming (19), repeated per block, to activation (22). The state sits
 * in a shared block that the listener holds weakly, and the callbacks and the bus are called with
 * the mutex released.
 */
#include "vscpd-sim/SimBootLoader.h"

#include <algorithm>

#include "util/Crc16.h"

namespace sonvia {

namespace {

// Bits above the low 16 are dropped: 258 gives 1 here and 2 from Low.
uint8_t High(int value)
{
    return static_cast<uint8_t>((value >> 8) & 0xFF);
}

uint8_t Low(int value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

} // namespace

SimBootLoader::SimBootLoader(SimBus& bus, std::function<bool(int nickname)> present,
                             std::function<void(int nickname, bool boot)> modeChanged)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->present = std::move(present);
    m_shared->modeChanged = std::move(modeChanged);
    m_shared->bus = &bus;
    // The bus keeps the listener after the loader is gone, so it holds the state weakly: lock()
    // then yields null and the event is ignored, where a captured `this` would dangle.
    std::weak_ptr<Shared> weak = m_shared;
    bus.AddSendListener([weak](const SentEvent& sent) {
        if (const auto shared = weak.lock())
            OnSent(*shared, sent.event);
    });
}

SimBootLoader::~SimBootLoader()
{
    // A listener call that already holds the state but still waits for this lock then finds no bus
    // and returns.
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->bus = nullptr;
    m_shared->present = nullptr;
    m_shared->modeChanged = nullptr;
}

void SimBootLoader::SetCapacity(int nickname, int blocks0, int blocks1)
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    Device& d = m_shared->devices[nickname];
    d.blocks[0] = blocks0;
    d.blocks[1] = blocks1;
}

// Replaces the whole set, so it also ends a silence that has begun, which is kept as silentFrom
// -1. The reply counts go on.
void SimBootLoader::SetFaults(int nickname, const SimBootFaults& faults)
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->devices[nickname].faults = faults;
}

bool SimBootLoader::InBootMode(int nickname) const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    const auto it = m_shared->devices.find(nickname);
    return it != m_shared->devices.end() && it->second.boot;
}

std::vector<uint8_t> SimBootLoader::Flash(int nickname, int area) const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    const auto it = m_shared->devices.find(nickname);
    if (it == m_shared->devices.end() || area < 0 || area > 1)
        return {};
    return it->second.flash[static_cast<size_t>(area)];
}

int SimBootLoader::Activations(int nickname) const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    const auto it = m_shared->devices.find(nickname);
    return it == m_shared->devices.end() ? 0 : it->second.activations;
}

// Flash, capacity, faults and boot mode go together, without a modeChanged call; the nickname
// starts from the defaults when next used.
void SimBootLoader::Forget(int nickname)
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->devices.erase(nickname);
}

// Works in two locked steps with `present` called between them: the first picks the device and
// copies the callbacks, the second advances the device and builds the reply.
void SimBootLoader::OnSent(Shared& shared, const SimEvent& request)
{
    const int type = request.vscpType;
    const std::vector<uint8_t>& in = request.data;
    if (request.vscpClass != 0 || (type != 12 && type != 15 && type != 16 && type != 19 && type != 22))
        return;

    // The device the request is for: named in the entry and start-block requests, else the
    // one in boot mode whose block it continues.
    int nickname = 0;
    std::function<bool(int)> present;
    std::function<void(int, bool)> modeChanged;
    SimBus* bus = nullptr;
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        if (!shared.bus || !shared.present)
            return;
        present = shared.present;
        modeChanged = shared.modeChanged;
        bus = shared.bus;
        if (type == 12 && !in.empty())
            nickname = in[0];
        else if (type == 15 && in.size() >= 4)
            nickname = in[2];
        else {
            // These requests carry no nickname, so the lowest nickname in boot mode whose state
            // fits takes them. A 12 or 15 too short to name its device also lands here, matches
            // nothing and is dropped.
            for (const auto& [n, d] : shared.devices) {
                const bool takes = d.boot && ((type == 16 && d.block >= 0 && !d.received) ||
                                              (type == 19 && d.received) || type == 22);
                if (takes) {
                    nickname = n;
                    break;
                }
            }
        }
    }
    if (nickname < 1 || nickname > 253 || !present(nickname))
        return;

    SimEvent reply;
    bool wasBoot = false;
    bool isBoot = false;
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        Device& d = shared.devices[nickname];
        // The mode can change between the two locks, so it is checked here; this also drops a
        // start block for a device in normal mode.
        if (type != 12 && !d.boot)
            return;
        wasBoot = d.boot;
        const SimBootFaults& f = d.faults;
        std::vector<uint8_t> out;
        int answer = 0;
        // Whether this request's reply is one from which on the faults fire.
        const auto due = [&d, &f, type] { return d.answered[static_cast<size_t>(type)] >= std::max(1, f.fromReply); };
        // A block counts once, at its 64th frame, and before the faults look: with fromReply 3,
        // the first two block ACKs go out right and the third is altered.
        if (type != 16 || d.frames == 63)
            ++d.answered[static_cast<size_t>(type)];
        switch (type) {
        case 12:
            answer = 13;
            out = {0x02, 0x02, 0x00, 0x00, High(d.blocks[0]), High(d.blocks[1]), Low(d.blocks[1]), Low(d.blocks[0])};
            if (!(f.nack == 14 && due())) {
                // A fresh start in boot mode; capacity, faults and the count of activations stay.
                Device fresh;
                fresh.boot = true;
                fresh.blocks = d.blocks;
                fresh.activations = d.activations;
                fresh.faults = d.faults;
                fresh.answered[12] = 1;
                // Assigned in place, so f and due still refer to this device's faults and counts.
                d = std::move(fresh);
            }
            break;
        case 15: {
            // The block number is split over the first and last byte: 1 and 2 make 258. A new
            // start drops the frames gathered so far.
            d.block = in[0] << 8 | in[3];
            d.area = in[1];
            d.frames = 0;
            d.received = false;
            answer = 25;
            out = {in[0], static_cast<uint8_t>(f.wrongAreaIn == 25 && due() ? d.area ^ 1 : d.area), in[2], in[3]};
            break;
        }
        case 16:
            // Frame n fills the 8 bytes from 8 x n, the last one 504 to 511; a shorter frame
            // leaves the rest of its slot as it was.
            std::copy_n(in.begin(), std::min<size_t>(in.size(), 8), d.buffer.begin() + d.frames * 8);
            if (++d.frames < 64)
                return;
            d.received = true;
            d.crc = Crc16CcittFalse(d.buffer);
            {
                const int block = f.wrongBlockIn == 17 && due() ? d.block + 1 : d.block;
                uint16_t crc = d.crc;
                // The reply's copy is spoilt while d.crc stays right for the activation sum; the
                // count runs down, so a block sent again can pass.
                if (d.faults.badCrcTimes > 0 && due()) {
                    --d.faults.badCrcTimes;
                    crc ^= 0x5A5A;
                }
                answer = 17;
                out = {High(crc), Low(crc), High(block), 0, 0, Low(block)};
            }
            break;
        case 19: {
            if (in.size() < 4)
                return;
            const int block = in[0] << 8 | in[3];
            const int area = in[1];
            answer = 20;
            if (block != d.block || area != d.area || area < 0 || area > 1) {
                answer = 21;
            } else {
                std::vector<uint8_t>& flash = d.flash[static_cast<size_t>(area)];
                const size_t at = static_cast<size_t>(block) * 512;
                // Block 2 starts at 1024 and grows the area to 1536 bytes; blocks skipped on the
                // way read as zeros.
                if (flash.size() < at + 512)
                    flash.resize(at + 512);
                std::copy(d.buffer.begin(), d.buffer.end(), flash.begin() + static_cast<long>(at));
                if (area == 0)
                    d.sum += d.crc;
            }
            const int told = f.wrongBlockIn == 20 && due() ? block + 1 : block;
            out = {High(told), static_cast<uint8_t>(f.wrongAreaIn == 20 && due() ? area ^ 1 : area), 0, Low(told)};
            // Programmed or refused, the block is closed: the next one needs a new start block.
            d.received = false;
            d.block = -1;
            break;
        }
        case 22:
            if (in.size() < 2)
                return;
            // The low 16 bits of the sum count: CRCs 0x9000 and 0x8001 add up to 0x11001 and match
            // the bytes 0x10, 0x01.
            answer = (in[0] << 8 | in[1]) == static_cast<int>(d.sum & 0xFFFF) ? 23 : 24;
            if (answer == 23 && !(f.nack == 24 && due())) {
                d.boot = false;
                ++d.activations;
            }
            break;
        default: return;
        }
        isBoot = d.boot;
        // The step has taken effect by now, so a silent device still programs flash or changes
        // mode; the reply alone is lost.
        if (f.silentFrom != 0 && (type == f.silentFrom || d.faults.silentFrom < 0)) {
            // Silent from this step on.
            d.faults.silentFrom = -1;
            answer = 0;
        }
        const bool negative = answer == 21 || answer == 24;
        // A negative reply is numbered one above its positive, as 20 and 21. A block refused here
        // in place of 20 is already in flash.
        if (!negative && f.nack == answer + 1 && due()) {
            answer = f.nack;
            out.clear();
        } else if (negative || answer == 23) {
            out.clear();
        }
        if (f.shortReply == answer && due()) {
            const size_t read = answer == 13 ? 8 : answer == 25 ? 2 : answer == 17 ? 6 : answer == 20 ? 4 : 0;
            if (read > 0)
                out.resize(read - 1);
        }
        // Class 0xFFFF: nothing goes out.
        reply.vscpClass = answer == 0 ? 0xFFFF : 0;
        reply.vscpType = static_cast<uint16_t>(answer);
        const bool stranger =
            f.replyNickname > 0 && (f.replyNicknameIn == 0 || f.replyNicknameIn == answer) && due();
        reply.guid[15] = static_cast<uint8_t>(stranger ? f.replyNickname : nickname);
        reply.data = std::move(out);
    }
    // The mode change is told before the reply goes out, so a host acting on the reply finds it
    // already made.
    if (wasBoot != isBoot && modeChanged)
        modeChanged(nickname, isBoot);
    if (reply.vscpClass == 0)
        bus->Inject(reply);
}

} // namespace sonvia

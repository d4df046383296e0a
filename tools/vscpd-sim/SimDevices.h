#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vscpd-sim/SimBus.h"
#include "vscpd-sim/SimMeters.h"

class CDeviceData;

namespace sonvia {

// Faults a simulated device can be switched to.
struct SimDeviceFaults {
    // Sends nothing at all.
    bool silent = false;
    // Heartbeat flags without bit 1.
    bool noConnectedFlag = false;
    // Heartbeat vendor bits of another vendor.
    bool wrongVendor = false;
    // Heartbeats carry this type code instead of the device's own; -1 none.
    int typeCode = -1;
    // Sends under this nickname instead of its own; 0 none.
    int nickname = 0;
    // Heartbeats of two data bytes, measurement events of three.
    bool shortEvents = false;
    // Another heartbeat period; 0 keeps one second.
    int heartbeatPeriodMs = 0;
    // Meters that swing over their clip and limit marks (the channel flags' second flag on
    // there), reductions deeper.
    bool overdriven = false;

    // Transfers and register writes: taken in but never answered.
    bool noReplies = false;
    // The first copy of every request that is answered goes unanswered; the resent copy is.
    bool replyAfterResend = false;
    // The last byte of every echo (register write or download) is changed.
    bool wrongEcho = false;
    // After every answer the same replies once more with their payload bytes 0xEE.
    bool staleReplies = false;
    // Replies go out under this nickname (heartbeats keep their own); 0 none.
    int replyNickname = 0;
    // Replies one byte shorter than the program reads.
    bool shortReplies = false;
};

// Devices on the simulated bus, built from the program's own device data: each holds a
// CDeviceData of its type, created by class name from the device-type registry (every row
// that names a device-data class, enabled or not: loudspeakers, amplifiers, processors)
// and loaded with its factory defaults. They send heartbeats every second, measurement events while
// live data is asked for (registers 1, 4 or 5 of page 0), and device-side changes on
// demand. They take register writes into their data and echo them, take a nickname
// change, answer upload requests from their data (recalling a preset first when asked),
// and reassemble downloads into their data, echoing the frames the program awaits.
// Thread-safe.
// They also have a boot loader (SimBootLoader).
class SimBootLoader;

class SimDevices {
public:
    struct Options {
        // The vendor index in the heartbeat flags.
        int vendorIndex = 2;
        // Device frames per second at most (1,000 is a 125 kbit/s CAN bus); 0 unpaced.
        int framesPerSecond = 0;
        // Between two measurement events of one device while live.
        int measurePeriodMs = 100;
        // The clock of every period, in milliseconds; scaled or manual in tests.
        std::function<int64_t()> nowMs;
    };

    SimDevices(SimBus& bus, Options options);
    ~SimDevices();
    SimDevices(const SimDevices&) = delete;
    SimDevices& operator=(const SimDevices&) = delete;

    // A device of the type under the nickname (1 to 253, not in use); false with a reason
    // when the type has no device data of its own.
    bool Add(int nickname, int type, std::string* error = nullptr);
    void Remove(int nickname);
    void SetFaults(int nickname, const SimDeviceFaults& faults);
    // Changes the device's data.
    bool ChangeData(int nickname, const std::function<void(CDeviceData&)>& change);
    // A device-side change: class 30 type 25 with channel, block, register and value bytes.
    bool SendControl(int nickname, int channel, int block, int reg, const std::vector<uint8_t>& value);
    // The words the device sends for a measurement while live, in place of its own (a status
    // word with chosen supply, temperature and overload); none: its own again.
    bool SetMeasurement(int nickname, int measurementType, const std::vector<uint32_t>& words);
    bool IsLive(int nickname) const;
    // Whether live-data register 1, 4 or 5 of page 0 is on.
    bool IsLive(int nickname, int reg) const;
    // Remote control taken (page 0 register 9).
    bool IsRemote(int nickname) const;
    std::vector<int> Nicknames() const;
    // Frames the devices sent.
    uint64_t FramesSent() const { return m_frames.load(); }
    // Passes of the device thread that found nothing more due. Two more passes after a
    // manual clock moved on mean that what fell due has gone out.
    uint64_t IdlePasses() const { return m_idlePasses.load(); }
    // Every device's boot loader; a device in boot mode sets bit 0 of its heartbeat flags.
    SimBootLoader& BootLoader() { return *m_boot; }

    // The measurement types a device of the type sends.
    static std::vector<int> MeasurementTypes(int type);
    // Words that mark a measurement as the device's: the measurement type in the high byte
    // of word 0 and the nickname in its low byte, word 1 all ones; the processor's clock (58)
    // the first of January 2026 at the nickname's minute of the day. The status word (54) a
    // device sends is its word 0: supply code and temperature code from the nickname's low
    // bits, no overload.
    static std::vector<uint32_t> MarkerWords(int nickname, int measurementType);
    // The words a device of these data sends for a measurement while live at that moment:
    // its meters as they swing (MeterWords: within their ranges, below the clip and limit
    // marks unless overdriven, its input gain its own), its status word (word 1 zero) and
    // its clock.
    static std::vector<uint32_t> LiveWords(const CDeviceData& data, int nickname, int measurementType,
                                           const MeterMoment& at = {});

    // What a device starts from and returns to on a reset: its type's factory defaults,
    // clamped, and readable (a read lock, record byte 25 of the families that have one,
    // is left at 0: the factory sets' value marks the program's own virtual data).
    static void LoadDeviceDefaults(CDeviceData& data, int type);

    // "TYPE[xCOUNT],...": type code or model name; the types in order, nicknames from 1 up.
    // Empty with a reason when an item is unknown or has no device data.
    static std::vector<int> ParseDeviceList(const std::string& list, std::string* error = nullptr);

private:
    struct Device {
        int nickname = 0;
        int type = 0;
        std::unique_ptr<CDeviceData> data;
        // MeasurementTypes of the type.
        std::vector<int> measurements;
        // Words set for a measurement in place of its own.
        std::map<int, std::vector<uint32_t>> measured;
        SimDeviceFaults faults;
        bool live[3] = {};
        bool remote = false;
        int64_t nextHeartbeat = 0;
        int64_t nextMeasure = 0;
        // Measurement rounds sent.
        uint32_t rounds = 0;
        bool boot = false;
        // Download bytes gathered so far, by command; setup images of stored presets.
        std::map<int, std::vector<uint8_t>> downloads;
        std::map<int, std::vector<uint8_t>> presetImages;
        // The request last left unanswered by replyAfterResend.
        std::vector<uint8_t> ignored;
    };
    struct Shared {
        mutable std::mutex mutex;
        // Held from a change made by a sent frame until its replies are out, so that what
        // the devices send next (a measurement once live) follows the echo on the bus.
        std::mutex emitOrder;
        std::condition_variable wake;
        std::map<int, Device> devices;
        bool stop = false;
        // Replies made on a client's thread go out through the bus directly.
        SimDevices* owner = nullptr;
    };

    void Run();
    void Emit(const SimEvent& event);
    // What the devices do with a frame the program sent; the replies to send, under the lock.
    void OnSent(const SimEvent& sent, std::vector<SimEvent>& replies);
    void TakeRegisterWrite(Device& d, const SimEvent& e, std::vector<SimEvent>& replies);
    void TakeUploadRequest(Device& d, const SimEvent& e, std::vector<SimEvent>& replies);
    void TakeDownloadFrame(Device& d, const SimEvent& e, std::vector<SimEvent>& replies);
    void TakeNicknameChange(const SimEvent& e);
    // A factory location never stored: the setup of the type's factory set.
    void LoadFactorySetup(Device& d);
    // The readings of the measurements it sends go into its own data too, as the program's
    // data take them, so that an upload and the live data agree: those of the status word
    // into its configuration record from the start (here), the others once it sends them.
    static void RecordStatusReadings(Device& d);
    // The words it sends for a measurement: those set in place of its own, or its own.
    static std::vector<uint32_t> SentWords(const Device& d, int measurementType, const MeterMoment& at = {});
    // The reply frames, with the device's reply faults applied.
    void Reply(Device& d, const SimEvent& request, std::vector<std::vector<uint8_t>> frames, uint16_t type,
               std::vector<SimEvent>& replies);
    SimEvent Frame(const Device& d, uint16_t vscpClass, uint16_t vscpType, std::vector<uint8_t> data) const;
    int64_t Now() const;

    SimBus& m_bus;
    Options m_options;
    std::shared_ptr<Shared> m_shared;
    std::atomic<uint64_t> m_frames{0};
    std::atomic<uint64_t> m_idlePasses{0};
    std::thread m_thread;
    // Pacing, shared by the device thread and the clients' threads.
    std::mutex m_paceMutex;
    // The earliest time of the next frame.
    std::chrono::steady_clock::time_point m_paceStart;
    uint64_t m_paced = 0;
    std::unique_ptr<SimBootLoader> m_boot;
};

} // namespace sonvia

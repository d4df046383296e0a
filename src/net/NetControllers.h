#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "devices/DumpServices.h"
#include "net/NetConfig.h"
#include "net/vscp/VscpTcpIf.h"

class NetManager;

namespace sonvia {

// The settings with which every worker connects.
struct WorkingInterface {
    // 1 when a daemon (local or remote) is used, 0 for the CANAL driver.
    int useDaemon = 0;
    CanalIfEntry canal;
    VscpDaemonIfEntry daemon;
};

// A controller owns worker threads; deleting it ends them.
class NetController {
public:
    virtual ~NetController() = default;

    // Starts the workers with the interface settings; 0, or non-zero when one did not start.
    virtual int StartWorkers(const WorkingInterface& settings) = 0;
    // Tells every worker to end at once; deleting the controller then only joins them,
    // without the pauses of an ordinary stop.
    virtual void StopNow() {}
    // The main thread's waits for an exchange end by this moment at the latest.
    virtual void LimitWaits(std::chrono::steady_clock::time_point deadline) { (void)deadline; }
    // Nothing queued and no exchange under way.
    virtual bool IsIdle() { return true; }
    // A worker gave up: it could not reach the daemon, or not again after losing it.
    virtual bool HasGivenUp() const { return false; }
    // Why a worker could not open the daemon at its start.
    virtual OpenFailure GetOpenFailure() const { return OpenFailure::None; }
};

// Bulk transfers. Recalls, stores, the current setup image, names and passwords return when
// the worker has ended their exchanges; uploads return at once.
class DumpController : public NetController, public DumpServices {
public:
    // The device makes the preset current and sends its setup image of `replySize` bytes.
    // Both are true when every exchange ended with the device's answer.
    virtual bool RecallPreset(int nickname, int preset, int replySize) = 0;
    virtual bool StorePreset(int nickname, int preset, std::span<const uint32_t, 3> nameWords) = 0;
    // The first `size` bytes of the image (zero filler after them).
    virtual void DownloadCurrentPreset(int nickname, std::span<const uint8_t> image, int size) = 0;
    virtual void WriteDeviceName(int nickname, std::span<const uint8_t, 12> name) = 0;
    virtual void WritePassword(int nickname, std::span<const uint8_t, 12> password) = 0;
};

// Register writes.
class ReadWriteController : public NetController {
public:
    // Returns when the worker has ended the exchange; true when the device echoed the value.
    virtual bool WriteRegisters(int nickname, int pageHigh, int pageLow, int reg, std::span<const uint8_t> bytes) = 0;
    virtual void SetNickname(int nickname, int newNickname) = 0;
};

// The firmware update over the boot loader.
class UpdateController : public NetController {
public:
    // Runs the update of the node with the two images; returns when the first exchange
    // has ended, the rest follows on the controller's events.
    virtual void StartUpdate(int nickname, std::span<const uint8_t> image1, std::span<const uint8_t> image2) = 0;
    // Nothing further is sent.
    virtual void ForceStop() = 0;
    // True while one of its event handlers runs; it must not be deleted then.
    virtual bool IsHandlingEvent() const { return false; }
    // Its owner is done with it: it sends nothing more and tells nobody; `whenIdle` is called
    // as its running handler returns.
    virtual void Retire(std::function<void()> whenIdle) { (void)whenIdle; }
};

// Makes the controllers of an open network and the firmware update's controller.
class ControllerFactory {
public:
    virtual ~ControllerFactory() = default;

    // Heartbeat and measurement/control traffic.
    virtual std::unique_ptr<NetController> CreateNodes(NetManager& manager) = 0;
    virtual std::unique_ptr<DumpController> CreateDump(NetManager& manager) = 0;
    virtual std::unique_ptr<ReadWriteController> CreateReadWrite(NetManager& manager) = 0;
    virtual std::unique_ptr<UpdateController> CreateUpdate(NetManager& manager) = 0;
};

} // namespace sonvia

#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "net/DaemonControllers.h"
#include "net/vscp/OwnedEvent.h"
#include "util/Crc16.h"

namespace sonvia {

// The boot-loader exchange: block size, frames per block and the flash areas.
constexpr int kBootBlockSize = 512;
constexpr int kBootFramesPerBlock = 64;

// The requests of a firmware update (class 0); GUID byte 3 carries the target nickname.
OwnedEvent BootEnterRequest(int nickname);
OwnedEvent BootStartBlockRequest(int nickname, int block, int area);
// Frame `frame` (0 to 63) of a block with its 8 bytes; GUID bytes 11 and 12 the frame index.
OwnedEvent BootDataFrame(int nickname, int frame, std::span<const uint8_t> bytes);
OwnedEvent BootProgramRequest(int nickname, int block, int area);
OwnedEvent BootActivateRequest(int nickname, uint32_t checksumSum);

} // namespace sonvia

// The update worker: sends each boot-loader request, waits for the device's answer (one
// resend at 17 s, give-up at 20 s) and posts it; a watchdog reports a device gone silent
// during an update.
class UPDATEWorkerThread : public QueueWorker {
public:
    explicit UPDATEWorkerThread(OutQueueContext* context);
    static Channel MakeChannel();

protected:
    void BeforeWait() override;
    void Exchange(VscpTcpIf& tcp, const VscpEvent& request) override;

private:
    wxThreadEvent m_update;
    wxThreadEvent m_lost;
    bool m_inProgress = false;
    int64_t m_lastAnswer = 0;
};

// The firmware update: drives the boot-loader exchange step by step on the main thread.
// Lives while the update dialog is open. Every step queues its request and waits, bounded,
// for the end of its exchange.
class ctrlUpdate : public sonvia::Controller<sonvia::UpdateController> {
public:
    ctrlUpdate(CDeviceManager* registry, sonvia::NetShellServices& shell, sonvia::NetClock& clock);
    ~ctrlUpdate() override;

    int StartWorkers(const sonvia::WorkingInterface& settings) override;

    // Image 1 goes to flash area 0 from the start offset of the node's type, image 2 to
    // flash area 1; both are copied.
    void StartUpdate(int nickname, std::span<const uint8_t> image1, std::span<const uint8_t> image2) override;
    void RequestStartBlock(int nickname, int block, int area);
    void SendBlockData();
    void ProgramBlock(int block, int area);
    void ActivateNewImage();
    void ForceStop() override;
    // Ends the update as failed; the dialog shows the reason.
    void UpdateError(const wxString& reason);

    void OnUpdateEvent(wxThreadEvent& event);
    void OnConnectionLost(wxThreadEvent& event);

    bool IsHandlingEvent() const override { return m_handling > 0; }
    void Retire(std::function<void()> whenIdle) override;

    bool IsRunFlagSet() const { return m_run; }
    int GetStartOffset() const { return m_offset; }
    ThreadUpdate& GetUpdate() { return m_update; }

protected:
    bool WorkerRuns() const override { return m_update.IsRunning(); }

private:
    // Counts a running event handler; the last to return calls the retirement's callback.
    class HandlerScope {
    public:
        explicit HandlerScope(ctrlUpdate& owner) : m_owner(owner) { ++m_owner.m_handling; }
        ~HandlerScope();
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;

    private:
        ctrlUpdate& m_owner;
    };

    // The blocks of a flash area, and one block's bytes.
    int Blocks(int area) const;
    std::span<const uint8_t> Block(int area, int block) const;
    // Queues the request; false (and the update fails) when no worker runs.
    bool Queue(const VscpEvent& request, uint64_t& place);
    // Waits for the end of the exchange at `place`; false (and the update fails) when the
    // worker stops running or the bound passes first.
    bool Await(uint64_t place);
    void ProgressStep(int nickname);
    // Tells the dialog the end of the update, once per update.
    void Notify(int code, const wxString& reason = wxString());
    // "block n of flashm" of the current block.
    wxString BlockText() const;
    void Log(const wxString& text, int nickname);

    ThreadUpdate m_update{&m_context};
    CDeviceManager* m_registry;
    bool m_run = true;
    int m_block = 0;
    int m_area = 0;
    std::vector<uint8_t> m_image1;
    std::vector<uint8_t> m_image2;
    uint16_t m_crc = 0;
    uint32_t m_sum = 0;
    int m_nickname = 0;
    int m_offset = 0x6000;
    int64_t m_startTime = -1;
    int64_t m_endTime = -1;
    int m_resends = 0;
    sonvia::Crc16Table m_crcTable;
    int m_handling = 0;
    bool m_retired = false;
    std::function<void()> m_whenIdle;
    bool m_notified = false;
};

#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <wx/app.h>

#include "support/Deadline.h"
#include "NetFakes.h"
#include "SimDaemon.h"
#include "devices/CDeviceData.h"
#include "net/DaemonControllers.h"

namespace sonvia::test {

// Time moves only when someone pauses, from any thread: a worker's waits of seconds pass at
// once and at exact times.
class StepClock : public NetClock {
public:
    int64_t Now() override { return m_ms.load() / 1000; }
    void Pause(int milliseconds) override
    {
        if (milliseconds > 0)
            m_ms += milliseconds;
    }
    int64_t Ms() const { return m_ms.load(); }

private:
    std::atomic<int64_t> m_ms{1'000'000'000};
};

// The main window, with a log that workers may write from their threads.
class LockedShell : public FakeNetShell {
public:
    void logMsg(const wxString& text, int nickname, int level) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        rec.Add("Log", text, {nickname, level});
        // Only the main thread moves the clock.
        if (std::this_thread::get_id() == m_main)
            m_seconds.emplace_back(text, clock.Now());
    }
    // The clock's seconds at each line of the text that the main thread logged.
    std::vector<int64_t> LogSeconds(const wxString& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<int64_t> seconds;
        for (const auto& [line, second] : m_seconds)
            if (line == text)
                seconds.push_back(second);
        return seconds;
    }
    bool HasLog(const wxString& text, int nickname, int level)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& r : rec.Of("Log"))
            if (r.text == text && r.args == std::vector<int>{nickname, level})
                return true;
        return false;
    }
    int CountLog(const wxString& text, int nickname)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int count = 0;
        for (const auto& r : rec.Of("Log"))
            count += r.text == text && r.args[0] == nickname;
        return count;
    }
    int CountLog(const wxString& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto texts = rec.Texts("Log");
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }

private:
    std::mutex m_mutex;
    const std::thread::id m_main = std::this_thread::get_id();
    std::vector<std::pair<wxString, int64_t>> m_seconds;
};

inline WorkingInterface Working(const SimDaemon& daemon)
{
    WorkingInterface w;
    w.useDaemon = 1;
    w.daemon.host = daemon.Host();
    w.daemon.username = kUser;
    w.daemon.password = kPassword;
    return w;
}

// Waits on the condition with a deadline, running the main thread's events meanwhile.
template <typename Pred>
bool WaitUntil(Pred pred, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + sonvia::test::DeadlineAtLeast(limit);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        if (wxAppConsole* app = wxAppConsole::GetInstance())
            app->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline void RunPendingEvents()
{
    if (wxAppConsole* app = wxAppConsole::GetInstance())
        app->ProcessPendingEvents();
}

// The data bytes of every SEND of the given class 0 type, in order.
inline std::vector<std::vector<uint8_t>> SentData(SimBus& bus, uint16_t type)
{
    std::vector<std::vector<uint8_t>> out;
    for (const auto& s : bus.Sent())
        if (s.event.vscpClass == 0 && s.event.vscpType == type)
            out.push_back(s.event.data);
    return out;
}

inline std::vector<std::string> SendLines(const SimDaemon& daemon, size_t mark = 0)
{
    std::vector<std::string> out;
    for (const auto& line : daemon.LinesSince(mark))
        if (line.rfind("SEND ", 0) == 0)
            out.push_back(line);
    return out;
}

// A known payload: byte i is (7 i + 3) mod 251.
inline std::vector<uint8_t> Pattern(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((7 * i + 3) % 251);
    return bytes;
}

// The end of one dump exchange as the controller got it.
struct DumpResult {
    int nickname = 0;
    long command = 0;
    std::string result;
    std::vector<uint8_t> payload;
};

// Records the controller's EVT_NET_DUMP events and lets its own handler run after.
inline void RecordDumpResults(wxEvtHandler& controller, std::vector<DumpResult>& into)
{
    controller.Bind(EVT_NET_DUMP, [&into](wxThreadEvent& e) {
        DumpResult r{e.GetInt(), e.GetExtraLong(), std::string(e.GetString().utf8_str()), {}};
        r.payload = e.GetPayload<std::vector<uint8_t>>();
        into.push_back(std::move(r));
        e.Skip();
    });
}

// Five times the wall clock, from any thread, for the workers: their give-ups come soon,
// yet a transfer of a loaded test machine still ends well before its resend.
class FastClock : public NetClock {
public:
    int64_t Now() override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start)
                       .count() /
                   200 +
               1'000'000;
    }
    void Pause(int milliseconds) override { std::this_thread::sleep_for(std::chrono::microseconds(milliseconds * 200)); }

private:
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

inline std::vector<uint8_t> Config(CDeviceData& data)
{
    std::vector<uint8_t> record(CDeviceData::kConfigRecordSize);
    data.PackConfig(record);
    return record;
}

inline std::vector<uint8_t> Image(CDeviceData& data)
{
    std::vector<uint8_t> image(static_cast<size_t>(data.GetSetupImageSize()));
    data.PackSetupImage(image);
    return image;
}

// The text padded with blanks to 12 characters.
inline std::array<uint8_t, 12> Chars(const std::string& text)
{
    std::array<uint8_t, 12> chars{};
    for (size_t i = 0; i < 12; ++i)
        chars[i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
    return chars;
}

} // namespace sonvia::test

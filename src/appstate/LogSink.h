#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <deque>
#include <functional>
#include <vector>

#include <wx/string.h>
#include <wx/thread.h>

class wxLog;

namespace sonvia {

// "2016-03-21 14:05:09 - ID12 - ReadUp device data", local time.
wxString FormatLogLine(time_t when, unsigned nickname, const wxString& text);
// "ID0 2016-03-21 14:05:02:Start", the start line of the log file.
wxString FormatStartLine(time_t when, const wxString& text);
// Levels 0 to 2 always reach the info pane; 3 and above only in advanced mode above level 0.
bool ShowsInPane(uint8_t level, uint8_t advancedMode, int32_t accessLevel);

inline const char* const kLogFileName = "sonvialog.log";

// The program's log. Every line is built and written to the log file under one lock, in
// the order the callers take it; lines for the info pane are queued and the main thread
// takes them. A caller never waits for the main thread.
class LogSink {
public:
    using Clock = std::function<time_t()>;

    explicit LogSink(Clock clock = {});
    ~LogSink();
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;

    // File logging is on only when the file exists: it is then emptied and receives every
    // line of this run. Returns whether file logging is on.
    bool SwitchOnIfFileExists(const wxString& path);
    bool IsLoggingToFile() const;
    // Chains a log target in front of wxWidgets' current one, so that the framework's own
    // records reach the file too (with its time-stamp prefix). Removed by the destructor.
    void InstallFrameworkTarget();

    // One stamped line to the file and, with toPane, to the pane queue.
    void Log(const wxString& text, unsigned nickname, bool toPane);
    // The start line, to the file only; nothing while file logging is off.
    void LogStart(const wxString& text);
    // A record as it stands, to the file only.
    void WriteRecord(const wxString& record);

    // Called, outside the lock, when the pane queue gets its first line; it must only
    // arrange for the main thread to call TakePaneLines later.
    void SetPaneWaker(std::function<void()> waker);
    std::vector<wxString> TakePaneLines();

private:
    void WriteLocked(const wxString& line);

    Clock m_clock;
    mutable wxMutex m_mutex;
    bool m_logToFile = false;
    std::FILE* m_file = nullptr;
    std::deque<wxString> m_paneLines;
    std::function<void()> m_waker;
    wxLog* m_chain = nullptr;
};

} // namespace sonvia

/*
 * Builds log lines, writes them to an optional file and queues some of them for a pane. Log,
 * LogStart and WriteRecord all end in WriteLocked under one mutex that also guards the queue and
 * the waker. Framework records come in through a chained FileTarget that calls WriteRecord.
 * SwitchOnIfFileExists has to open the file before InstallFrameworkTarget, which does nothing
 * without one.
 */
#include "appstate/LogSink.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace sonvia {

namespace {

struct Stamp {
    wxString date;
    wxString time;
};

Stamp MakeStamp(time_t when)
{
    // localtime_r fills a local struct, so threads formatting at the same time share no buffer.
    std::tm local{};
    localtime_r(&when, &local);
    char date[16];
    char time[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    return {date, time};
}

// The framework's records, with its usual prefix, go to the log file as well.
class FileTarget : public wxLog {
public:
    explicit FileTarget(LogSink& sink) : m_sink(sink) {}

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& msg) override
    {
        if (level != wxLOG_Trace)
            m_sink.WriteRecord(msg);
    }

private:
    LogSink& m_sink;
};

} // namespace

wxString FormatLogLine(time_t when, unsigned nickname, const wxString& text)
{
    const Stamp s = MakeStamp(when);
    return s.date + " " + s.time + wxGetTranslation(" - ") + wxString::Format("ID%u", nickname) +
           wxGetTranslation(" - ") + text;
}

wxString FormatStartLine(time_t when, const wxString& text)
{
    const Stamp s = MakeStamp(when);
    return wxString::Format("ID%u", 0u) + wxGetTranslation(" ") + s.date + wxGetTranslation(" ") + s.time +
           wxGetTranslation(":") + text;
}

bool ShowsInPane(uint8_t level, uint8_t advancedMode, int32_t accessLevel)
{
    return level <= 2 || (advancedMode != 0 && accessLevel > 0);
}

LogSink::LogSink(Clock clock) : m_clock(std::move(clock))
{
    // Calling an empty std::function would throw, so the system clock steps in.
    if (!m_clock)
        m_clock = [] { return std::time(nullptr); };
}

LogSink::~LogSink()
{
    // The chain goes before the mutex is taken and the file closed: its FileTarget refers to this
    // object, and a record still passing through it would need that mutex.
    if (m_chain != nullptr) {
        auto* chain = static_cast<wxLogChain*>(m_chain);
        if (wxLog::GetActiveTarget() == chain) {
            wxLog* old = chain->GetOldLog();
            // Without detaching, deleting the chain would also destroy the previous target, which
            // is made active again below.
            chain->DetachOldLog();
            delete chain;
            wxLog::SetActiveTarget(old);
        } else {
            // Another target chained in front of ours: keep it forwarding, drop the file part.
            chain->SetLog(nullptr);
        }
    }
    wxMutexLocker lock(m_mutex);
    if (m_file != nullptr)
        std::fclose(m_file);
    m_file = nullptr;
}

bool LogSink::SwitchOnIfFileExists(const wxString& path)
{
    if (!wxFileName::FileExists(path))
        return IsLoggingToFile();
    wxMutexLocker lock(m_mutex);
    m_logToFile = true;
    // An already open file is kept, so a second call neither empties it nor moves to another path.
    if (m_file == nullptr)
        m_file = std::fopen(path.fn_str(), "w");
    return true;
}

bool LogSink::IsLoggingToFile() const
{
    wxMutexLocker lock(m_mutex);
    return m_logToFile;
}

void LogSink::InstallFrameworkTarget()
{
    if (m_chain != nullptr)
        return;
    {
        // The lock ends before the chain goes in, because a record arriving through it locks the
        // same non-recursive mutex.
        wxMutexLocker lock(m_mutex);
        if (m_file == nullptr)
            return;
    }
    m_chain = new wxLogChain(new FileTarget(*this));
}

void LogSink::Log(const wxString& text, unsigned nickname, bool toPane)
{
    std::function<void()> wake;
    {
        // The clock is read inside the lock too, so stamps are taken in the order the lines are
        // written.
        wxMutexLocker lock(m_mutex);
        const wxString line = FormatLogLine(m_clock(), nickname, text);
        WriteLocked(line);
        if (toPane) {
            // Only the step from empty to non-empty wakes: three lines queued before the pane
            // takes them cause one call. The waker is copied here and run after the lock is
            // released.
            if (m_paneLines.empty())
                wake = m_waker;
            m_paneLines.push_back(line);
        }
    }
    if (wake)
        wake();
}

void LogSink::LogStart(const wxString& text)
{
    wxMutexLocker lock(m_mutex);
    if (m_logToFile)
        WriteLocked(FormatStartLine(m_clock(), text));
}

void LogSink::WriteRecord(const wxString& record)
{
    wxMutexLocker lock(m_mutex);
    WriteLocked(record);
}

// The caller must hold m_mutex. Without an open file the line is dropped.
void LogSink::WriteLocked(const wxString& line)
{
    if (m_file == nullptr)
        return;
    const wxScopedCharBuffer bytes = line.utf8_str();
    std::fwrite(bytes.data(), 1, bytes.length(), m_file);
    std::fputc('\n', m_file);
    // Flushed per line, so that what was logged survives a crash of the program.
    std::fflush(m_file);
}

void LogSink::SetPaneWaker(std::function<void()> waker)
{
    wxMutexLocker lock(m_mutex);
    m_waker = std::move(waker);
}

std::vector<wxString> LogSink::TakePaneLines()
{
    wxMutexLocker lock(m_mutex);
    std::vector<wxString> lines(m_paneLines.begin(), m_paneLines.end());
    // Emptying the queue is what lets the next pane line call the waker again.
    m_paneLines.clear();
    return lines;
}

} // namespace sonvia

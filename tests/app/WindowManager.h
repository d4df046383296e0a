#pragma once
// openbox managing the test's display while the object lives: windows get decorations and
// are placed, focused and raised as a user's are.
#include "support/Wait.h"

#include <filesystem>
#include <memory>
#include <string>

#include <wx/process.h>
#include <wx/utils.h>

namespace sonvia::test {

class WindowManager {
public:
    explicit WindowManager(const std::filesystem::path& folder) : m_ready((folder / "wm-ready").string())
    {
        m_process = std::make_unique<Process>();
        const std::string startup = "touch " + m_ready;
        const char* const argv[] = {"openbox", "--sm-disable", "--startup", startup.c_str(), nullptr};
        m_pid = wxExecute(argv, wxEXEC_ASYNC, m_process.get());
    }
    ~WindowManager()
    {
        if (m_pid <= 0)
            return;
        if (!m_process->ended)
            wxKill(m_pid, wxSIGTERM);
        // The process object must outlive the child.
        WaitFor([this] { return m_process->ended; });
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    // Whether openbox manages the screen; false when it ended or did not start in time.
    bool Manages()
    {
        return m_pid > 0 && WaitFor([this] { return m_process->ended || std::filesystem::exists(m_ready); }) &&
               !m_process->ended;
    }

private:
    struct Process : wxProcess {
        void OnTerminate(int, int) override { ended = true; }
        bool ended = false;
    };
    std::string m_ready;
    std::unique_ptr<Process> m_process;
    long m_pid = 0;
};

} // namespace sonvia::test

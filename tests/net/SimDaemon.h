#pragma once

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "vscpd-sim/VscpdSim.h"

namespace sonvia::test {

inline const char kUser[] = "admin";
inline const char kPassword[] = "secret";

// A stand-in daemon on a free loopback port that keeps every command line it receives.
class SimDaemon {
public:
    // Interface lines, when given, answer "INTERFACE LIST".
    explicit SimDaemon(std::optional<std::vector<std::string>> interfaceLines = {})
        : m_sim(Options(this, std::move(interfaceLines)))
    {
        m_started = m_sim.Start(&m_error);
    }

    bool Started() const { return m_started; }
    const std::string& Error() const { return m_error; }
    wxString Host() const { return wxString::Format("127.0.0.1:%u", static_cast<unsigned>(m_sim.Port())); }
    SimBus& Bus() { return m_sim.Bus(); }

    size_t LineCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines.size();
    }
    std::vector<std::string> LinesSince(size_t mark) const
    {
        std::lock_guard lock(m_mutex);
        return std::vector<std::string>(m_lines.begin() + static_cast<long>(std::min(mark, m_lines.size())),
                                        m_lines.end());
    }

private:
    static VscpdSim::Options Options(SimDaemon* self, std::optional<std::vector<std::string>> interfaceLines)
    {
        VscpdSim::Options options;
        options.port = 0;
        options.interfaceLines = std::move(interfaceLines);
        options.credentials = {{kUser, kPassword}};
        options.log = [self](int, bool incoming, const std::string& text) {
            if (!incoming)
                return;
            std::lock_guard lock(self->m_mutex);
            self->m_lines.push_back(text);
        };
        return options;
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    VscpdSim m_sim;
    bool m_started = false;
    std::string m_error;
};

} // namespace sonvia::test

#pragma once

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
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
    explicit SimDaemon(std::chrono::milliseconds loginGrace = VscpdSim::Options().loginGrace)
        : m_sim(Options(this, loginGrace))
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

    // The newest client whose filter line begins with the text ("SFLT 0,0,37," is the
    // register-write worker's); 0 when none.
    int ClientWithFilter(const std::string& start) const
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_filters.rbegin(); it != m_filters.rend(); ++it)
            if (it->second.rfind(start, 0) == 0)
                return it->first;
        return 0;
    }
    // Closes the connection of that client from the daemon's side.
    bool CloseClientWithFilter(const std::string& start) { return m_sim.CloseClient(ClientWithFilter(start)); }
    // Closes every connection and stops listening; Restart listens again on the same port,
    // the bus and its devices kept.
    void Stop() { m_sim.Stop(); }
    bool Restart()
    {
        m_sim.Stop();
        return m_sim.Start(&m_error);
    }

private:
    static VscpdSim::Options Options(SimDaemon* self, std::chrono::milliseconds loginGrace)
    {
        VscpdSim::Options options;
        options.port = 0;
        options.credentials = {{kUser, kPassword}};
        options.loginGrace = loginGrace;
        options.log = [self](int client, bool incoming, const std::string& text) {
            if (!incoming)
                return;
            std::lock_guard lock(self->m_mutex);
            self->m_lines.push_back(text);
            if (text.rfind("SFLT ", 0) == 0)
                self->m_filters[client] = text;
        };
        return options;
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::map<int, std::string> m_filters;
    VscpdSim m_sim;
    bool m_started = false;
    std::string m_error;
};

} // namespace sonvia::test

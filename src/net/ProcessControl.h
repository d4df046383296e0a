#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace sonvia {

// Starts and ends the program's own child processes. Only a process id that Start gave
// is ever ended; no process is looked for by name.
class ProcessControl {
public:
    virtual ~ProcessControl() = default;

    // Starts argv[0] (a path, or a name looked for on PATH) with the further arguments, as a
    // child in a process group of its own that is killed when the program ends, however it
    // ends. Its process id, 0 when it could not be started.
    virtual long Start(const std::vector<std::string>& argv) = 0;
    // Whether a child started here still runs; an ended child is reaped.
    virtual bool IsRunning(long pid) = 0;
    // Ends a child started here together with every process of its group, and reaps it.
    virtual void End(long pid) = 0;
    // Waits, in real time and at most until the deadline, for a child that is to listen on
    // host ("address:port"): true once a connection there is taken, false when the child
    // ended or the deadline passed. Without real processes there is nothing to wait for.
    virtual bool WaitListening(long pid, const std::string& host, std::chrono::steady_clock::time_point deadline);
};

// Real processes (POSIX).
ProcessControl& SystemProcessControl();

} // namespace sonvia

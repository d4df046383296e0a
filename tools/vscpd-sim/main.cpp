// vscpd-sim: a VSCP daemon stand-in on loopback for development and tests.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>

#include <memory>

#include <wx/init.h>

#include "vscpd-sim/SimDevices.h"
#include "vscpd-sim/VscpdSim.h"

namespace {

// Writes to stderr even for --help and leaves the exit status to the caller: 0 for --help, 2 for a
// bad command line.
void Usage()
{
    std::cerr << "usage: vscpd-sim [--listen ADDRESS[:PORT]] [--port PORT]\n"
                 "                 [--user NAME --password PASSWORD] [--credentials FILE] [--log FILE|-]\n"
                 "                 [--login-grace SECONDS] [--devices LIST] [--vendor INDEX]\n"
                 "                 [--frame-rate FRAMES]\n"
                 "Listens on 127.0.0.1:9598 unless told otherwise. A credentials file holds one\n"
                 "NAME:PASSWORD a line; blank lines and lines starting with # are skipped. A client\n"
                 "that has not logged in within the log-in grace time (120 s) is closed; a logged-in\n"
                 "client may stay idle. One that takes no answer for 120 s is closed.\n"
                 "--devices puts simulated devices on the bus: TYPE[xCOUNT],... with TYPE a type code\n"
                 "or model name, nicknames from 1 up; their heartbeats carry the vendor index (2).\n"
                 "--frame-rate paces device frames (1000 is a 125 kbit/s CAN bus); unpaced by default.\n";
}

// Takes decimal digits only, so a sign, a space or a trailing letter is refused, and port is
// written only on success. The five-character limit keeps std::stoul from throwing on overflow;
// 70000 passes it and is refused by the range check. 0 is accepted.
bool ReadPort(const std::string& text, uint16_t& port)
{
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long value = std::stoul(text);
    if (value > 65535)
        return false;
    port = static_cast<uint16_t>(value);
    return true;
}

// Accepts 1 to 999999 whole seconds and leaves time alone on failure. The assignment converts the
// unit, so 120 is stored as 120000 ms.
bool ReadSeconds(const std::string& text, std::chrono::milliseconds& time)
{
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long seconds = std::stoul(text);
    if (seconds == 0)
        return false;
    time = std::chrono::seconds(seconds);
    return true;
}

// Adds to options.credentials as it reads, so a bad line further down returns false with the
// earlier entries already added. main exits in that case and never uses the partial list.
bool ReadCredentials(const std::string& path, sonvia::VscpdSim::Options& options)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        // std::getline removes only the LF. In a file with CRLF line ends the CR would otherwise
        // become the last character of the password, and a blank line would not count as empty.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        // Only the first colon separates, so bob:a:b gives the name bob and the password a:b. An
        // empty password is allowed; an empty name or a missing colon rejects the whole file.
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0)
            return false;
        options.credentials.emplace_back(line.substr(0, colon), line.substr(colon + 1));
    }
    return true;
}

// One log line per protocol line, CR and LF left out.
void WriteLog(std::ostream& out, int client, bool incoming, const std::string& text)
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // localtime_r fills this local struct, where localtime would use a static one shared between
    // threads.
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
    size_t begin = 0;
    // Splits at LF and drops one CR before it. For "a\r\nb" the first pass logs a and moves begin
    // to 3, the second finds no LF and logs b. A final LF gives no extra empty line, and empty
    // text logs nothing.
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        char head[64];
        std::snprintf(head, sizeof head, "%s.%03d #%d %s ", stamp, static_cast<int>(millis), client,
                      incoming ? "<" : ">");
        out << head << line << '\n';
        begin = end + 1;
    }
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    sonvia::VscpdSim::Options options;
    // Nothing in this process reads the record of SENDs.
    options.limits.sentRecord = 0;
    std::string user, password, logPath, deviceList;
    sonvia::SimDevices::Options deviceOptions;
    bool haveUser = false, havePassword = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        }
        // Each option other than --help and -h takes a value, so this check can come before the
        // option is recognised.
        if (!hasValue) {
            Usage();
            return 2;
        }
        // The next argument is taken as it stands, even if it begins with dashes, and the extra
        // increment keeps the loop from reading it as an option.
        const std::string value = argv[++i];
        if (arg == "--listen") {
            // Without a colon, substr takes the whole value and the port stays as it was. Since
            // --port writes the same field, the later of the two options wins.
            const size_t colon = value.find(':');
            options.address = value.substr(0, colon);
            if (colon != std::string::npos && !ReadPort(value.substr(colon + 1), options.port)) {
                Usage();
                return 2;
            }
        } else if (arg == "--port") {
            if (!ReadPort(value, options.port)) {
                Usage();
                return 2;
            }
        } else if (arg == "--user") {
            user = value;
            haveUser = true;
        } else if (arg == "--password") {
            password = value;
            havePassword = true;
        } else if (arg == "--credentials") {
            if (!ReadCredentials(value, options)) {
                std::cerr << "vscpd-sim: cannot read credentials from " << value << "\n";
                return 2;
            }
        } else if (arg == "--log") {
            logPath = value;
        } else if (arg == "--devices") {
            deviceList = value;
        } else if (arg == "--vendor" || arg == "--frame-rate") {
            // Six digits at most keep std::stoi within the range of int.
            if (value.empty() || value.size() > 6 || value.find_first_not_of("0123456789") != std::string::npos) {
                Usage();
                return 2;
            }
            (arg == "--vendor" ? deviceOptions.vendorIndex : deviceOptions.framesPerSecond) = std::stoi(value);
            if (deviceOptions.vendorIndex > 7) {
                Usage();
                return 2;
            }
        } else if (arg == "--login-grace") {
            if (!ReadSeconds(value, options.loginGrace)) {
                Usage();
                return 2;
            }
        } else {
            Usage();
            return 2;
        }
    }
    // Separate flags, not a test for empty strings, let an explicitly empty password count as
    // given.
    if (haveUser != havePassword) {
        std::cerr << "vscpd-sim: --user and --password go together\n";
        return 2;
    }
    if (haveUser)
        options.credentials.emplace_back(user, password);


    // Declared before sim because the log callback holds a reference to it; locals are destroyed
    // in reverse order, so the stream outlives sim.
    std::ofstream logFile;
    if (logPath == "-") {
        options.log = [](int client, bool incoming, const std::string& text) {
            WriteLog(std::cout, client, incoming, text);
        };
    } else if (!logPath.empty()) {
        logFile.open(logPath, std::ios::app);
        if (!logFile) {
            std::cerr << "vscpd-sim: cannot open log " << logPath << "\n";
            return 2;
        }
        options.log = [&logFile](int client, bool incoming, const std::string& text) {
            WriteLog(logFile, client, incoming, text);
        };
    }

    // The serving threads inherit the blocked signals; only sigwait below takes them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before sim.Start, as a thread takes its signal mask from its creator. A SIGINT
    // that arrives during start-up stays pending until sigwait picks it up.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    sonvia::VscpdSim sim(options);
    std::string error;
    if (!sim.Start(&error)) {
        std::cerr << "vscpd-sim: " << error << "\n";
        return 1;
    }
    // The port is asked of sim because ReadPort lets 0 through, which by socket convention means
    // any free port.
    std::cerr << "vscpd-sim listening on " << options.address << ":" << sim.Port() << "\n";
    // After the bind, so that a taken port ends the program at once.
    wxInitializer wx;
    std::vector<int> deviceTypes;
    if (!deviceList.empty()) {
        std::string why;
        deviceTypes = sonvia::SimDevices::ParseDeviceList(deviceList, &why);
        // An empty result means the list was refused, with the reason in why. The server is
        // already running by now, so it is stopped before the exit.
        if (deviceTypes.empty()) {
            std::cerr << "vscpd-sim: " << why << "\n";
            sim.Stop();
            return 2;
        }
    }
    std::unique_ptr<sonvia::SimDevices> devices;
    if (!deviceTypes.empty()) {
        devices = std::make_unique<sonvia::SimDevices>(sim.Bus(), deviceOptions);
        // Nicknames follow list order from 1, so the third entry gets nickname 3.
        for (size_t i = 0; i < deviceTypes.size(); ++i)
            devices->Add(static_cast<int>(i + 1), deviceTypes[i]);
    }
    int received = 0;
    // The main thread sleeps here for the whole run. Either signal leads to the same shutdown, so
    // received is not looked at.
    sigwait(&signals, &received);
    // The devices were built on sim.Bus(), so they go before sim stops. Left to the end of scope,
    // they would be destroyed only after Stop.
    devices.reset();
    sim.Stop();
    return 0;
}

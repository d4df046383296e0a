// A CANAL driver with trivial bodies; which functions it exports is chosen when it is built.
// Its configuration string steers the open: "fail" refuses it (0), "unlisted" gives a handle
// that the driver does not know as open; anything else opens a channel. CanalStubCalls
// reports the calls received since it was last asked.
#include "net/vscp/CanalInterface.h"

#include <mutex>
#include <set>
#include <string>

#define CANAL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::mutex g_mutex;
std::set<long> g_open;
long g_nextHandle = 1;
std::string g_calls;
std::string g_reported;

void Record(const std::string& call)
{
    g_calls += call + "\n";
}

} // namespace

CANAL_EXPORT long CanalOpen(const char* configuration, unsigned long flags)
{
    std::lock_guard lock(g_mutex);
    const std::string text = configuration ? configuration : "";
    long handle = 0;
    if (text == "unlisted")
        handle = 9999;
    else if (text != "fail")
        g_open.insert(handle = g_nextHandle++);
    Record("CanalOpen(" + text + "," + std::to_string(flags) + ")=" + std::to_string(handle));
    return handle;
}
CANAL_EXPORT int CanalClose(long handle)
{
    std::lock_guard lock(g_mutex);
    const int result = g_open.erase(handle) == 1 ? 0 : -1;
    Record("CanalClose(" + std::to_string(handle) + ")=" + std::to_string(result));
    return result;
}
CANAL_EXPORT unsigned long CanalGetLevel(long) { return 1; }
CANAL_EXPORT int CanalSend(long, const CanalMsg*) { return 0; }
CANAL_EXPORT int CanalReceive(long, CanalMsg*) { return 0; }
CANAL_EXPORT int CanalDataAvailable(long) { return 0; }
CANAL_EXPORT int CanalGetStatus(long handle, CanalStatus* status)
{
    std::lock_guard lock(g_mutex);
    if (status)
        *status = CanalStatus{};
    const int result = g_open.count(handle) == 1 ? 0 : -1;
    Record("CanalGetStatus(" + std::to_string(handle) + ")=" + std::to_string(result));
    return result;
}
CANAL_EXPORT int CanalGetStatistics(long, CanalStatistics*) { return 0; }
CANAL_EXPORT int CanalSetFilter(long, unsigned long) { return 0; }
CANAL_EXPORT int CanalSetMask(long, unsigned long) { return 0; }
CANAL_EXPORT unsigned long CanalGetVersion() { return 1; }
CANAL_EXPORT unsigned long CanalGetDllVersion() { return 1; }
#ifndef CANAL_STUB_NOVENDOR
CANAL_EXPORT const char* CanalGetVendorString() { return "stub"; }
#endif
#ifdef CANAL_STUB_FULL
CANAL_EXPORT int CanalBlockingSend(long, const CanalMsg*, unsigned long) { return 0; }
CANAL_EXPORT int CanalBlockingReceive(long, CanalMsg*, unsigned long) { return 0; }
CANAL_EXPORT const char* CanalGetDriverInfo() { return "stub"; }
#endif

// One line per call, "Name(arguments)=result", then forgets them.
CANAL_EXPORT const char* CanalStubCalls()
{
    std::lock_guard lock(g_mutex);
    g_reported.swap(g_calls);
    g_calls.clear();
    return g_reported.c_str();
}

// A CANAL driver with trivial bodies; which functions it exports is chosen when it is built.
#include "net/vscp/CanalInterface.h"

#define CANAL_EXPORT extern "C" __attribute__((visibility("default")))

CANAL_EXPORT long CanalOpen(const char*, unsigned long) { return 1; }
CANAL_EXPORT int CanalClose(long) { return 0; }
CANAL_EXPORT unsigned long CanalGetLevel(long) { return 1; }
CANAL_EXPORT int CanalSend(long, const CanalMsg*) { return 0; }
CANAL_EXPORT int CanalReceive(long, CanalMsg*) { return 0; }
CANAL_EXPORT int CanalDataAvailable(long) { return 0; }
CANAL_EXPORT int CanalGetStatus(long, CanalStatus* status)
{
    if (status)
        *status = CanalStatus{};
    return 0;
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

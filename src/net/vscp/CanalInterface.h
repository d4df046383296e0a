#pragma once

// The CAN abstraction layer's driver interface: the records and the function shapes that a
// CANAL driver library exports, as the connection test calls them.

extern "C" {

struct CanalMsg {
    unsigned long flags;
    unsigned long obid;
    unsigned long id;
    unsigned char sizeData;
    unsigned char data[8];
    unsigned long timestamp;
};

struct CanalStatus {
    unsigned long channel_status;
    unsigned long lasterrorcode;
    unsigned long lasterrorsubcode;
    char lasterrorstr[80];
};

struct CanalStatistics {
    unsigned long cntReceiveFrames;
    unsigned long cntTransmitFrames;
    unsigned long cntReceiveData;
    unsigned long cntTransmitData;
    unsigned long cntOverruns;
    unsigned long cntBusWarnings;
    unsigned long cntBusOff;
};

using LPFNDLL_CANALOPEN = long (*)(const char* configuration, unsigned long flags);
using LPFNDLL_CANALCLOSE = int (*)(long handle);
using LPFNDLL_CANALGETLEVEL = unsigned long (*)(long handle);
using LPFNDLL_CANALSEND = int (*)(long handle, const CanalMsg* message);
using LPFNDLL_CANALRECEIVE = int (*)(long handle, CanalMsg* message);
using LPFNDLL_CANALDATAAVAILABLE = int (*)(long handle);
using LPFNDLL_CANALGETSTATUS = int (*)(long handle, CanalStatus* status);
using LPFNDLL_CANALGETSTATISTICS = int (*)(long handle, CanalStatistics* statistics);
using LPFNDLL_CANALSETFILTER = int (*)(long handle, unsigned long filter);
using LPFNDLL_CANALSETMASK = int (*)(long handle, unsigned long mask);
using LPFNDLL_CANALGETVERSION = unsigned long (*)();
using LPFNDLL_CANALGETDLLVERSION = unsigned long (*)();
using LPFNDLL_CANALGETVENDORSTRING = const char* (*)();
using LPFNDLL_CANALBLOCKINGSEND = int (*)(long handle, const CanalMsg* message, unsigned long timeout);
using LPFNDLL_CANALBLOCKINGRECEIVE = int (*)(long handle, CanalMsg* message, unsigned long timeout);
using LPFNDLL_CANALGETDRIVERINFO = const char* (*)();

} // extern "C"

#pragma once

#include "devices/CDeviceData.h"
#include "panels/common/DevicePanel.h"

namespace sonvia {

// The utility panels' writes (the SPL manager's switch and program, the analyser's gain)
// do not count as a change of the preset: sent as any value, then the preset's modified
// mark cleared.
inline void SendUnmarked(DevicePanel& panel, CBaseData& param, int value)
{
    panel.WriteValue(param, value, 0, true);
}

} // namespace sonvia

/*
 * Sorts EQ filter type codes into groups by the band values they use; every type from 0 to 13 has
 * frequency, type list and on/off, so the groups differ just in gain, band and slope.
 */
#include "devices/EqTypeCapability.h"

namespace sonvia {

EqTypeCapability GetEqTypeCapability(int type)
{
    switch (type) {
    case 0:
        return {true, true, true, false, true, true};
    case 1:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
        return {true, false, true, false, true, true};
    case 2:
    case 3:
    case 5:
    case 6:
        return {true, true, false, false, true, true};
    case 4:
    case 7:
        return {true, true, false, true, true, true};
    case 13:
        return {true, false, false, true, true, true};
    default:
        return {false, false, false, false, false, false};
    }
}

} // namespace sonvia

/*
 * Sorts device type codes into loudspeakers, processors and amplifiers and derives each type's
 * cabinet, supply unit and firmware offset from fixed sets. The functions keep no state, so they
 * can be called in any order.
 */
#include "devices/DeviceTypes.h"

namespace sonvia {

namespace {
bool In(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

bool IsProcessorType(int type)
{
    return type == 64 || type == 65;
}

bool IsAmplifierType(int type)
{
    return In(type, 70, 72);
}
} // namespace

bool IsAcceptedDeviceType(int type)
{
    return IsLoudspeakerType(type) || IsProcessorType(type) || IsAmplifierType(type);
}

bool IsLoudspeakerType(int type)
{
    return In(type, 0, 11) || In(type, 32, 43) || type == 45 || type == 56;
}

bool IsLine2LoudspeakerType(int type)
{
    return In(type, 0, 9);
}

bool ReportsAmplifierStatus(int type)
{
    // Among the loudspeakers only 40 and 45 are left out; processors are too. These are the
    // accepted types for which GetSupplyUnit gives None, so the two sets have to change together.
    return In(type, 0, 11) || In(type, 32, 39) || In(type, 41, 43) || type == 56 || IsAmplifierType(type);
}

CabinetKind GetCabinetKind(int type)
{
    if (In(type, 0, 5) || type == 32 || type == 34 || type == 40)
        return CabinetKind::Satellite;
    if (In(type, 6, 9) || type == 11 || type == 33 || type == 35 || type == 36 || type == 38 || type == 39 ||
        type == 41)
        return CabinetKind::Subwoofer;
    if (type == 37 || type == 42 || type == 43 || type == 56)
        return CabinetKind::Satellite2;
    if (type == 10)
        return CabinetKind::Satellite3;
    if (type == 45)
        return CabinetKind::Satellite4;
    // Every code IsLoudspeakerType accepts has been matched by now, which leaves processors,
    // amplifiers and unknown codes.
    return CabinetKind::None;
}

SupplyUnit GetSupplyUnit(int type)
{
    if (In(type, 0, 9) || type == 11 || In(type, 32, 35) || type == 37 || In(type, 41, 43) || type == 56 ||
        type == 71 || type == 72)
        return SupplyUnit::Percent;
    if (type == 10 || type == 36 || type == 38 || type == 39 || type == 70)
        return SupplyUnit::Volt;
    return SupplyUnit::None;
}

int GetFirmwareImageOffset(int type)
{
    return IsProcessorType(type) ? 0x8000 : 0x6000;
}

bool IsEditablePresetKind(int kind)
{
    return kind == 3 || kind == 11 || kind == 12;
}

} // namespace sonvia

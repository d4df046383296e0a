#pragma once

// Questions answered by a device's type code. Every code outside a listed set, negative
// ones included, gets the "otherwise" answer.
namespace sonvia {

// Whether heartbeats of the type may create a node.
bool IsAcceptedDeviceType(int type);
// Loudspeakers of both lines (their delays run at 96 kHz).
bool IsLoudspeakerType(int type);
// Loudspeakers of the second line.
bool IsLine2LoudspeakerType(int type);
// Whether the device reports amplifier status (supply, temperature, overload), which the
// status panels show.
bool ReportsAmplifierStatus(int type);

// Cabinet of a loudspeaker type, by which editors and shapes choose their layouts. Kinds 2
// to 4 are satellite cabinets too.
enum class CabinetKind : int {
    None = -1,
    Subwoofer = 0,
    Satellite = 1,
    Satellite2 = 2,
    Satellite3 = 3,
    Satellite4 = 4,
};
CabinetKind GetCabinetKind(int type);

// Unit of the supply reading a type reports.
enum class SupplyUnit : int {
    None = 0,
    Percent = 1,
    Volt = 2,
};
SupplyUnit GetSupplyUnit(int type);

// Where the application part of a firmware image starts.
int GetFirmwareImageOffset(int type);

// Whether the edit controls of a preset of this kind are enabled.
bool IsEditablePresetKind(int kind);

} // namespace sonvia

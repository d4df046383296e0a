#include "devices/core/CCoreDeviceData.h"

// Preset streams and preset operations are not in place yet: saving writes nothing,
// loading fails, the rest ignore their input.

void CCoreDeviceData::SavePreset(wxOutputStream&) {}

int CCoreDeviceData::LoadPreset(wxInputStream&, int, int)
{
    return 1;
}

void CCoreDeviceData::ImportPreset(wxInputStream&, int, int, int) {}

void CCoreDeviceData::StorePreset(int, int, const uint8_t*) {}

void CCoreDeviceData::RecallPreset(int, int) {}

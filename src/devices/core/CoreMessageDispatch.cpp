#include "devices/core/CCoreDeviceData.h"

// Message routing and the live-word decoders are not in place yet: these operations
// ignore their input.

void CCoreDeviceData::DispatchMessage(const sonvia::RegisterMessage&, int, sonvia::ShellServices&) {}

void CCoreDeviceData::DecodeMeters(std::span<const uint32_t>) {}

void CCoreDeviceData::DecodeMeters3(std::span<const uint32_t>) {}

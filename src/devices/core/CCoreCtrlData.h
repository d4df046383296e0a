#pragma once

#include <cstdint>

#include <wx/object.h>

// Live flags of a loudspeaker-core device, decoded from its heartbeat word.
class CCoreCtrlData : public wxObject {
public:
    static constexpr int kStatusFlags = 8;

    CCoreCtrlData() = default;

    // Word of the heartbeat intake: byte 0 type code, byte 1 flags, byte 2 status.
    void Decode(uint32_t word);

    uint8_t StatusFlags[kStatusFlags] = {};
    uint8_t BootLoader = 0;
    int32_t VendorIndex = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(CCoreCtrlData);
};

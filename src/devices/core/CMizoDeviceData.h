#pragma once

#include "devices/core/CCoreDeviceData.h"

// Loudspeaker line 2: the core device data with the line's factory sets.
class CMizoDeviceData : public CCoreDeviceData {
public:
    // Copies the set of the type (none: the contents stay), then stamps flags and type.
    void LoadFactoryDefaults(int type, bool modified, int accessLevel) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CMizoDeviceData);
};

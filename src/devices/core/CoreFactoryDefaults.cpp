#include "devices/core/CCoreDeviceData.h"

// Until the factory sets exist, the data keeps what it holds; the flags and the type
// are set as the factory defaults leave them.
void CCoreDeviceData::LoadFactoryDefaults(int type, bool modified, int)
{
    SetModifiedAll(modified);
    SetType(type);
}

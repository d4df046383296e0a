/*
 * Fills the device from the factory set its type maps to, ignoring the access level.
 */
#include "devices/core/CMizoDeviceData.h"

#include "devices/core/CoreFactorySets.h"

wxIMPLEMENT_DYNAMIC_CLASS(CMizoDeviceData, CCoreDeviceData);

void CMizoDeviceData::LoadFactoryDefaults(int type, bool modified, int)
{
    LoadFactoryCopy(sonvia::CoreFactorySetOrNone(sonvia::MizoSetForType(type)), type, modified);
}

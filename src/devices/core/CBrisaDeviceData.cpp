#include "devices/core/CBrisaDeviceData.h"

#include "devices/core/CoreFactorySets.h"

// Picks the factory set that belongs to the device type and loads it through the inherited copy.
wxIMPLEMENT_DYNAMIC_CLASS(CBrisaDeviceData, CCoreDeviceData);

void CBrisaDeviceData::LoadFactoryDefaults(int type, bool modified, int)
{
    LoadFactoryCopy(sonvia::CoreFactorySetOrNone(sonvia::BrisaSetForType(type)), type, modified);
}

#include "devices/core/CCoreDeviceData.h"
#include "devices/core/CoreFactorySets.h"

// The core's own data class takes the demonstration set whatever the type.
void CCoreDeviceData::LoadFactoryDefaults(int type, bool modified, int)
{
    LoadFactoryCopy(&sonvia::CoreFactorySet(sonvia::CoreSet::CoreDemo), type, modified);
}

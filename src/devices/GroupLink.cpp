/*
 * Decides whether a change to one node carries over to another, testing from cheap to specific:
 * usable nodes, live data, group, lock and type. Both group numbers are recorded before they are
 * compared, so a refusal from that point on still leaves the nodes updated.
 */
#include "devices/GroupLink.h"

#include "devices/CDeviceData.h"
#include "devices/NodeServices.h"

namespace sonvia {

namespace {
bool In(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

// Types that take each other's changes: the same code, or both of one of these ranges.
bool CompatibleTypes(int a, int b)
{
    // Types 3 and 5 match, but 5 and 6 do not although they are neighbours; a code outside the
    // ranges, such as 12, matches only itself.
    return a == b || (In(a, 0, 5) && In(b, 0, 5)) || (In(a, 6, 9) && In(b, 6, 9)) || (In(a, 70, 72) && In(b, 70, 72));
}
} // namespace

bool IsGroupLinkPeer(NodeServices* node, NodeServices* other, bool checkLock)
{
    if (node == nullptr || other == nullptr || other->IsBootLoader() || node->GetNickname() == other->GetNickname())
        return false;
    const CDeviceData* data = node->GetLiveData();
    const CDeviceData* otherData = other->GetLiveData();
    if (data == nullptr || otherData == nullptr)
        return false;
    const int group = data->GetConfigValue3();
    const int otherGroup = otherData->GetConfigValue3();
    node->SetGroup(group);
    other->SetGroup(otherGroup);
    if (group != otherGroup || group == 0)
        return false;
    if (checkLock && otherData->IsDeviceLocked()) {
        const int lockType = otherData->GetLockType();
        if (lockType == 0 || lockType == 1)
            return false;
    }
    return CompatibleTypes(node->GetTypeCode(), other->GetTypeCode());
}

} // namespace sonvia

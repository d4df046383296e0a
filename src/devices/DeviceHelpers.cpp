/*
 * Answers questions keyed by a device's type code from fixed sets and ranges, and holds helpers
 * for file headers, names and group links. Almost everything here works on its arguments alone.
 * The exception is the group link test, which reads both nodes' live data and writes group numbers
 * back into the nodes.
 */
#include "devices/DeviceHelpers.h"

#include "devices/CDeviceData.h"
#include "devices/NodeServices.h"

namespace {
bool In(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

constexpr int32_t kLegacyFileMagic = 0x010DBB11;
constexpr int32_t kFileMagic = 0x020ECC22;
constexpr int32_t kFileVersion = 1010;
constexpr int kRelease = 101;
} // namespace

bool IsAcceptedDeviceType(int type)
{
    return IsLoudspeakerType(type) || type == 64 || type == 65 || In(type, 70, 72);
}

bool IsLoudspeakerType(int type)
{
    return In(type, 0, 11) || In(type, 32, 43) || type == 45 || type == 56;
}

bool IsLayoutVariantType(int type)
{
    return In(type, 0, 11) || In(type, 32, 39) || In(type, 41, 43) || type == 56 || In(type, 70, 72);
}

bool IsTypeBelow10(int type)
{
    return In(type, 0, 9);
}

int GetCabinetKind(int type)
{
    if (In(type, 0, 5) || type == 32 || type == 34 || type == 40)
        return 1;
    if (In(type, 6, 9) || type == 11 || type == 33 || type == 35 || type == 36 || type == 38 || type == 39 ||
        type == 41)
        return 0;
    if (type == 37 || type == 42 || type == 43 || type == 56)
        return 2;
    if (type == 10)
        return 3;
    if (type == 45)
        return 4;
    return -1;
}

// The types answered with 0 here are exactly those for which IsLayoutVariantType is false, such as
// 40, 45, 64 and 65; a new type has to be entered in both to keep them in step.
int GetThresholdUnitKind(int type)
{
    if (In(type, 0, 9) || type == 11 || In(type, 32, 35) || type == 37 || In(type, 41, 43) || type == 56 ||
        type == 71 || type == 72)
        return 1;
    if (type == 10 || type == 36 || type == 38 || type == 39 || type == 70)
        return 2;
    return 0;
}

int GetFirmwareImageOffset(int type)
{
    return (type == 64 || type == 65) ? 0x8000 : 0x6000;
}

bool IsCode3Or11Or12(int kind)
{
    return kind == 3 || kind == 11 || kind == 12;
}

bool IsValidDataFileVersion(int32_t version, int32_t magic)
{
    if (magic == kLegacyFileMagic) {
        switch (version) {
        case 20000: case 20001: case 20100: case 20101: case 20200: case 20201: case 20300: case 20301:
        case 20302:
            return true;
        default:
            return false;
        }
    }
    if (magic == kFileMagic)
        return version >= 0 && version <= kFileVersion;
    return false;
}

void StripBlanks(wxString& text)
{
    // Replaces every occurrence, inner blanks included: "A B " becomes "AB".
    text.Replace(" ", "");
}

void TrimTrailingBlanks(wxString& text)
{
    size_t end = text.length();
    while (end > 0 && text[end - 1] == ' ')
        --end;
    text.Truncate(end);
}

wxString PadName12(const wxString& text)
{
    wxString out = text.Left(12);
    // The cut to 12 comes first so that this unsigned difference can't wrap; a longer name gets a
    // padding of 0.
    out.Pad(12 - out.length(), ' ');
    return out;
}

wxString GetReleaseText()
{
    return wxString::Format("%d.%d.%d", (kRelease / 100) % 10, kRelease % 100, 0);
}

bool IsGroupLinkPeer(sonvia::NodeServices* node, sonvia::NodeServices* other, bool checkLock)
{
    if (node == nullptr || other == nullptr || other->IsBootLoader() || node->GetNickname() == other->GetNickname())
        return false;
    const CDeviceData* data = node->GetLiveData();
    const CDeviceData* otherData = other->GetLiveData();
    if (data == nullptr || otherData == nullptr)
        return false;
    const int group = data->GetConfigValue3();
    const int otherGroup = otherData->GetConfigValue3();
    // Both group numbers are recorded before they are compared, so the nodes are updated even when
    // the answer turns out to be no. The earlier returns leave them untouched.
    node->SetGroup(group);
    other->SetGroup(otherGroup);
    if (group != otherGroup || group == 0)
        return false;
    // Only the receiving node's lock counts. A locked node with any lock type other than 0 or 1
    // still takes part.
    if (checkLock && otherData->IsDeviceLocked()) {
        const int lockType = otherData->GetLockType();
        if (lockType == 0 || lockType == 1)
            return false;
    }
    const int a = node->GetTypeCode();
    const int b = other->GetTypeCode();
    // Different types link only within one of three ranges: 2 with 5 does, 5 with 6 does not, and
    // 33 with 35 does not although both are loudspeakers.
    return a == b || (In(a, 0, 5) && In(b, 0, 5)) || (In(a, 6, 9) && In(b, 6, 9)) || (In(a, 70, 72) && In(b, 70, 72));
}

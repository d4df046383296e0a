/*
 * Decides from a preset file header's magic which range of version numbers is readable, and
 * formats the release number as text.
 */
#include "devices/DataFileVersion.h"

namespace sonvia {

namespace {
constexpr int32_t kLegacyFileMagic = 0x010DBB11;
constexpr int32_t kFileMagic = 0x020ECC22;
constexpr int32_t kFileVersion = 1010;
constexpr int kRelease = 101;
} // namespace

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
    // Both ends count, so versions 0 and 1010 pass while -1 and 1011 are refused.
    if (magic == kFileMagic)
        return version >= 0 && version <= kFileVersion;
    return false;
}

wxString GetReleaseText()
{
    return wxString::Format("%d.%d.%d", (kRelease / 100) % 10, kRelease % 100, 0);
}

} // namespace sonvia

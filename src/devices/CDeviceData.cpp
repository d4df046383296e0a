#include "devices/CDeviceData.h"

#include <cstring>

#include "devices/DeviceHelpers.h"
#include "util/CodePage.h"

wxIMPLEMENT_ABSTRACT_CLASS(CDeviceData, wxObject);

namespace {
wxString Text(const uint8_t (&chars)[sonvia::kNameLength], int32_t length)
{
    return sonvia::FromCp1252(reinterpret_cast<const char*>(chars),
                              static_cast<size_t>(sonvia::ClampNameLength(length)));
}
} // namespace

void CDeviceData::CopyPart(const CDeviceData&, int) {}

void CDeviceData::SetType(int type)
{
    Shared().type->value = type;
}

void CDeviceData::SetConfigValue3(int group)
{
    Shared().group->value = group;
}

int CDeviceData::GetType() const
{
    return Shared().type->value;
}

int CDeviceData::GetConfigValue3() const
{
    return Shared().group->value;
}

int CDeviceData::GetConfigValue4() const
{
    return Shared().value4->value;
}

int CDeviceData::GetConfigValue2() const
{
    return Shared().fwRelease->value;
}

bool CDeviceData::IsModified() const
{
    return *Shared().modified != 0;
}

bool CDeviceData::IsDeviceLocked() const
{
    return Shared().lockState->value != 0;
}

void CDeviceData::SetDeviceLocked(int state)
{
    Shared().lockState->value = state & 0xFF;
}

int CDeviceData::GetLockType() const
{
    return Shared().lockLevel->value;
}

void CDeviceData::SetLockType(int level)
{
    Shared().lockLevel->value = level;
}

const uint8_t* CDeviceData::GetPasswordChars() const
{
    return Shared().password->text;
}

void CDeviceData::SetPasswordChars(const uint8_t* chars)
{
    CBasePwd& pwd = *Shared().password;
    std::memcpy(pwd.text, chars, static_cast<size_t>(sonvia::ClampNameLength(pwd.length)));
}

wxString CDeviceData::GetPassword() const
{
    const CBasePwd& pwd = *Shared().password;
    return Text(pwd.text, pwd.length);
}

wxString CDeviceData::GetDeviceName() const
{
    const CBaseName& name = *Shared().name;
    wxString text = Text(name.text, name.length);
    TrimTrailingBlanks(text);
    return text;
}

wxString CDeviceData::GetStatusText(int) const
{
    return wxString();
}

wxString CDeviceData::GetSupplyText(int) const
{
    return wxString();
}

int CDeviceData::LoadPresetLegacy(wxInputStream& in, int magic, int unused)
{
    return LoadPreset(in, magic, unused);
}

int CDeviceData::CheckLoaded(int)
{
    return 0;
}

void CDeviceData::SendGroupMessage(const uint8_t*, sonvia::NodeServices&) {}

int CDeviceData::GetConfigRecordSize() const
{
    return kConfigRecordSize;
}

int CDeviceData::GetUtilityImageSize() const
{
    return 0;
}

void CDeviceData::DownloadSetup(int, sonvia::ShellServices&) {}
void CDeviceData::DownloadConfig(int, sonvia::ShellServices&) {}
void CDeviceData::DownloadInputGanging(int, sonvia::ShellServices&) {}
void CDeviceData::DownloadOutputGanging(int, sonvia::ShellServices&) {}
void CDeviceData::RequestDump(int, sonvia::ShellServices&) {}
void CDeviceData::DecodeStatusWord(std::span<const uint32_t>) {}
void CDeviceData::DecodeMeters2(std::span<const uint32_t>) {}
void CDeviceData::DecodeAnalyserMeters(std::span<const uint32_t>) {}
void CDeviceData::DecodeCtrlFlags(std::span<const uint32_t>) {}
void CDeviceData::DecodeSplMeter(std::span<const uint32_t>) {}
void CDeviceData::SetPresetIndex(int) {}
void CDeviceData::SetFactoryPresetNames(std::span<const uint8_t>) {}
void CDeviceData::UnpackUtilityImage(std::span<const uint8_t>) {}
void CDeviceData::PackUtilityImage(std::span<uint8_t>) {}

bool CDeviceData::IsUnlocked() const
{
    return true;
}

void CDeviceData::CopyGanging() {}

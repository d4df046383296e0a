/*
 * Works on a device's data through two bundles of pointers, Shared() for device-wide fields and
 * Book() or GetPresetBook() for the preset list and the current preset. Accessors read and write
 * the pointed-to fields directly, so a change shows at once to whatever else holds the same
 * pointers. Public pack and unpack calls check buffer sizes and hand an exactly sized span to the
 * record and image routines, while downloads pack into local buffers and pass these to the network
 * service. Preset calls go through SelectPreset, which checks the index before anything is
 * written.
 */
#include "devices/CDeviceData.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "devices/DumpServices.h"
#include "devices/EditorServices.h"
#include "devices/NetworkServices.h"
#include "devices/NodeServices.h"
#include "devices/ShellServices.h"
#include "devices/common/PresetNameRecord.h"
#include "util/NameText.h"

// Registers wxWidgets run-time type information without a creator function, so the class cannot be
// instantiated by name.
wxIMPLEMENT_ABSTRACT_CLASS(CDeviceData, wxObject);

using sonvia::ConfigRecord;

namespace {
// Value bytes an array edit carries at most.
constexpr int kMaxValueBytes = 4;
// Refresh reason of a change made outside the editor.
constexpr int kRefreshByEdit = 1;
} // namespace

void CDeviceData::CopyPart(const CDeviceData&, sonvia::CopyScope) {}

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

int CDeviceData::GetPresetModified() const
{
    return Book().status->value;
}

void CDeviceData::SetPresetModified(int value)
{
    Book().status->value = value;
}

// The flag sits behind a plain pointer rather than in a value object; any nonzero content counts
// as modified.
bool CDeviceData::IsModified() const
{
    return *Shared().modified != 0;
}

bool CDeviceData::IsDeviceLocked() const
{
    return Shared().lockState->value != 0;
}

// Only the low byte is kept, so 256 is stored as 0 and reads back as unlocked, while -1 is stored
// as 255 and reads back as locked.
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

int CDeviceData::GetPresetKind() const
{
    return Book().kind->value;
}

void CDeviceData::SetPresetKind(int kind)
{
    Book().kind->value = kind;
}

std::span<const uint8_t, sonvia::kNameLength> CDeviceData::GetPasswordChars() const
{
    return Shared().password->text;
}

void CDeviceData::SetPasswordChars(sonvia::NameChars chars)
{
    CBasePwd& pwd = *Shared().password;
    sonvia::CopyNameChars(pwd.text, chars, pwd.length);
}

wxString CDeviceData::GetPassword() const
{
    const CBasePwd& pwd = *Shared().password;
    return sonvia::NameText(pwd.text, pwd.length);
}

// Drops trailing blanks from the result only; the stored characters stay as they are, and
// GetStoredDeviceName returns them with the blanks.
wxString CDeviceData::GetDeviceName() const
{
    const CBaseName& name = *Shared().name;
    wxString text = sonvia::NameText(name.text, name.length);
    sonvia::TrimTrailingBlanks(text);
    return text;
}

wxString CDeviceData::GetStoredDeviceName() const
{
    const CBaseName& name = *Shared().name;
    return sonvia::NameText(name.text, name.length);
}

void CDeviceData::SetDeviceName(const wxString& name)
{
    Shared().name->SetName(name);
}

bool CDeviceData::PresetHoldsDeviceName() const
{
    return false;
}

wxString CDeviceData::GetPresetNameTrimmed() const
{
    wxString name = GetName();
    sonvia::TrimTrailingBlanks(name);
    return name;
}

wxString CDeviceData::GetName() const
{
    const CBaseName& name = *Book().name;
    return sonvia::NameText(name.text, name.length);
}

void CDeviceData::SetName(const wxString& name)
{
    Book().name->SetName(name);
}

void CDeviceData::SetNameChars(sonvia::NameChars chars)
{
    sonvia::SetNameChars(*Book().name, chars);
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

// ClampValues does its work as a side effect of this check, and its true result becomes the
// out-of-limits code. The argument plays no part.
int CDeviceData::CheckLoaded(int)
{
    return ClampValues() ? sonvia::kLoadValueOutOfLimits : sonvia::kLoadOk;
}

void CDeviceData::SendGroupMessage(sonvia::MemberMessage, sonvia::NodeServices&) {}

// Bytes 0 to 2 of the message address the parameter, byte 3 counts the value bytes and the value
// starts at byte 4. A count outside 1 to 4 drops the message before anything is touched; the upper
// limit also keeps the value within 32 bits.
void CDeviceData::SendMemberMessage(sonvia::MemberMessage message, sonvia::NodeServices& node)
{
    const int n = message[3];
    if (n < 1 || n > kMaxValueBytes)
        return;
    const int nickname = node.GetNickname();
    sonvia::RegisterMessage msg;
    // The nickname goes in front and pushes the address to bytes 1 to 3, over the place of the
    // count. The value therefore keeps its offset: with a count of 2, bytes 4 and 5 are copied to
    // bytes 4 and 5.
    msg.data[0] = static_cast<uint8_t>(nickname);
    msg.data[1] = message[0];
    msg.data[2] = message[1];
    msg.data[3] = message[2];
    for (int i = 0; i < n; ++i)
        msg.data[4 + i] = message[4 + i];
    sonvia::ShellServices& shell = node.GetShell();
    // Without a live object only this step is skipped; the editor refresh and the network write
    // still follow. Dispatching first means the editor is refreshed after the live object has
    // received the change.
    if (CDeviceData* live = node.GetLiveData())
        live->DispatchMessage(msg, nickname, shell);
    const auto value = static_cast<int32_t>(sonvia::GetBe(message.data() + 4, n));
    shell.GetEditor().RefreshEditorIfShown(nickname, message[0], message[1], message[2], kRefreshByEdit);
    shell.GetNetwork().WriteParameter(nickname, message[0], message[1], message[2], value, n);
}

int CDeviceData::GetConfigRecordSize() const
{
    return kConfigRecordSize;
}

// Matches the utility image pack and unpack below, which do nothing at this level.
int CDeviceData::GetUtilityImageSize() const
{
    return 0;
}

// Both buffers start zeroed and are longer than what gets packed, the record by two bytes and the
// image by one, so the tail stays 0. The real image size is passed separately because the vector's
// own size is one too large: 100 image bytes give a vector of 101.
void CDeviceData::DownloadSetup(int nickname, sonvia::ShellServices& shell)
{
    const int imageSize = GetSetupImageSize();
    std::array<uint8_t, ConfigRecord::kSize + 2> record{};
    std::vector<uint8_t> image(static_cast<size_t>(imageSize) + 1);
    PackConfig(record);
    PackSetupImage(image);
    shell.GetNetwork().DownloadSingleSetup(nickname, record, image, imageSize);
}

void CDeviceData::DownloadConfig(int nickname, sonvia::ShellServices& shell)
{
    std::array<uint8_t, ConfigRecord::kSize + 2> record{};
    PackConfig(record);
    shell.GetNetwork().DownloadConfig(nickname, record);
}

void CDeviceData::DownloadInputGanging(int, sonvia::ShellServices&) {}
void CDeviceData::DownloadOutputGanging(int, sonvia::ShellServices&) {}

// Requests go out in a fixed order: configuration, preset, name list, then whatever
// RequestLastUploads adds. Here that last step adds nothing.
void CDeviceData::RequestDump(int nickname, sonvia::ShellServices& shell)
{
    sonvia::DumpServices& dump = shell.GetNetwork().GetDump();
    dump.RequestConfigUpload(nickname);
    dump.RequestPresetUpload(nickname, GetSetupImageSize());
    dump.RequestNameListUpload(nickname, GetUserNameListSize());
    RequestLastUploads(nickname, dump);
}

void CDeviceData::RequestLastUploads(int, sonvia::DumpServices&) {}

void CDeviceData::DecodeStatusWord(std::span<const uint32_t>) {}

// The measurement type alone picks the decoder, and the words are passed on unchecked, so each
// decoder must check the length it needs. Type 53, for example, goes to DecodeMeters3.
void CDeviceData::DecodeMeasurement(int measurementType, std::span<const uint32_t> words)
{
    switch (measurementType) {
    case 50: DecodeMeters(words); break;
    case 53: DecodeMeters3(words); break;
    case 54: DecodeStatusWord(words); break;
    case 55: DecodeMeters2(words); break;
    case 56: DecodeAnalyserMeters(words); break;
    case 57: DecodeCtrlFlags(words); break;
    case 58: DecodeSplMeter(words); break;
    default: break; // 51, 52: dropped
    }
}
void CDeviceData::DecodeMeters2(std::span<const uint32_t>) {}
void CDeviceData::DecodeAnalyserMeters(std::span<const uint32_t>) {}
void CDeviceData::DecodeCtrlFlags(std::span<const uint32_t>) {}
void CDeviceData::DecodeSplMeter(std::span<const uint32_t>) {}

// A record that is too short is ignored whole, leaving the current values; bytes beyond kSize are
// cut off.
void CDeviceData::UnpackConfig(std::span<const uint8_t> record)
{
    if (record.size() >= ConfigRecord::kSize)
        UnpackConfigRecord(record.first<ConfigRecord::kSize>());
}

void CDeviceData::UnpackStatus(std::span<const uint8_t> record)
{
    if (record.size() >= ConfigRecord::kSize)
        UnpackStatusRecord(record.first<ConfigRecord::kSize>());
}

// A buffer that is too small is left untouched. In a larger one only the first kSize bytes are
// cleared and written, and the rest keeps the caller's content.
void CDeviceData::PackConfig(std::span<uint8_t> record)
{
    if (record.size() < ConfigRecord::kSize)
        return;
    const auto out = record.first<ConfigRecord::kSize>();
    std::fill(out.begin(), out.end(), uint8_t{0});
    PackConfigRecord(out);
}

// The expected size comes from GetSetupImageSize, so the same image may be accepted by one device
// type and ignored by another.
void CDeviceData::UnpackSetupImage(std::span<const uint8_t> image)
{
    const auto size = static_cast<size_t>(GetSetupImageSize());
    if (image.size() >= size)
        UnpackImage(image.first(size));
}

void CDeviceData::PackSetupImage(std::span<uint8_t> image)
{
    const auto size = static_cast<size_t>(GetSetupImageSize());
    if (image.size() < size)
        return;
    // Unused bytes and the records of missing channels go out as 0.
    const auto out = image.first(size);
    std::fill(out.begin(), out.end(), uint8_t{0});
    PackImage(out);
}

// Moves the number and the current index together, but leaves the name, status and user flag
// alone, unlike a recall.
void CDeviceData::SetPresetIndex(int index)
{
    const PresetBook book = GetPresetBook();
    if (index < 0 || static_cast<size_t>(index) >= book.entries.size())
        return;
    book.number->value = index;
    *book.currentIndex = index;
}

void CDeviceData::SetFactoryPresetNames(std::span<const uint8_t>) {}

void CDeviceData::PackUserPresetNames(std::span<uint8_t> records) const
{
    sonvia::PresetNameRecord::WriteList(Book().entries, records);
}

void CDeviceData::PackFactoryPresetNames(std::span<uint8_t>) const {}
void CDeviceData::UnpackUtilityImage(std::span<const uint8_t>) {}

// Returns null for an index outside the list, with nothing changed. Otherwise the result points
// into the book's own entries, so writing through it edits the list.
CSinglePrst* CDeviceData::SelectPreset(const PresetBook& book, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= book.entries.size())
        return nullptr;
    *book.currentIndex = index;
    book.number->value = index;
    // Not every book has this flag. With flagUserEntries set and a factoryCount of 50, index 49
    // gives 0 and index 50 gives 1; without the rule it is 0 for both.
    if (book.userPreset != nullptr)
        book.userPreset->value = book.rules.flagUserEntries && index >= book.factoryCount ? 1 : 0;
    return &book.entries[static_cast<size_t>(index)];
}

void CDeviceData::StorePreset(int, int index, sonvia::NameChars name)
{
    const PresetBook book = GetPresetBook();
    CSinglePrst* entry = SelectPreset(book, index);
    if (entry == nullptr)
        return;
    // Fixed factory entries are selected but not overwritten. With a factoryCount of 50, storing
    // to index 10 then discards the given name, while index 50 takes it.
    if (!book.rules.factoryEntriesFixed || index >= book.factoryCount) {
        std::copy(name.begin(), name.end(), entry->name);
        entry->status = 1;
        entry->kind = book.rules.storeKeepsKind ? book.kind->value : 0;
    }
    // Taken from the entry, not from the argument, so the current name matches the list even when
    // the entry was not overwritten.
    sonvia::SetNameChars(*book.name, entry->name);
    if (book.rules.storeTakesStatus)
        book.status->value = entry->status;
}

// Copies the entry's name and status into the current preset, and its kind only if the rules ask
// for it. The parameter values themselves are not touched here.
void CDeviceData::RecallPreset(int, int index)
{
    const PresetBook book = GetPresetBook();
    CSinglePrst* entry = SelectPreset(book, index);
    if (entry == nullptr)
        return;
    sonvia::SetNameChars(*book.name, entry->name);
    book.status->value = entry->status;
    if (book.rules.recallTakesKind)
        SetPresetKind(entry->kind);
}

void CDeviceData::TakeLoadedPresetNumber(const CDeviceData& loaded, bool currentForm)
{
    const PresetBook book = GetPresetBook();
    if (!currentForm || !book.rules.streamHoldsNumber) {
        // A type without a factory set keeps its status at 0: the mark would leave it
        // outside its limits, and the file saved next would be refused.
        constexpr int32_t kChanged = 1;
        // With limits of 0 to 1 the status becomes 1; with 0 to 0 it stays as it was.
        const CGlobalInfo& limits = book.status->GlobalInfo;
        if (limits.min <= kChanged && kChanged <= limits.max)
            book.status->value = kChanged;
        return;
    }
    const PresetBook from = loaded.Book();
    book.number->value = from.number->value;
    // Copied only when both books have the flag, since either pointer may be null.
    if (book.userPreset != nullptr && from.userPreset != nullptr)
        book.userPreset->value = from.userPreset->value;
}

void CDeviceData::PackUtilityImage(std::span<uint8_t>) {}

bool CDeviceData::IsUnlocked() const
{
    return true;
}

void CDeviceData::CopyGanging() {}

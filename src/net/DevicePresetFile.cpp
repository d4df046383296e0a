// Whole-device preset files (".dvp"): a header naming the type and the release of the
// format, then the device data's preset stream.
#include <cstring>
#include <memory>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/mstream.h>

#include "devices/CDeviceData.h"
#include "devices/DataFileVersion.h"
#include "devices/DeviceTypeRegistry.h"
#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "net/NetConfigFile.h"
#include "net/NetServices.h"

namespace {

// The magic number decides both the header's length and which reader takes the stream.
// SavePresetFile writes kMagic together with kRelease; kOlderMagic is only read.
constexpr int32_t kMagic = 0x020ECC22;
constexpr int32_t kOlderMagic = 0x010DBB11;
constexpr int32_t kRelease = 1010;

// What ReadHeader learned of a file. Type and release are meaningful only when size is not 0.
struct Header {
    int32_t magic = 0;
    int32_t type = 0;
    int32_t release = 0;
    size_t size = 0; // bytes before the preset stream; 0 when not readable
    bool cut = false; // a known magic, but the file ends within the header
};

// Results of loading a file, beyond those of the device data's reader.
constexpr int kCannotOpen = 1;
constexpr int kCannotLoad = 2;
constexpr int kOtherType = 3;
constexpr int kReleaseRefused = 4;
constexpr int kDataCorrupted = 6;
constexpr int kFileCut = 7;

// Reads from the highest byte down, so that 22 CC 0E 02 becomes 0x020ECC22. The cast to unsigned
// keeps a char such as 0xCC from being sign-extended over the higher bytes. The caller must make
// sure that four bytes exist from the given position.
int32_t Le32(const std::string& b, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return static_cast<int32_t>(v);
}

// Writes the lowest byte first whatever the byte order of the machine: 1010 is 0x3F2 and goes out
// as F2 03 00 00.
void PutLe32(wxOutputStream& out, int32_t value)
{
    uint8_t b[4];
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    out.Write(b, 4);
}

// Tells three failures from success: fewer than 4 bytes or an unknown magic leave size at 0 with
// cut false, while a known magic in too short a file sets cut. A 20-byte file with kMagic is cut,
// but with kOlderMagic it is readable.
Header ReadHeader(const std::string& bytes)
{
    Header h;
    if (bytes.size() < 4)
        return h;
    h.magic = Le32(bytes, 0);
    // The newer header has six words and the older one three. Only the first three are read; the
    // size makes the preset stream start after all of them.
    const size_t need = h.magic == kMagic ? 24 : h.magic == kOlderMagic ? 12 : 0;
    h.cut = need != 0 && bytes.size() < need;
    if (need == 0 || h.cut)
        return h;
    h.type = Le32(bytes, 4);
    h.release = Le32(bytes, 8);
    h.size = need;
    return h;
}

// The texts are returned untranslated, and callers pass them through wxGetTranslation. Results
// without a text of their own, kCannotLoad among them, get the last one.
const char* LoadMessage(int result)
{
    switch (result) {
    case kCannotOpen: return "Error! Preset File can't be opened!";
    case kOtherType: return "Error! The preset is for a different type of device.!";
    case kReleaseRefused: return "Error! The preset is not compatible with this Release of Sonvia.";
    // No constant here stands for 5; results of the stream reader and of CheckLoaded are passed on
    // with their own numbers and can end up here.
    case 5: return "Error! The preset is not compatible with this firmware Release of the device.";
    case kDataCorrupted: return "Error! Data corrupted.";
    case kFileCut: return "Error! Preset File is incomplete!";
    default: return "Error! Preset File can't be loaded!";
    }
}

// The file's result for what the device data's reader said of the stream.
int StreamResult(int read)
{
    switch (read) {
    case sonvia::kLoadEndedEarly: return kFileCut;
    case sonvia::kLoadCorrupt: return kDataCorrupted;
    default: return read;
    }
}

// Why no node can be made from a file with this header: empty when one of its type can.
wxString NodeRefusal(const Header& h, const DeviceTypeTable* table)
{
    if (h.cut)
        return wxGetTranslation(LoadMessage(kFileCut));
    // A file without a readable header also gets the text about an older release, since size 0
    // rules out the newer-release case.
    if (h.size == 0 || !sonvia::IsValidDataFileVersion(h.release, h.magic)) {
        // For a release that was refused, 1011 counts as newer and 900 as older. The comparison is
        // unsigned, so a negative number counts as newer.
        if (h.size != 0 && h.magic == kMagic && static_cast<uint32_t>(h.release) > static_cast<uint32_t>(kRelease))
            return wxGetTranslation("The preset is saved with a newer Sonvia release.");
        return wxGetTranslation("The preset is saved with an older Sonvia release.\n Convert to a more recent "
                                "format (e.g. use the last Sonvia release to open and convert the file.)");
    }
    // The range is tested before the table is asked. The type must then have a class name that is
    // registered with wxWidgets' runtime class information.
    if (h.type < 0 || h.type >= DeviceTypeTable::kSize || table == nullptr ||
        table->GetDataClassName(h.type).empty() || !wxClassInfo::FindClass(table->GetDataClassName(h.type)))
        return wxGetTranslation(LoadMessage(2));
    return wxString();
}

} // namespace

// Writes the live data, not the uploaded copy. The result is 0 on success and 1 when there is no
// live data or the file could not be written.
int CDeviceNode::SavePresetFile(const wxString& path)
{
    CDeviceData* data = GetLiveData();
    if (data == nullptr)
        return 1;
    // The whole file is built in memory first, so the target is not touched until all the bytes
    // exist. The six words that follow make up the 24 bytes ReadHeader expects for kMagic; adding
    // or removing one means changing that number too.
    wxMemoryOutputStream out;
    PutLe32(out, kMagic);
    PutLe32(out, m_type);
    PutLe32(out, kRelease);
    PutLe32(out, data->GetConfigValue2());
    PutLe32(out, data->GetConfigValue23());
    PutLe32(out, m_dataState);
    data->SavePreset(out);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return sonvia::ReplaceFileAtomically(path, bytes, false) ? 0 : 1;
}

// Reads the file into the uploaded data, checks it there and only then copies the chosen part to
// the live data. A failure at any earlier step therefore leaves the live data as it was, though
// the uploaded data may already have changed. The result is 0 or a code that LoadMessage can turn
// into text.
int CDeviceNode::LoadPresetFile(const wxString& path, int part)
{
    bool opened = false;
    // A missing file leaves opened false. An empty file that did open goes on to ReadHeader and
    // ends as kCannotLoad instead.
    const std::string bytes = wxFileName::FileExists(path) ? sonvia::ReadWholeFile(path, opened) : std::string();
    if (!opened)
        return kCannotOpen;
    const Header h = ReadHeader(bytes);
    if (h.cut)
        return kFileCut;
    if (h.size == 0)
        return kCannotLoad;
    if (h.type != m_type)
        return kOtherType;
    if (!sonvia::IsValidDataFileVersion(h.release, h.magic))
        return kReleaseRefused;
    CDeviceData* uploaded = GetUploadedData();
    CDeviceData* live = GetLiveData();
    if (uploaded == nullptr || live == nullptr)
        return kCannotLoad;
    // The stream reads straight from the string without copying it, so the string must outlive it.
    // It begins after the header, at byte 24 or 12.
    wxMemoryInputStream in(bytes.data() + h.size, bytes.size() - h.size);
    const int read = h.magic == kMagic ? uploaded->LoadPreset(in, h.magic, h.release)
                                       : uploaded->LoadPresetLegacy(in, h.magic, h.release);
    // Only positive values are failures, here as for CheckLoaded below.
    if (read > 0)
        return StreamResult(read);
    const int checked = uploaded->CheckLoaded(part);
    if (checked > 0)
        return checked;
    const auto scope = static_cast<sonvia::CopyScope>(part);
    live->CopyPart(*uploaded, scope);
    // The parts that take the file's current preset name but not its whole configuration.
    if (scope == sonvia::CopyScope::ChannelValues || scope == sonvia::CopyScope::ConfigAndChannels)
        live->TakeLoadedPresetNumber(*uploaded, h.magic == kMagic);
    // A demo node becomes a virtual one when it loads an older file, or a newer one whose data is
    // not marked as modified. The manager then no longer refuses to save it.
    if (m_dataState == kDemo && (h.magic == kOlderMagic || !uploaded->IsModified())) {
        m_dataState = kVirtual;
        live->SetModifiedAll(false);
    }
    return 0;
}

// With type name "Abc" and preset "Hall" the proposal is "Abc-Hall.dvp". An empty name or one of
// twelve dashes counts as no name and gives "Abc-preset.dvp".
wxString CDeviceManager::ProposedPresetFileName(const CDeviceNode& node)
{
    const wxString preset = node.GetPresetName();
    const bool named = !preset.empty() && preset != "------------";
    return node.GetTypeName() + (named ? "-" + preset : wxString("-preset")) + ".dvp";
}

// Returns -1 when saving is refused, 0 when the file was saved or the user cancelled the dialog,
// and 1 when writing failed. Callers cannot tell a cancel from a save.
int CDeviceManager::SavePresetFile(CDeviceNode* node)
{
    if (node == nullptr || m_shell == nullptr)
        return -1;
    sonvia::UserFeedback& feedback = m_shell->GetFeedback();
    const wxString caption = wxGetTranslation("Preset File interface");
    if (node->GetDataState() == CDeviceNode::kDemo) {
        feedback.ShowMessage(wxGetTranslation("Cannot save a preset file for a DEMO device!"), caption,
                             wxOK | wxICON_ERROR);
        return -1;
    }
    if (node->IsCorrupted()) {
        feedback.ShowMessage(wxGetTranslation("Cannot save a corrupted device!"), caption, wxOK | wxICON_ERROR);
        return -1;
    }
    const wxString path = feedback.AskSaveFile(wxGetTranslation("Save preset file"), ProposedPresetFileName(*node),
                                               "*.dvp");
    if (path.empty())
        return 0;
    const int result = node->SavePresetFile(path);
    if (result != 0)
        feedback.ShowMessage(wxGetTranslation("Preset File can't be saved!"), caption, wxOK | wxICON_ERROR);
    return result;
}

// Without a node or path the result is -1 and no message appears; a failed load shows one and
// returns its code. The device is sent the data only after a successful load.
int CDeviceManager::LoadPresetFile(const wxString& path, int part, CDeviceNode* node, bool download)
{
    if (node == nullptr || path.empty())
        return -1;
    const int result = node->LoadPresetFile(path, part);
    if (result != 0) {
        ShowLoadFailure(result);
        return result;
    }
    if (download)
        node->DownloadToDevice();
    return 0;
}

void CDeviceManager::ShowLoadFailure(int result) const
{
    if (m_shell)
        m_shell->GetFeedback().ShowMessage(wxGetTranslation(LoadMessage(result)),
                                           wxGetTranslation("Preset File interface"), wxOK | wxICON_ERROR);
}

// Reads the file twice: here for the header, because the type must be known before a node can be
// made, and again when the node loads itself. Null means that no node was added.
CDeviceNode* CDeviceManager::AddNodeFromPresetFile(const wxString& path, int part, bool download)
{
    bool opened = false;
    const std::string bytes = wxFileName::FileExists(path) ? sonvia::ReadWholeFile(path, opened) : std::string();
    if (!opened || m_shell == nullptr)
        return nullptr;
    const Header h = ReadHeader(bytes);
    const wxString refusal = NodeRefusal(h, m_shell->GetDeviceTypeTable());
    if (!refusal.empty()) {
        m_shell->GetFeedback().ShowMessage(refusal, wxGetTranslation("Preset File interface"), wxOK | wxICON_ERROR);
        return nullptr;
    }
    // The node joins the workspace, with its shape, only once the file has loaded into it.
    auto node = std::make_unique<CDeviceNode>(h.type, FreeNickname(), *m_shell);
    // On failure the node is still owned here, so returning destroys it and the registry never
    // sees it.
    if (const int result = node->LoadPresetFile(path, part); result != 0) {
        ShowLoadFailure(result);
        return nullptr;
    }
    // Ownership moves to the registry, and the plain pointer is used from here on. The shape is
    // added next, and the download comes last, when the node is complete.
    CDeviceNode* added = Adopt(std::move(node));
    AddShapeNode(added);
    if (download)
        added->DownloadToDevice();
    return added;
}

// Runs the same checks as AddNodeFromPresetFile but shows no messages and adds nothing, so several
// files can be tried before the first is added.
bool CDeviceManager::CanAddNodeFromPresetFile(const wxString& path, int part) const
{
    bool opened = false;
    const std::string bytes = wxFileName::FileExists(path) ? sonvia::ReadWholeFile(path, opened) : std::string();
    if (!opened || m_shell == nullptr)
        return false;
    const Header h = ReadHeader(bytes);
    if (!NodeRefusal(h, m_shell->GetDeviceTypeTable()).empty())
        return false;
    // A node outside the registry, without a shape: it reads the file as a new node would.
    CDeviceNode scratch(h.type, FreeNickname(), *m_shell);
    return scratch.LoadPresetFile(path, part) == 0;
}

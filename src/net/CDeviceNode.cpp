/*
 * Holds one device's live data beside a second copy that uploads fill, and tracks how the exchange
 * with the device stands. A dump starts with StartDump, each answer is unpacked into the second
 * copy and records its step in the dump result, and CompleteReadUp then checks that copy before
 * anything reaches the live data. Sending goes the other way, from the live data through the
 * shell's network. A node without a shell skips the network and shape work, and one without device
 * data gives empty texts or does nothing.
 */
#include "net/CDeviceNode.h"

#include <wx/debug.h>

#include "devices/CDeviceData.h"
#include "devices/DeviceTypeRegistry.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "net/NetClock.h"
#include "net/NetServices.h"

wxIMPLEMENT_DYNAMIC_CLASS(CDeviceNode, wxObject);

namespace {

// Types that take remote control while connected.
bool TakesRemoteControl(int type)
{
    return type == 64 || type == 65 || (type >= 70 && type <= 72);
}

template <typename T>
std::unique_ptr<T> CreateByName(const wxString& className)
{
    // Checks the class registry first, so an empty or unregistered name gives null without trying
    // to create anything.
    if (className.empty() || wxClassInfo::FindClass(className) == nullptr)
        return nullptr;
    std::unique_ptr<wxObject> object(wxCreateDynamicObject(className));
    // The cast comes before the release: if the object is of another kind, `object` still owns it
    // and deletes it on return.
    if (T* typed = dynamic_cast<T*>(object.get())) {
        object.release();
        return std::unique_ptr<T>(typed);
    }
    return nullptr;
}

// The family's whole copy, when both objects are of the same class of that family.
template <typename Family>
bool CopyWhole(const CDeviceData* source, CDeviceData* destination)
{
    const auto* from = dynamic_cast<const Family*>(source);
    auto* to = dynamic_cast<Family*>(destination);
    // Belonging to the same family is not enough. The exact class must match too, so a copy
    // between two different classes of one family is refused.
    if (from == nullptr || to == nullptr || source->GetClassInfo() != destination->GetClassInfo())
        return false;
    to->Copy(*from);
    return true;
}

} // namespace

CDeviceNode::CDeviceNode()
{
    Init();
}

CDeviceNode::CDeviceNode(int type, int nickname, sonvia::NetShellServices& shell) : m_shell(&shell)
{
    // Init puts the type back to 0 and the nickname to 255, so it must run before the two are
    // assigned. CreateDeviceData comes last because it reads both.
    Init();
    m_type = type;
    m_nickname = nickname;
    const sonvia::PlotDefaults plot = shell.GetPlotDefaults();
    m_plotRange = plot.range;
    m_includeInputStaticEq = plot.includeInputStaticEq;
    m_includeOutputEq = plot.includeOutputEq;
    m_includeOutputGains = plot.includeOutputGains;
    CreateDeviceData();
}

// Defined here, where CDeviceData is a complete type; the header only declares it, and the
// unique_ptr members need the full type to delete it.
CDeviceNode::~CDeviceNode() = default;

sonvia::DeviceCommands* CDeviceNode::GetDeviceCommands() const
{
    return m_shell ? &m_shell->GetDeviceCommands() : nullptr;
}

sonvia::MainWindow* CDeviceNode::GetMainWindow() const
{
    return m_shell ? m_shell->GetMainWindow() : nullptr;
}

void CDeviceNode::Init()
{
    m_type = 0;
    m_dataState = kDemo;
    m_boot = false;
    m_group = 0;
    m_enabled = true;
    m_nickname = 255;
    m_heartbeats = 0;
    m_missedHeartbeats = 0;
    // Init also runs for a node without a shell, which takes the time from the real clock instead.
    m_lastHeard = m_shell ? m_shell->GetClock().Now() : sonvia::RealNetClock().Now();
    m_firstUpload = false;
    m_state = DEVNODE_COM_UNKNOWN;
    m_prevState = DEVNODE_COM_UNKNOWN;
    m_uploadStep = 0;
    m_uploadKind = 0;
    m_dumpResult = 0;
    m_corrupted = false;
    m_shape = nullptr;
}

void CDeviceNode::CreateDeviceData()
{
    const DeviceTypeTable* table = m_shell->GetDeviceTypeTable();
    if (table == nullptr)
        return;
    const wxString dataClass = table->GetDataClassName(m_type);
    const int access = m_shell->GetAccessLevel();
    // Both objects come from the same class name, which is what later lets ApplyUploadedData copy
    // one into the other. A type without a known class leaves both null.
    for (auto* data : {&m_pDeviceData, &m_uploaded}) {
        *data = CreateByName<CDeviceData>(dataClass);
        if (*data) {
            (*data)->LoadFactoryDefaults(m_type, m_dataState == kDemo, access);
            (*data)->SetConfigValue23(m_nickname);
        }
    }
    std::unique_ptr<sonvia::NodeReport> report = CreateByName<sonvia::NodeReport>(table->GetPrintClassName(m_type));
    if (report) {
        report->Init();
        report->SetData(this, m_pDeviceData.get(), m_shell->GetPrintOptions());
        // The report was handed a pointer to the live data. Members are destroyed in reverse order
        // of declaration, so the report goes before that data.
        m_report.reset(dynamic_cast<wxObject*>(report.release()));
    }
}

sonvia::ShellServices& CDeviceNode::GetShell()
{
    wxASSERT_MSG(m_shell, "a node created by name has no main window");
    return *m_shell;
}

void CDeviceNode::SetNickName(int nickname)
{
    wxASSERT(m_pDeviceData);
    m_nickname = nickname;
    if (m_pDeviceData)
        m_pDeviceData->SetConfigValue23(nickname);
}

void CDeviceNode::SetShape(sonvia::NodeShape* shape)
{
    wxASSERT(shape);
    m_shape = shape;
}

void CDeviceNode::SetConnected()
{
    m_heartbeats = 0;
    m_missedHeartbeats = 0;
    // The old state must be saved before the next line overwrites it.
    m_prevState = m_state;
    m_state = DEVNODE_COM_ACTIVE;
    // Remote control is switched on at each connect by writing 1 to register 9, but not while the
    // device is in its boot loader.
    if (!m_boot && TakesRemoteControl(m_type) && m_shell)
        m_shell->GetNetwork().WriteRegister(m_nickname, 9, 1);
}

void CDeviceNode::SetDisconnected()
{
    m_prevState = m_state;
    m_heartbeats = 0;
    m_missedHeartbeats = 0;
    m_state = m_boot ? BOOT_NOTACTIVE : DEVNODE_COM_NOTACTIVE;
}

void CDeviceNode::ResetState()
{
    m_heartbeats = 0;
    m_missedHeartbeats = 0;
    m_lastHeard = m_shell ? m_shell->GetClock().Now() : m_lastHeard;
    m_firstUpload = false;
    m_state = DEVNODE_COM_UNKNOWN;
    m_prevState = DEVNODE_COM_UNKNOWN;
    m_uploadStep = 0;
    m_uploadKind = 0;
    m_dumpResult = 0;
    m_outOfRange = false;
    // A demo node stays a demo. Other data fall back to virtual, since the device has not
    // confirmed them since the reset, and their modified marks are cleared.
    if (m_dataState != kDemo) {
        m_dataState = kVirtual;
        if (m_pDeviceData)
            m_pDeviceData->SetModifiedAll(false);
    }
    SetShapeEnabled(true);
}

void CDeviceNode::OnHeartbeat()
{
    CountReply();
}

// Heartbeats and upload answers both count as a sign of life: either one clears the missed count
// and renews the time last heard.
void CDeviceNode::CountReply()
{
    ++m_heartbeats;
    m_missedHeartbeats = 0;
    if (m_shell)
        m_lastHeard = m_shell->GetClock().Now();
}

// The limit is inclusive: last heard at 100, a time of 110 is still within 10 seconds and 111 is
// not.
bool CDeviceNode::HeardWithin(int seconds) const
{
    const int64_t now = m_shell ? m_shell->GetClock().Now() : sonvia::RealNetClock().Now();
    return now - m_lastHeard <= seconds;
}

// Acts only when a full upload was chosen beforehand. It also clears the out-of-range mark, so a
// second reading that went through here would count as a first one again.
void CDeviceNode::StartDump()
{
    if (m_uploadKind != sonvia::kUploadFull)
        return;
    m_uploadStep = 1;
    m_outOfRange = false;
    SendDumpRequest();
}

void CDeviceNode::SendDumpRequest()
{
    if (m_shell)
        m_shell->logMsg("Start device DUMP: sending data request.", m_nickname, 0);
    // Clearing the result first keeps a step recorded by an earlier dump from being taken for an
    // answer to this request.
    m_dumpResult = 0;
    if (m_pDeviceData && m_shell)
        m_pDeviceData->RequestDump(m_nickname, *m_shell);
}

void CDeviceNode::OnDumpTimeout()
{
    // An active node is only marked as disconnected. In any other state the dump itself is given
    // up: the failed result lets CDeviceManager::DeleteNode remove the node without force.
    if (m_state == DEVNODE_COM_ACTIVE) {
        SetDisconnected();
    } else {
        m_uploadStep = 7;
        m_dumpResult = kDumpFailed;
    }
    if (m_shell)
        m_shell->logMsg("ERROR TIMEOUT!", m_nickname, 0);
}

// One answer of the read-up: into the uploaded copy, then the step it completes.
void CDeviceNode::TakeUpload(void (CDeviceData::*take)(std::span<const uint8_t>), std::span<const uint8_t> bytes,
                             int step)
{
    CountReply();
    if (m_uploaded)
        (m_uploaded.get()->*take)(bytes);
    // Set after unpacking, so whoever sees the step finds its data already in the uploaded copy.
    m_dumpResult = step;
}

void CDeviceNode::OnConfigUploaded(std::span<const uint8_t> bytes)
{
    TakeUpload(&CDeviceData::UnpackConfig, bytes, sonvia::kStepConfig);
}

void CDeviceNode::OnSetupImageUploaded(std::span<const uint8_t> bytes)
{
    TakeUpload(&CDeviceData::UnpackSetupImage, bytes, sonvia::kStepSetupImage);
}

void CDeviceNode::OnPresetNamesUploaded(std::span<const uint8_t> bytes)
{
    TakeUpload(&CDeviceData::SetUserPresetNames, bytes, sonvia::kStepUserNames);
}

void CDeviceNode::OnFactoryNamesUploaded(std::span<const uint8_t> bytes)
{
    TakeUpload(&CDeviceData::SetFactoryPresetNames, bytes, sonvia::kStepFactoryNames);
}

void CDeviceNode::OnUtilityImageUploaded(std::span<const uint8_t> bytes)
{
    TakeUpload(&CDeviceData::UnpackUtilityImage, bytes, sonvia::kStepUtilityImage);
}

// Unlike the upload answers, a recalled preset goes straight into the live data, without the range
// and lock checks of CompleteReadUp.
void CDeviceNode::OnPresetRecalled(std::span<const uint8_t> bytes, int preset)
{
    CountReply();
    if (!m_pDeviceData)
        return;
    m_pDeviceData->UnpackSetupImage(bytes);
    m_pDeviceData->RecallPreset(m_nickname, preset);
}

// Decides what becomes of a finished upload. The checks come first and leave the live data
// untouched when they fail; after them one of four cases says whose values win, and only then do
// the data count as real.
int CDeviceNode::CompleteReadUp()
{
    // The first out-of-range reading sets the mark and returns 4, asking for another. If the
    // second is out of range too, the node is flagged as corrupted and 3 is returned; if it is
    // good, the mark is cleared and the read-up goes on.
    if (m_uploaded && m_uploaded->ClampValues()) {
        if (!m_outOfRange) {
            m_outOfRange = true;
            return kReadUpReadAgain;
        }
        m_outOfRange = false;
        m_corrupted = true;
        return kReadUpCorrupted;
    }
    m_outOfRange = false;
    // The device's own lock decides, not the program's copy of it.
    if (m_uploaded && !m_uploaded->IsUnlocked())
        return kReadUpRefused;

    wxString text;
    // The first upload is tested ahead of sync down, so a newly read device fills the live data
    // rather than being overwritten by them.
    if (m_firstUpload) {
        ApplyUploadedData(m_uploaded.get(), m_pDeviceData.get());
        m_firstUpload = false;
        text = "First ReadUp device data";
    } else if (m_uploaded && m_uploaded->IsDeviceLocked() &&
               (m_uploaded->GetLockType() == 0 || m_uploaded->GetLockType() == 1)) {
        ApplyUploadedData(m_uploaded.get(), m_pDeviceData.get());
        text = "Locked ReadUp device data";
    } else if (m_shell && m_shell->IsSyncDown()) {
        // The program's configuration and channels go into the uploaded copy first, and the whole
        // copy then goes back to the live data. The live data so keep those parts and take the
        // rest from the device before the download sends the setup.
        if (m_uploaded && m_pDeviceData)
            m_uploaded->CopyPart(*m_pDeviceData, sonvia::CopyScope::ConfigAndChannels);
        ApplyUploadedData(m_uploaded.get(), m_pDeviceData.get());
        DownloadToDevice();
        text = "SyncDown device data";
    } else {
        ApplyUploadedData(m_uploaded.get(), m_pDeviceData.get());
        text = "ReadUp device data";
    }
    if (m_shell)
        m_shell->logMsg(text, m_nickname, 0);
    m_dataState = kReal;
    // The copy may have left modified marks; they are cleared because the values are now the
    // agreed ones.
    if (m_pDeviceData)
        m_pDeviceData->SetModifiedAll(false);
    return kReadUpTaken;
}

void CDeviceNode::ApplyUploadedData(const CDeviceData* source, CDeviceData* destination)
{
    if (source == nullptr || destination == nullptr || source == destination)
        return;
    // The families are tried in turn and the first that fits ends the search, so at most one copy
    // is made.
    if (!CopyWhole<CCoreDeviceData>(source, destination) && !CopyWhole<CRuvoDeviceData>(source, destination))
        CopyWhole<CLmDeviceData>(source, destination);
}

void CDeviceNode::DownloadToDevice()
{
    // Corrupted data are never sent from here, whatever the connection state.
    if ((m_state == DEVNODE_COM_ACTIVE || m_state == DEVNODE_COM_UPLOADREQ) && !m_corrupted && m_pDeviceData &&
        m_shell)
        m_pDeviceData->DownloadSetup(m_nickname, *m_shell);
}

// Sends what the live data hold now, so a caller such as PropagateLock must store the new lock and
// password there first.
void CDeviceNode::SendLockSettings()
{
    if (!m_pDeviceData || !m_shell)
        return;
    auto& network = m_shell->GetNetwork();
    network.WriteParameter(m_nickname, 0, 1, 28, m_pDeviceData->IsDeviceLocked() ? 1 : 0, 1);
    network.WriteParameter(m_nickname, 0, 1, 29, m_pDeviceData->GetLockType(), 1);
    network.SendPassword(m_nickname, m_pDeviceData->GetPasswordChars());
}

void CDeviceNode::SendDeviceName()
{
    if (!m_pDeviceData || !m_shell)
        return;
    // The cells start as zeros, so any that the encoding leaves alone go out as zero.
    uint8_t cells[sonvia::kNameLength] = {};
    sonvia::EncodeName(m_pDeviceData->GetDeviceName(), cells);
    m_shell->GetNetwork().SendDeviceName(m_nickname, cells);
}

// The size of the setup image goes along because the device answers a recall with that image, and
// the exchange must know how many bytes to expect.
bool CDeviceNode::SendPresetRecall(int preset)
{
    return m_pDeviceData && m_shell &&
           m_shell->GetNetwork().RecallPreset(m_nickname, preset, m_pDeviceData->GetSetupImageSize());
}

bool CDeviceNode::SendPresetStore(int preset, std::span<const uint8_t, 12> name)
{
    return m_shell && m_shell->GetNetwork().StorePreset(m_nickname, preset, name);
}

bool CDeviceNode::SendNicknameChange(int newNickname)
{
    // The network sends it only to a real, connected node it can reach.
    return m_shell && m_shell->GetNetwork().SetNickname(m_nickname, newNickname);
}

// A given text replaces the name. Without one, node 7 reads "ID7:", its type name, "-" and then
// "DEMO" for a demo or the device name otherwise.
wxString CDeviceNode::GetShapeLabel(const wxString& text) const
{
    wxString label = wxString::Format("ID%d:", m_nickname) + GetTypeName() + "-";
    if (!text.empty())
        return label + text;
    return label + (m_dataState == kDemo ? wxString("DEMO") : GetDeviceName());
}

wxString CDeviceNode::GetTypeName() const
{
    const DeviceTypeTable* table = m_shell ? m_shell->GetDeviceTypeTable() : nullptr;
    return table ? table->GetTypeName(m_type) : wxString();
}

wxString CDeviceNode::GetDeviceName() const
{
    return m_pDeviceData ? m_pDeviceData->GetDeviceName() : wxString();
}

wxString CDeviceNode::GetPresetName() const
{
    return m_pDeviceData ? m_pDeviceData->GetPresetNameTrimmed() : wxString();
}

wxString CDeviceNode::GetGroupText() const
{
    const int group = m_pDeviceData ? m_pDeviceData->GetConfigValue3() : 0;
    return group == 0 ? wxString("--") : wxString::Format("%d", group);
}

// The marks add up in front of the number: a locked demo node 5 gives " LK:DEMO5", an unlocked one
// in its boot loader " ID:BOOT5".
wxString CDeviceNode::GetIdLabel() const
{
    wxString label = m_pDeviceData && m_pDeviceData->IsDeviceLocked() ? " LK:" : " ID:";
    if (m_dataState == kDemo)
        label += "DEMO";
    if (m_boot)
        label += "BOOT";
    return label + wxString::Format("%d", m_nickname);
}

void CDeviceNode::SetShapeEnabled(bool enable)
{
    // Kept even when there is no shape, so IsEnabled answers the same with or without a diagram.
    m_enabled = enable;
    if (m_shape && m_shell)
        m_shell->GetShapes().EnableShape(m_shape, enable);
}

void CDeviceNode::RefreshShape()
{
    if (m_shape && m_shell)
        m_shell->GetShapes().RelayoutFace(m_shape);
}

void CDeviceNode::RefreshEditorIfShown(int nickname, int channel, int block, int reg, int origin)
{
    // Changes of another origin, such as 0, are ignored, and so are changes to a node that the
    // editor is not showing.
    if (origin < 1 || origin > 3 || !m_shell || m_shell->GetEditedNode() != this)
        return;
    m_shell->GetEditorView().RefreshCaption();
    m_shell->GetEditorView().UpdatePages(nickname, channel, block, reg);
}

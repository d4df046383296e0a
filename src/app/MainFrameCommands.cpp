// Device and group commands of the main window: demo devices, preset files, group
// assignment, the maintenance tools, the reset hot key and the preset data export.
#include "app/MainFrame.h"

#include <memory>

#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/stdpaths.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include "canvas/CSonviaShape.h"
#include "canvas/DesktopShapeCanvas.h"
#include "devices/DeviceTypes.h"
#include "devices/core/CCoreDeviceData.h"
#include "dialogs/dlgChangeGroup.h"
#include "dialogs/dlgDeviceTypeSet.h"
#include "dialogs/dlgFwrUpdate.h"
#include "dialogs/dlgIDChange.h"

namespace {

// Kept as a plain literal and looked up with wxGetTranslation when shown, so the text follows the
// locale in force at that moment.
const char* const kPendingRemoval = "Error: cannot remove a device with a pending \n communication operation running!";

} // namespace

// Adds at run time the commands that the static event table of this class does not list. A menu
// item and a tool bar button have separate IDs but both send wxEVT_MENU, so an action offered in
// both places is bound twice to one method, as with ID_GROUP_ASSIGN and ID_TOOL_GROUP_ASSIGN.
void MainFrame::BindCommands()
{
    // Adapts methods without parameters to menu events. The inner lambda copies the member
    // pointer, because it outlives this call, and it does not skip the event, so handling ends
    // with the command.
    const auto on = [this](int id, void (MainFrame::*command)()) {
        Bind(wxEVT_MENU, [this, command](wxCommandEvent&) { (this->*command)(); }, id);
    };
    on(ID_ADD_DEMO, &MainFrame::AddDemoDevices);
    on(ID_LOAD_PRESET, &MainFrame::OnLoadPresetCommand);
    on(ID_SAVE_PRESET, &MainFrame::OnSavePresetCommand);
    on(ID_GROUP_ASSIGN, &MainFrame::OnGroupAssign);
    on(ID_TOOL_GROUP_ASSIGN, &MainFrame::OnGroupAssign);
    on(ID_FIRMWARE_UPDATE, &MainFrame::OpenFirmwareUpdate);
    on(ID_REMOTE_ID_CHANGE, &MainFrame::OpenIdChange);
    on(ID_QZS_PRESET_DATA, &MainFrame::OnQzsPresetDataCommand);
    on(ID_SETTINGS, &MainFrame::OpenSettingsDialog);
    on(ID_TOOL_SETTINGS, &MainFrame::OpenSettingsDialog);
    on(ID_ABOUT, &MainFrame::ShowAbout);
    on(ID_HELP, &MainFrame::ShowHelp);
    on(ID_PRINT_SETUP, &MainFrame::PrintSetup);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { PrintDevices(0); }, ID_PRINT);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { PrintDevices(1); }, ID_PRINT_PREVIEW);
    // Bound directly, since the close handler is no menu command and on binds wxEVT_MENU only.
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnCloseWindow, this);
}

// The modal result is not read: the dialog holds the device manager and the types, and nothing is
// added here after it closes.
void MainFrame::AddDemoDevices()
{
    dlgDeviceTypeSet dialog(this, m_deviceManager, m_deviceTypes, _("Add New Demo Device"), wxDefaultPosition,
                            wxSize(400, 300));
    dialog.ShowModal();
}

// The selection is taken before the editor closes and then handed on, so closing the editor cannot
// change which entries the load works with.
void MainFrame::OnLoadPresetCommand()
{
    const Selection selection = GetSelection();
    if (IsSelectionInList(selection))
        CloseEditor();
    LoadPresetFile(selection);
}

// The selection decides what a preset file does: with nothing selected it makes a new node, with
// one device it is loaded into that device, and with an array or several entries the command ends.
void MainFrame::LoadPresetFile(const Selection& selection)
{
    // Tested before the file dialog, so nobody picks a file only to be refused.
    if (m_netManager.IsDumpRunning()) {
        ShowMessage(_("Error: pending \n communication operation running!"), _("Load Preset for device."),
                    wxOK | wxICON_WARNING);
        return;
    }
    if (selection.size() >= 2) {
        ShowMessage(_("Please select only one device!"), _("Load Preset File for device."), wxOK | wxICON_WARNING);
        return;
    }
    // Null here means either an empty selection or an array shape; the next test separates the
    // two, so from there on null means "make a new device".
    CDeviceNode* node = selection.empty() ? nullptr : selection.front().node;
    // Preset files are for devices; an array shape takes none.
    if (!selection.empty() && node == nullptr)
        return;
    if (node != nullptr && node->IsCorrupted()) {
        ShowMessage(_("Cannot load data into a corrupted device!"), _("Preset File interface"), wxOK | wxICON_ERROR);
        return;
    }
    const wxString path = ChooseFile(_("Load preset file"), wxEmptyString, "*.dvp", wxFD_OPEN);
    if (path.empty())
        return;
    // Returns before the link step below, so a node made from a file does not pass its preset on
    // to linked devices.
    if (node == nullptr) {
        m_deviceManager.AddNodeFromPresetFile(path, 1, false);
        return;
    }
    // The result 0 counts as success; with any other value the linked devices are left alone.
    const int result = m_deviceManager.LoadPresetFile(path, 1, node, true);
    // The yield runs pending events, and these may remove the node. That is why Contains is asked
    // again before the pointer is used for the linked download.
    wxYield();
    if (result == 0 && m_settings.m_groupLink == 1 && m_deviceManager.Contains(node))
        m_deviceManager.DownloadPresetToLinked(path, node);
}

void MainFrame::OnSavePresetCommand()
{
    const Selection selection = GetSelection();
    if (IsSelectionInList(selection))
        CloseEditor();
    SavePresetFile(selection);
}

// An empty selection or a selected array ends here without a message; only two or more entries are
// answered with one.
void MainFrame::SavePresetFile(const Selection& selection)
{
    if (m_netManager.IsDumpRunning()) {
        ShowMessage(_("Error: pending operation running!"), _("Store Preset File for device."), wxOK | wxICON_WARNING);
        return;
    }
    if (selection.size() >= 2) {
        ShowMessage(_("Please select only one device!"), _("Store Preset File for device."), wxOK | wxICON_WARNING);
        return;
    }
    if (selection.size() == 1 && selection.front().node != nullptr)
        m_deviceManager.SavePresetFile(selection.front().node);
}

wxString MainFrame::AskSaveFile(const wxString& message, const wxString& proposedName, const wxString& wildcard)
{
    return ChooseFile(message, proposedName, wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}

// Tests the mode and the selection, while AssignGroup tests for a running dump. Whoever calls
// AssignGroup directly has to see to the first two.
void MainFrame::OnGroupAssign()
{
    if (m_mode != sonvia::kModeSetup) {
        ShowMessage(_("Group can be assigned only in SETUP mode!"), _("Group"), wxOK | wxICON_WARNING);
        return;
    }
    const Selection selection = GetSelection();
    if (selection.empty()) {
        ShowMessage(_("No device selected for group assignment! Select a device first."), _("Group"),
                    wxOK | wxICON_WARNING);
        return;
    }
    AssignGroup(selection);
}

void MainFrame::AssignGroup(const Selection& selection)
{
    if (m_netManager.IsDumpRunning()) {
        ShowMessage(wxGetTranslation(kPendingRemoval), _("Erase device."), wxOK | wxICON_WARNING);
        return;
    }
    dlgChangeGroup dialog(this, _("Change Group"));
    // The dialog starts at group 0 whatever groups the selected devices have now.
    dialog.SetGroup(0);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const int group = dialog.GetGroup();
    // Progress is shown only when online; offline the loop below sets the groups without it.
    if (m_online)
        StartProgress(_("Group Assign."), _("...wait: group assignment..."));
    for (const SelectedShape& entry : selection) {
        // Array entries have no node and are passed over. The selection is older than the modal
        // dialog, whose event loop may have let a device go, so each pointer is looked up in the
        // manager before it is followed.
        if (entry.node == nullptr || !m_deviceManager.Contains(entry.node))
            continue;
        // The group is set through the node's shape; a node without one keeps its group.
        if (CSonviaShape* shape = DesktopShapeCanvas::ShapeOf(entry.node->GetShape()))
            shape->SetGroup(group);
        if (m_online)
            PulseProgress(wxEmptyString);
    }
    if (m_online && m_progressDialog != nullptr)
        EndProgress();
}

namespace {

// The checks the firmware update and the ID change share. The first selected shape is
// the target; none after a refusal.
const MainFrame::SelectedShape* MaintenanceTarget(MainFrame& frame, const MainFrame::Selection& selection,
                                                  const wxString& caption, const wxString& notSetup,
                                                  const wxString& isArray)
{
    // The editor closes before the checks, so it is closed after a refusal too. Callers must have
    // taken their selection by then.
    frame.CloseEditor();
    const long warning = wxOK | wxICON_WARNING;
    if (frame.GetMode() != sonvia::kModeSetup) {
        frame.ShowMessage(notSetup, caption, warning);
        return nullptr;
    }
    if (frame.m_netManager.IsDumpRunning()) {
        frame.ShowMessage(_("Error: pending operation running!"), caption, warning);
        return nullptr;
    }
    if (selection.empty()) {
        frame.ShowMessage(_("No device selected! Select a device first."), caption, warning);
        return nullptr;
    }
    if (selection.front().array != nullptr) {
        frame.ShowMessage(isArray, caption, warning);
        return nullptr;
    }
    // The result points into the caller's selection, which must therefore outlive it.
    return selection.front().node != nullptr ? &selection.front() : nullptr;
}

// Both must hold: a kReal node that is not connected is refused by the firmware update and by the
// ID change.
bool IsRealAndConnected(const CDeviceNode& node)
{
    return node.GetDataState() == CDeviceNode::kReal && node.IsConnected();
}

} // namespace

void MainFrame::OpenFirmwareUpdate()
{
    const wxString caption = _("Firmware Update");
    // Held in a local variable because target points into it until the end of the method.
    const Selection selection = GetSelection();
    const SelectedShape* target =
        MaintenanceTarget(*this, selection, caption, _("Firmware update can be opened only in SETUP mode!"),
                          _("Firmware Update works with a single device, not with array! Select a device."));
    if (target == nullptr)
        return;
    if (!IsRealAndConnected(*target->node)) {
        ShowMessage(_("Firmware Update works only with real and connected devices!"), caption, wxOK | wxICON_WARNING);
        return;
    }
    dlgFwrUpdate dialog(target->node, this, caption);
    dialog.ShowModal();
}

// Looks the dialog up by its ID each time instead of storing a pointer, so nothing is left
// dangling once it closes. The cast gives null when no window has the ID or when it is of another
// class.
dlgFwrUpdate* MainFrame::FindFirmwareDialog() const
{
    return dynamic_cast<dlgFwrUpdate*>(wxWindow::FindWindowById(dlgFwrUpdate::kId));
}

// A step that arrives while no dialog is open is dropped.
void MainFrame::StepFirmwareUpdateProgress()
{
    if (dlgFwrUpdate* dialog = FindFirmwareDialog())
        dialog->StepProgress();
}

void MainFrame::NotifyFirmwareUpdateDialog(int code, const wxString& reason)
{
    if (dlgFwrUpdate* dialog = FindFirmwareDialog())
        dialog->OnUpdateFinished(code, reason);
}

void MainFrame::OpenIdChange()
{
    const wxString caption = _("ID Change");
    const Selection selection = GetSelection();
    const SelectedShape* target = MaintenanceTarget(
        *this, selection, caption, _("The ID of a connected device can only be changed in SETUP mode."),
        _("The ID can be changed only in a single device (not in array). Select a single device."));
    if (target == nullptr)
        return;
    CDeviceNode* node = target->node;
    if (!IsRealAndConnected(*node)) {
        ShowMessage(_("The ID can be changed only if the device is connected!\n To change the ID of a virtual device "
                      "open device's setup parameter interface."),
                    caption, wxOK | wxICON_WARNING);
        return;
    }
    // Declared outside the block so that the dialog is destroyed before CompleteIdChange yields
    // and sleeps. Only wxID_APPLY leads there; any other way of closing leaves the node as it is.
    int result = wxID_CANCEL;
    {
        dlgIDChange dialog(node, this, caption);
        result = dialog.ShowModal();
    }
    if (result == wxID_APPLY)
        CompleteIdChange(*node);
}

void MainFrame::CompleteIdChange(CDeviceNode& node)
{
    // Events waiting since the dialog closed run here and may remove the node, so Contains
    // compares its address before anything in it is touched.
    wxYield();
    if (m_deviceManager.Contains(&node)) {
        node.SetState(DEVNODE_COM_UNKNOWN);
        node.SetPrevState(DEVNODE_COM_UNKNOWN);
        node.SetHeartbeatCount(0);
        // Blocks this thread for one second without running events, so no event handler can remove
        // the node between the Contains test and the removal below.
        wxMilliSleep(1000);
        // Its heartbeats bring the device back under the new ID.
        if (node.GetShape() != nullptr)
            m_deviceManager.RemoveShapeDevice(node.GetShape());
    }
    if (m_canvas != nullptr)
        m_canvas->Refresh();
    // Ends one level of busy cursor, and only if one is set, since wxEndBusyCursor needs a
    // matching begin.
    if (wxIsBusy())
        wxEndBusyCursor();
}

void MainFrame::OnResetHotKey()
{
    const Selection selection = GetSelection();
    if (selection.empty())
        return;
    if (IsSelectionInList(selection))
        CloseEditor();
    if (m_netManager.IsDumpRunning()) {
        ShowMessage(_("Error: pending operation running!"), _("Device reset."), wxOK | wxICON_WARNING);
        return;
    }
    // Past this test the selection holds exactly one entry, as the empty one returned at the top,
    // so front() is valid.
    if (selection.size() >= 2) {
        ShowMessage(_("Please select only one device!"), _("Device reset."), wxOK | wxICON_WARNING);
        return;
    }
    CDeviceNode* node = selection.front().node;
    // The processors are not reset from here.
    if (node == nullptr || node->GetTypeCode() == 64 || node->GetTypeCode() == 65)
        return;
    ConfirmDeviceReset(*node);
}

// "No" is the default button, so pressing Enter alone does not reset. After "Yes" only the command
// is sent, addressed by nickname; the steps listed in the text are left to the user.
void MainFrame::ConfirmDeviceReset(CDeviceNode& node)
{
    wxMessageDialog box(
        this,
        _("Are you sure to RESET the selected device?\n NOTE: After the RESET command, to complete the reset "
          "operation:\n- SWITCH OFF the connected device, \n- Go OFFLINE, \n- REMOVE the selected Control Panel "
          "from the workspace, \n- SWITCH ON the connected device."),
        _("Device Reset"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    if (box.ShowModal() == wxID_YES)
        m_netManager.SendResetCommand(node.GetNickname());
}

void MainFrame::OnQzsPresetDataCommand()
{
    const Selection selection = GetSelection();
    if (selection.empty()) {
        ShowMessage(_("No device to selected! Select a device first."), _("Advanced R&D"), wxOK | wxICON_WARNING);
        return;
    }
    // Null for an array, which ends the command silently, as does a type that is no loudspeaker.
    CDeviceNode* node = selection.front().node;
    if (node != nullptr && sonvia::IsLoudspeakerType(node->GetTypeCode()))
        ExportQzsPresetData(*node);
}

void MainFrame::ExportQzsPresetData(CDeviceNode& node)
{
    // Null when the node has no live data or data of another class; nothing is exported then.
    auto* data = dynamic_cast<CCoreDeviceData*>(node.GetLiveData());
    if (data == nullptr)
        return;
    const wxString message = _("Create an QZS serie preset data file.");
    const long style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    wxString path;
    if (m_fileChooser) {
        path = ChooseFile(message, wxEmptyString, "*.txt", style);
    } else {
        // This one starts in the documents folder, centred.
        wxFileDialog dialog(this, message, wxStandardPaths::Get().GetDocumentsDir(), wxEmptyString, "*.txt", style,
                            wxDefaultPosition, wxDefaultSize, "filedlg");
        dialog.Centre(wxBOTH);
        if (dialog.ShowModal() == wxID_OK)
            path = dialog.GetPath();
    }
    if (path.empty())
        return;
    wxBusyCursor busy;
    // Stays false until every stage has succeeded, so a file that cannot be opened also reaches
    // the message at the end.
    bool written = false;
    {
        // A failure gets our own box below, not the library's log window.
        wxLogNull quiet;
        wxFileOutputStream file(path);
        if (file.IsOk()) {
            wxBufferedOutputStream buffered(file);
            {
                // The text stream lives in its own block so that it is gone before the buffer is
                // synced, and nothing can enter the buffer afterwards.
                wxTextOutputStream text(buffered, wxEOL_NATIVE);
                data->ExportSource(text, data->GetPresetNameTrimmed());
            }
            buffered.Sync();
            // Short output may sit in the buffer until Sync, so a full disk can first show here,
            // not during the export. The buffer closes before the file it writes to.
            written = buffered.IsOk() && file.IsOk() && buffered.Close() && file.Close();
        }
    }
    if (!written)
        ShowMessage(_("Cannot write the preset data file!") + "\n" + path, _("Advanced R&D"), wxOK | wxICON_ERROR);
}

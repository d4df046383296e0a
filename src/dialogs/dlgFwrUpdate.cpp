/*
 * Drives a firmware update from a dialog: a description file is read and previewed, its two images
 * are loaded into m_image, and the network is asked to program them into the node. CreateControls
 * starts the network's update thread as soon as the dialog is built, and CloseDialog or the
 * destructor deletes it. While an update runs, StepProgress advances the gauge and
 * OnUpdateFinished settles the outcome. m_state ties these together: it decides whether a progress
 * step counts and whether closing needs a confirmation. The memory reset is a separate command
 * that uses the same node and network.
 */
#include "dialogs/dlgFwrUpdate.h"

#include <algorithm>
#include <cstdlib>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "devices/CDeviceData.h"
#include "devices/NetworkServices.h"
#include "devices/ShellServices.h"
#include "net/CDeviceNode.h"
#include "net/NetControllers.h"
#include "net/NetManager.h"
#include "widgets/DefaultButton.h"

wxIMPLEMENT_DYNAMIC_CLASS(dlgFwrUpdate, wxDialog);

namespace {

// Must equal the first word of a description file exactly; PreviewFirmwareFile and
// ParseFirmwareFile both refuse the file otherwise.
const char kVendorLabel[] = "Sonvia******";
const char kFileCaption[] = "Firmware update file";
// Shown in the file field until a file is chosen. OnUpdateButton compares the field with this text
// to tell that nothing was selected.
const char kNoFile[] = "*.fwr";

// Gives an empty string past the end, so a description with too few words can be read by position
// without a range check at each use.
wxString Word(const std::vector<wxString>& words, size_t index)
{
    return index < words.size() ? words[index] : wxString();
}

// A word holds no blank, and every type name has one: the file names the type without its
// blanks ("Brisa21SP" for "Brisa 21SP").
bool NamesType(const wxString& word, wxString typeName)
{
    if (word == typeName)
        return true;
    typeName.Replace(" ", wxEmptyString);
    return !word.empty() && word == typeName;
}

} // namespace

dlgFwrUpdate::dlgFwrUpdate() = default;

// The node is kept as a plain pointer and is used up to the destructor, so it must outlive the
// dialog.
dlgFwrUpdate::dlgFwrUpdate(CDeviceNode* node, wxWindow* parent, const wxString& caption) : m_node(node)
{
    Init();
    Create(parent, caption);
}

dlgFwrUpdate::~dlgFwrUpdate()
{
    // Closed some other way than by its close sequence: the controller still goes with it.
    if (NetManager* network = Network(); network != nullptr && network->HasUpdateController())
        network->DeleteUpdateThread();
}

// Has to run before Create: it nulls the control pointers that CreateControls fills.
void dlgFwrUpdate::Init()
{
    m_type = m_release = m_newType = m_newRelease = m_newDate = nullptr;
    m_file = nullptr;
    m_browse = m_program = m_reset = nullptr;
    m_gauge = nullptr;
}

bool dlgFwrUpdate::Create(wxWindow* parent, const wxString& caption)
{
    // Command events that nothing here handles stop at the dialog instead of travelling up to the
    // parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, kId, caption, wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "ID_DLGFWRUPDATE"))
        return false;
    CreateControls();
    // Sized only after CreateControls, which has by then filled in the device labels, so their
    // text counts in the fit.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void dlgFwrUpdate::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* help = new wxHtmlWindow(this, 10066, wxDefaultPosition, wxSize(450, 150),
                                  wxHW_SCROLLBAR_AUTO | wxBORDER_SUNKEN, "ID_HTMLWINDOW");
    help->SetPage(
        "<FONT SIZE=4><B>Firmware Update</B></FONT><BR>\n\n"
        "<FONT SIZE=3><B>Be careful when you update the firmware on a remote device: </B></FONT><BR>\n\n"
        "- Make a copy of user presets because the firmware update process erase the User Preset memory;<BR>\n"
        "- Don't switch off or disconnect the remote device while the update process is running;<BR>\n"
        "- Wait the end of entire programming process, at the end you have to switch off and manually restart the "
        "device;<BR>\n"
        "- WARNING: if the update procedure accidentally stops or terminates with errors, the remote device's "
        "firmware will be corrupted and the device will be inactive;<BR>\n"
        "- If the update firmware procedure accidentally stops you can restart it. The remote device remains  in "
        "\"firmware update mode\" until a new complete firmware will be downloaded<BR>\n"
        "- The Update Process of one device will take several minutes;  please,  take a cup of tea and be "
        "patient!<BR>\n"
        "- Please, to avoid errors and conflicts during the firmware update process, close all the other "
        "applications running and disable the screen saver/sleep mode/standby options;<BR>\n"
        "- Rescan the network if the device doesn't appear online at the end of the update process;<BR>\n");
    top->Add(help, 0, wxEXPAND | wxALL, 5);

    auto* info = new wxStaticBoxSizer(wxVERTICAL, this, _("Device info"));
    auto* infoGrid = new wxFlexGridSizer(2, 5, 10);
    // Adds one row to a two-column grid, a caption and an empty value text, and returns the value
    // text so that the caller can fill it later.
    const auto label = [](wxStaticBoxSizer* box, wxFlexGridSizer* grid, const wxString& text) {
        grid->Add(new wxStaticText(box->GetStaticBox(), wxID_STATIC, text), 0, wxALIGN_RIGHT);
        auto* value = new wxStaticText(box->GetStaticBox(), wxID_STATIC, wxEmptyString);
        grid->Add(value, 0, wxEXPAND);
        return value;
    };
    m_type = label(info, infoGrid, _("Device Type:"));
    m_release = label(info, infoGrid, _("Fwr. Release:"));
    info->Add(infoGrid, 0, wxALL, 5);
    top->Add(info, 0, wxEXPAND | wxALL, 5);

    auto* update = new wxStaticBoxSizer(wxVERTICAL, this, _("Firmware Update"));
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    // wxTE_PROCESS_ENTER is what makes the field send wxEVT_TEXT_ENTER, on which OnFileEnter
    // depends.
    m_file = new wxTextCtrl(update->GetStaticBox(), kIdFile, kNoFile, wxDefaultPosition, wxSize(400, -1),
                            wxTE_RIGHT | wxTE_PROCESS_ENTER, wxDefaultValidator, "ID_PUpdateFwrFileEnter");
    fileRow->Add(m_file, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_browse = new wxButton(update->GetStaticBox(), kIdBrowse, _("Browse..."), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "ID_PFileBrowseButton");
    fileRow->Add(m_browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    update->Add(fileRow, 0, wxEXPAND);

    auto* preview = new wxStaticBoxSizer(wxVERTICAL, update->GetStaticBox(), wxEmptyString);
    auto* previewGrid = new wxFlexGridSizer(2, 5, 10);
    m_newType = label(preview, previewGrid, _("New firmware type:"));
    m_newRelease = label(preview, previewGrid, _("New firmware release:"));
    m_newDate = label(preview, previewGrid, _("Release Date:"));
    previewGrid->AddGrowableCol(1);
    preview->Add(previewGrid, 0, wxEXPAND | wxALL, 5);
    update->Add(preview, 0, wxEXPAND | wxALL, 5);

    auto* program = new wxStaticBoxSizer(wxVERTICAL, update->GetStaticBox(), wxEmptyString);
    m_program = new wxButton(program->GetStaticBox(), kIdProgram, _("Update Device Firmware!"), wxDefaultPosition,
                             wxDefaultSize, 0, wxDefaultValidator, "ID_PFwrProgram");
    program->Add(m_program, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* gaugeRow = new wxBoxSizer(wxHORIZONTAL);
    gaugeRow->Add(new wxStaticText(program->GetStaticBox(), wxID_STATIC, _("Firmware Update Progress Control:")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // This range and the value set below hold only until OnStartUpdate sets both for the images it
    // has loaded.
    m_gauge = new wxGauge(program->GetStaticBox(), kIdGauge, 512, wxDefaultPosition, wxSize(300, -1),
                          wxGA_HORIZONTAL, wxDefaultValidator, "ID_PFwUpdateGauge");
    m_gauge->SetValue(1);
    gaugeRow->Add(m_gauge, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    program->Add(gaugeRow, 0, wxEXPAND);
    update->Add(program, 0, wxEXPAND | wxALL, 5);
    top->Add(update, 0, wxEXPAND | wxALL, 5);

    auto* reset = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Memory Reset"));
    m_reset = new wxButton(reset->GetStaticBox(), kIdMemoryReset, _("Memory Reset"), wxDefaultPosition, wxDefaultSize,
                           0, wxDefaultValidator, "ID_PMemoryPuffButton");
    reset->Add(m_reset, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    reset->Add(new wxStaticText(reset->GetStaticBox(), wxID_STATIC,
                                _("Reset the preset memory. \n Switch off and restart the device to complete the reset "
                                  "procedure.")),
               1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(reset, 0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    auto* close = new wxButton(this, wxID_CANCEL, _("&Close"));
    buttons->AddButton(close);
    // Enter closes: it must never start an update.
    sonvia::SetDefaultButton(*this, *close);
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);

    m_file->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnFileEnter(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, kIdBrowse);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnUpdateButton(); }, kIdProgram);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMemoryReset(); }, kIdMemoryReset);
    // wxDialog turns its title bar close box into a click on the Cancel button, so that way out
    // also passes through the question in OnClose.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); }, wxID_CANCEL);

    ShowDeviceInfo();
    m_state = kIdle;
    // The thread is started when the dialog is built, not when an update begins; without a
    // NetManager the dialog still opens, and a later update ends as failed.
    if (NetManager* network = Network())
        network->StartUpdateThread();
}

// Null when there is no node or when the node's network is not a NetManager; each caller tests for
// it.
NetManager* dlgFwrUpdate::Network() const
{
    return m_node != nullptr ? dynamic_cast<NetManager*>(&m_node->GetShell().GetNetwork()) : nullptr;
}

// The release is stored as tenths: a config value of 25 shows as 2.5. With no live data it shows
// 0.0, and a node in its boot loader shows dashes instead of a number.
void dlgFwrUpdate::ShowDeviceInfo()
{
    if (m_node == nullptr)
        return;
    m_type->SetLabel(m_node->GetTypeName());
    const CDeviceData* data = m_node->GetLiveData();
    if (m_node->IsBootLoader())
        m_release->SetLabel("-.-");
    else
        m_release->SetLabel(wxString::Format("%2.1f", data != nullptr ? data->GetConfigValue2() / 10.0 : 0.0));
}

// Fills the preview labels from the description's words: 1 is the type, 2 the release in tenths, 3
// to 5 the parts of the date. It does not compare the type with the node, so a file for another
// device can still be looked at. A file that cannot be read, or has the wrong label, leaves the
// earlier preview standing.
void dlgFwrUpdate::PreviewFirmwareFile(const wxString& path)
{
    std::vector<wxString> words;
    if (!sonvia::ReadFirmwareDescription(path, words))
        return;
    if (Word(words, 0) != kVendorLabel) {
        wxMessageBox(_("Invalid firmware file!"), kFileCaption, wxOK | wxICON_ERROR, this);
        return;
    }
    m_newType->SetLabel(Word(words, 1));
    // For example, the word "23" becomes 23 and shows as " 2.3"; a missing word or one without a
    // leading number reads as 0 and shows as " 0.0".
    const long release = std::strtol(Word(words, 2).utf8_str(), nullptr, 10);
    m_newRelease->SetLabel(wxString::Format(" %1.1f", release / 10.0));
    m_newDate->SetLabel(Word(words, 3) + "/" + Word(words, 4) + "/" + Word(words, 5));
    // The new texts can differ in width from the old ones, so the sizers have to place them again.
    Layout();
}

// The check before programming: the label must match and the type must name this node. The image
// names, words 6 and 7, are written only on success, and either may be empty when the description
// is short.
bool dlgFwrUpdate::ParseFirmwareFile(const wxString& path, wxString& image1, wxString& image2)
{
    std::vector<wxString> words;
    if (!sonvia::ReadFirmwareDescription(path, words))
        return false;
    if (Word(words, 0) != kVendorLabel) {
        wxMessageBox(_("Invalid firmware file!"), kFileCaption, wxOK | wxICON_ERROR, this);
        return false;
    }
    if (m_node == nullptr || !NamesType(Word(words, 1), m_node->GetTypeName())) {
        wxMessageBox(_("Invalid target device type!"), kFileCaption, wxOK | wxICON_ERROR, this);
        return false;
    }
    image1 = Word(words, 6);
    image2 = Word(words, 7);
    return true;
}

void dlgFwrUpdate::OnFileEnter()
{
    if (m_file->GetValue().empty())
        return;
    m_path = m_file->GetValue();
    PreviewFirmwareFile(m_path);
}

void dlgFwrUpdate::OnBrowse()
{
    // Both spellings of the extension are listed because file names are case-sensitive on some
    // platforms. The dialog opens in the folder last chosen here.
    wxFileDialog dialog(this, _("Open file"), m_folder, wxEmptyString, "*.fwr;*.FWR", wxFD_OPEN);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_folder = dialog.GetDirectory();
    m_path = dialog.GetPath();
    if (m_path.empty()) {
        m_file->ChangeValue(kNoFile);
        return;
    }
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    m_file->ChangeValue(m_path);
    PreviewFirmwareFile(m_path);
}

// Refuses the cases that need no file access, no file chosen or no connected node, before
// OnStartUpdate reads anything.
void dlgFwrUpdate::OnUpdateButton()
{
    const wxString text = m_file->GetValue();
    if (text.empty() || text == kNoFile) {
        wxMessageBox(_("Selected a valid firmware file first."), _("Firmware Update"), wxOK | wxICON_WARNING, this);
        return;
    }
    if (m_node == nullptr || !m_node->IsConnected()) {
        wxMessageBox(_("Selected device is not connected!\n Verify the connection first."), _("Firmware Update"),
                     wxOK | wxICON_ERROR, this);
        return;
    }
    OnStartUpdate();
}

void dlgFwrUpdate::OnStartUpdate()
{
    // The field may have been edited without Enter or Browse, so the path is taken from it again
    // and the preview is brought up to date.
    m_path = m_file->GetValue();
    PreviewFirmwareFile(m_path);
    wxString name1;
    wxString name2;
    if (!ParseFirmwareFile(m_path, name1, name2))
        return;
    // Erased flash in every padding byte, whatever an earlier start loaded.
    m_image.Clear();
    // Image names are resolved against the folder of the description file: "/fw/a.fwr" naming
    // "b.bin" loads "/fw/b.bin". An empty name stays an empty path instead of becoming the folder
    // itself.
    const wxString folder = wxFileName(m_path).GetPath();
    const auto imagePath = [&folder](const wxString& name) {
        return name.empty() ? wxString() : wxFileName(folder, name).GetFullPath();
    };
    if (!m_image.LoadImage(0, imagePath(name1), m_size1)) {
        wxMessageBox(_("Error loading firmware file n.1!"), kFileCaption, wxOK | wxICON_ERROR, this);
        return;
    }
    if (!m_image.LoadImage(4, imagePath(name2), m_size2)) {
        wxMessageBox(_("Error loading firmware file n.2!"), kFileCaption, wxOK | wxICON_ERROR, this);
        return;
    }
    // State, controls and gauge are set before the network is asked to start, because StepProgress
    // ignores any step that arrives while the state is not running.
    m_state = kRunning;
    EnableControls(false);
    m_progress = 0;
    // One gauge step stands for one block. The division drops a remainder, so a last partial block
    // can bring one step more than the range, which StepProgress clamps.
    m_gauge->SetRange((m_size1 + m_size2) / static_cast<int>(sonvia::FirmwareImage::kBlock));
    m_gauge->SetValue(0);
    NetManager* network = Network();
    // A start the network refuses ends at once, as a failed update.
    if (network == nullptr || !network->StartFirmwareUpdate(m_node->GetNickname(), m_image.Image1(), m_image.Image2()))
        OnUpdateFinished(1, _("The network did not start the update: the device is not on line, or the update "
                              "channel to the VSCP daemon is not open."));
}

// Reached at the end of an update, and directly from OnStartUpdate when the start is refused; zero
// means success. On success the progress is set to the full range whatever number of steps was
// counted.
void dlgFwrUpdate::OnUpdateFinished(int error, const wxString& reason)
{
    // A failed update keeps the gauge at the blocks programmed.
    if (error == 0)
        m_progress = m_gauge->GetRange();
    m_gauge->SetValue(std::min(m_progress, m_gauge->GetRange()));
    if (error != 0) {
        // Set before the message box, which runs its own event loop: a late step arriving
        // meanwhile no longer moves the gauge.
        m_state = kFailed;
        const wxString text = _("Remote Firmware updated ERROR!");
        wxMessageBox(reason.empty() ? text : text + "\n" + reason, kFileCaption, wxOK | wxICON_ERROR, this);
    } else {
        m_state = kFinished;
        wxMessageBox(_("Firmware update completed!\n The firmware in the connected device is updated."), kFileCaption,
                     wxOK | wxICON_INFORMATION, this);
    }
    EnableControls(true);
}

// Counts every step but clamps what the gauge shows, since a value above its range is not valid
// for wxGauge.
void dlgFwrUpdate::StepProgress()
{
    if (m_state != kRunning)
        return;
    ++m_progress;
    m_gauge->SetValue(std::min(m_progress, m_gauge->GetRange()));
    Refresh();
    // Paints at once instead of waiting for the event loop to become idle, so the bar keeps moving
    // while events keep coming.
    Update();
}

void dlgFwrUpdate::OnMemoryReset()
{
    if (wxMessageBox(_("Do you really want to reset the selected device? Please, confirm."), _("Memory Reset"),
                     wxYES_NO | wxYES_DEFAULT | wxICON_QUESTION, this) != wxYES)
        return;
    NetManager* network = Network();
    // Network() is already null without a node; a false result from SendResetCommand is reported
    // the same way as having no network.
    if (network == nullptr || m_node == nullptr || !network->SendResetCommand(m_node->GetNickname())) {
        wxMessageBox(_("Selected device is not connected!\n Verify the connection first."), _("Memory Reset"),
                     wxOK | wxICON_ERROR, this);
        return;
    }
    wxMessageBox(_("Reset command already sent to the remote device.\nClose the dialog, goes offline and switch off "
                   "the connected device\n to complete the reset operation."),
                 _("Memory Reset"), wxOK | wxCENTRE, this);
}

// Closing in any state but running asks nothing. Answering anything but Yes leaves both the dialog
// and the update as they are.
void dlgFwrUpdate::OnClose()
{
    if (m_state == kRunning) {
        if (wxMessageBox(_("This operation will interrupt the firmware update! \nThe connected device can't work "
                           "with a partial firmware.\n Do you really want to stop the firmware update?\nPlease, "
                           "confirm."),
                         _("Firmware Update"), wxYES_NO | wxYES_DEFAULT | wxICON_ERROR, this) != wxYES)
            return;
        // The controller is looked up only after the question has been answered, and its presence
        // is tested again before it is told to stop.
        if (NetManager* network = Network(); network != nullptr && network->GetUpdateController() != nullptr)
            network->GetUpdateController()->ForceStop();
    }
    CloseDialog();
}

// The order matters: the update thread goes first, then events already queued are handled while
// the dialog still exists, and only then does the dialog end. The sleep blocks the interface for
// half a second.
void dlgFwrUpdate::CloseDialog()
{
    if (NetManager* network = Network())
        network->DeleteUpdateThread();
    wxYield();
    wxMilliSleep(kCloseDelayMs);
    // EndModal is valid only for a dialog shown modally; otherwise only the return code is set and
    // the window is not hidden here.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        SetReturnCode(wxID_CANCEL);
}

// The Close button is left out on purpose of this list's use: it stays enabled during an update so
// that OnClose can interrupt it. The casts give the list one common element type.
void dlgFwrUpdate::EnableControls(bool enable)
{
    for (wxWindow* control : {static_cast<wxWindow*>(m_file), static_cast<wxWindow*>(m_browse),
                              static_cast<wxWindow*>(m_program), static_cast<wxWindow*>(m_reset)})
        control->Enable(enable);
}

// wxWindow's IsEnabled also takes the parents into account, so this is false as well while the
// whole dialog is disabled, for instance under a modal box.
bool dlgFwrUpdate::AreControlsEnabled() const
{
    return m_file->IsEnabled() && m_browse->IsEnabled() && m_program->IsEnabled() && m_reset->IsEnabled();
}

wxString dlgFwrUpdate::GetPreviewType() const { return m_newType->GetLabel(); }
// The text keeps the leading blank of its format, as in " 2.3".
wxString dlgFwrUpdate::GetPreviewRelease() const { return m_newRelease->GetLabel(); }
wxString dlgFwrUpdate::GetPreviewDate() const { return m_newDate->GetLabel(); }
wxString dlgFwrUpdate::GetReleaseText() const { return m_release->GetLabel(); }

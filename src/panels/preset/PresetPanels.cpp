/*
 * Builds the preset controls shared by the device families: a box that opens the recall and store
 * dialogs, the two dialogs, and a box that loads and saves preset files. Each class gets a
 * PresetFamily row at construction and reaches the device data through the row's view, so family
 * differences stay in the row. A dialog asks the user, sends the command through the node,
 * refreshes itself and then has the panel that opened it refresh its caption. The node must be
 * bound before the controls are created, since their first texts and states come from it. The
 * concrete classes at the end only choose the row and the dialog types.
 */
#include "panels/preset/PresetPanels.h"

#include <algorithm>
#include <array>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "appstate/COptions.h"
#include "appstate/CSettings.h"
#include "appstate/MainWindow.h"
#include "devices/CDeviceData.h"
#include "model/CBaseData.h"
#include "model/CBaseName.h"
#include "model/CSinglePrst.h"
#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "panels/common/AccessRule.h"
#include "widgets/DefaultButton.h"
#include "widgets/KitFont.h"
#include "widgets/NameField.h"

namespace sonvia {

namespace {

wxFont TitleFont()
{
    return KitFont(10, wxFONTWEIGHT_BOLD);
}

wxButton* MakeButton(wxWindow* parent, const PresetFamily& family, int id, const wxString& label)
{
    auto* button = new wxButton(parent, id, label);
    if (family.colouredButtons) {
        button->SetBackgroundColour(wxColour(5, 165, 177));
        button->SetFont(KitFont(8, wxFONTWEIGHT_BOLD));
    }
    return button;
}

// Both the active and the boot state count as reachable; a null node counts as off line.
bool IsOnLine(const CDeviceNode* node)
{
    return node && (node->GetState() == DEVNODE_COM_ACTIVE || node->GetState() == BOOT_ACTIVE);
}

bool GroupLinkOn(MainWindow* main)
{
    return main && main->GetViewState().GetSettings().m_groupLink == 1;
}

constexpr long kDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

// Selects the row, or none when it is not one of the list's.
void SelectRow(wxListBox* list, int row)
{
    // The list control accepts only an existing row or wxNOT_FOUND, so a stored index beyond a
    // shorter list becomes no selection.
    if (row >= 0 && row < static_cast<int>(list->GetCount()))
        list->SetSelection(row);
    else
        list->SetSelection(wxNOT_FOUND);
}

} // namespace

// --- device preset box ---

bool PresetDevicePanel::Create(wxWindow* parent, CDeviceNode* node)
{
    // CreateControls reads m_node and m_deviceData for the caption and the button states, so the
    // binding comes first.
    BindNode(node);
    return CreatePanel(parent, wxID_ANY, wxNO_BORDER);
}

void PresetDevicePanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* title = new wxStaticText(this, wxID_STATIC, _("Device Preset"));
    title->SetFont(TitleFont());
    column->Add(title, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_caption = new wxStaticText(this, wxID_STATIC, "------", wxDefaultPosition, wxSize(200, -1));
    column->Add(m_caption, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    m_recall = MakeButton(this, m_family, m_family.recallButtonId, _("RECALL"));
    m_store = MakeButton(this, m_family, m_family.storeButtonId, _("STORE"));
    buttons->Add(m_recall, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttons->Add(m_store, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The dialog is allocated on the heap and not deleted here; its own close handler destroys it.
    // A new one is made for each click, so it starts from the current data.
    m_recall->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeRecallDialog()->ShowModal(); });
    m_store->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeStoreDialog()->ShowModal(); });
    RefreshPresetCaption();
    // Both buttons must exist by now, as their present state is an input to the rule. Without
    // device data the lock level is 0, which under the lock rule leaves both off unless advanced
    // mode is on.
    ApplyAccessState(CurrentAccessOptions(), m_deviceData ? m_deviceData->GetLockType() : 0);
}

void PresetDevicePanel::RefreshPresetCaption()
{
    // Either pointer may still be null, before the controls are made or when no node is bound.
    if (!m_caption || !m_node)
        return;
    if (m_node->GetDataState() == CDeviceNode::kDemo) {
        m_caption->SetLabel(_("Preset not available for DEMO device!"));
        return;
    }
    // Data of another family gives an empty view, and the caption then keeps the text it had, at
    // first the dashes.
    const PresetView view = m_family.view(m_deviceData);
    if (view)
        m_caption->SetLabel("Preset " + view.currentTitle());
}

void PresetDevicePanel::ApplyAccessState(const COptions& options, int lockLevel)
{
    if (!m_recall || !m_node)
        return;
    const int state = m_node->GetDataState();
    // The present states go in because PresetAccess returns them as they are in advanced mode.
    // With data state 0, no advanced mode and lock level 1, the result is RECALL on and STORE off.
    PresetButtons buttons{m_recall->IsEnabled(), m_store->IsEnabled()};
    if (m_family.lockRule)
        buttons = PresetAccess(state, options.m_advancedMode != 0, lockLevel, buttons);
    else
        buttons = {state == 0, state == 0};
    m_recall->Enable(buttons.recall);
    m_store->Enable(buttons.store);
}

void PresetDevicePanel::PostConfigEvent(const wxString& detail)
{
    // Callers need not test the family: where recalls leave the device data alone, the call does
    // nothing.
    if (m_family.recallBooksData)
        PostNotify("CONFIG", detail, 0);
}

// --- both dialogs ---

bool PresetDialog::CreateDialog(PresetDevicePanel* parent, CDeviceNode* node, int id, const wxString& title,
                                const wxSize& size)
{
    // These are set before the window is created because CreateControls, called below, fills its
    // texts and list from them.
    m_panel = parent;
    m_node = node;
    m_deviceData = node ? node->GetLiveData() : nullptr;
    // Keeps the dialog's command events from travelling up into the panel that is its parent.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, title, wxDefaultPosition, size, kDialogStyle, "dialog"))
        return false;
    // Destroy() only queues a top-level window for deletion, so the object is still alive while
    // the skipped event goes on to the default handler, which ends the modal loop. Without Skip()
    // the modal loop would go on.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        Destroy();
        event.Skip();
    });
    CreateControls();
    // The size hints fit the dialog to its finished content and make that its minimum, so this
    // follows CreateControls. Centring comes last because it depends on the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void PresetDialog::AddCaptionBox(wxSizer* column, const wxString& label)
{
    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Current Preset")), wxVERTICAL);
    m_caption = new wxStaticText(this, wxID_STATIC, label);
    box->Add(m_caption, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(box, 0, wxEXPAND | wxALL, 5);
}

wxSizer* PresetDialog::ButtonRow(wxButton* action, wxButton* closing)
{
    // The harmless button is the default one, so a stray Enter closes the dialog instead of
    // recalling or storing.
    SetDefaultButton(*this, *closing);
    // Escape presses a Cancel button by itself, not the recall dialog's Close.
    SetEscapeId(closing->GetId());
    // Close() sends the close event, so this button, the title bar and Escape all pass through the
    // handler that destroys the dialog. The default handling of a Cancel button would only end the
    // modal loop.
    closing->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(action, 0, wxALL, 5);
    row->Add(closing, 0, wxALL, 5);
    return row;
}

bool PresetDialog::ShowCurrent(int row)
{
    // Caption, list and selection are renewed together. A false result means there was no view and
    // nothing was touched, so callers skip their own layout work.
    const PresetView view = View();
    if (!view)
        return false;
    m_caption->SetLabel("Preset " + view.currentTitle());
    FillPresetList();
    // Refilling the list drops its selection, so the row is selected again afterwards.
    if (m_list->GetCount() > 0)
        SelectRow(m_list, row);
    return true;
}

// --- recall dialog ---

void PresetRecallDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    column->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL);
    AddCaptionBox(column, _("Preset"));
    column->Add(new wxStaticText(this, wxID_STATIC,
                                 _("Choose and Double Click to recall a preset \nin the Preset List or press Recall "
                                   "button.")),
                0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
    m_list = new wxListBox(this, m_family.recallListId, wxDefaultPosition, wxSize(200, 80), 0, nullptr, wxLB_SINGLE);
    column->Add(m_list, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL);
    m_recallButton = new wxButton(this, m_family.recallOkId, _("&Recall"));
    column->Add(ButtonRow(m_recallButton, new wxButton(this, wxID_CLOSE, _("&Close"))), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // A double click leaves the dialog open for another recall; the Recall button closes it after
    // a success.
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { RecallSelected(false); });
    m_recallButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RecallSelected(true); });

    // The index is read before the refresh below, which selects that row in the list. The caption
    // and the list must also exist by then.
    if (const PresetView view = View())
        m_currentIndex = view.number->value;
    RefreshCurrentPreset();
}

void PresetRecallDialog::RefreshCurrentPreset()
{
    if (ShowCurrent(m_currentIndex))
        Layout();
}

void PresetRecallDialog::FillPresetList()
{
    m_list->Clear();
    const PresetView view = View();
    for (int i = 0; i < view.RowCount(); ++i) {
        // From lock type 2 up each row shows its title; below that only entries with status 2 or
        // more do. Another entry shows just its number, padded to two places: row 4 reads as
        // "Preset", two spaces and 5.
        const bool titled = m_deviceData->GetLockType() >= 2 || view.entries[static_cast<size_t>(i)].status >= 2;
        m_list->Append("Preset " + (titled ? view.entryTitle(i) : wxString::Format("%2d", i + 1)));
    }
}

bool PresetRecallDialog::CanRecall(int index) const
{
    const PresetView view = View();
    if (!view || !m_node || m_node->GetDataState() == CDeviceNode::kDemo)
        return false;
    // Type 3 allows each row, and type 1 only entries with status 2 or more. Type 2 shows the
    // titles in the list but allows no recall, as does type 0.
    switch (m_deviceData->GetLockType()) {
    case 3:
        return true;
    case 1:
        return index >= 0 && index < view.RowCount() && view.entries[static_cast<size_t>(index)].status >= 2;
    default:
        return false;
    }
}

void PresetRecallDialog::RecallSelected(bool closeAfter)
{
    // The tests run from local to remote: a selected row, the lock rule, the connection and then
    // the question. The user is thus asked to confirm only a recall that can be sent.
    const int index = m_list->GetSelection();
    if (index == wxNOT_FOUND || !m_node)
        return;
    if (m_family.lockRule && !CanRecall(index)) {
        wxMessageBox(_("Preset can't be recalled: check Lock status!"), _("Recall preset."), wxOK | wxICON_WARNING);
        return;
    }
    if (!IsOnLine(m_node)) {
        wxMessageBox(_("Cannot recall presets for a not connected device!"), _("Recall preset."),
                     wxOK | wxICON_WARNING);
        return;
    }
    if (wxMessageBox(_("You are recalling a preset, \n are you sure?"), _("Preset Recall"),
                     wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
        return;
    // After a failed recall the dialog stays open, so the user can try again or pick another row.
    if (RecallPreset(index) && closeAfter)
        Close();
}

bool PresetRecallDialog::RecallPreset(int index)
{
    bool done = true;
    // The command goes out only to a real node that is on line. For another node the block is
    // skipped and just the displays are refreshed.
    if (m_node && m_node->GetDataState() == CDeviceNode::kReal && IsOnLine(m_node)) {
        {
            // All windows are disabled while the command runs, so no second command can be started
            // from the user interface. The inner scope enables them again before a message box may
            // be needed.
            wxWindowDisabler disableAll;
            done = m_node->SendPresetRecall(index);
        }
        if (done) {
            // The index moves only after a success; after a failure the refresh below selects the
            // earlier preset again.
            m_currentIndex = index;
            if (m_family.recallBooksData)
                m_deviceData->RecallPreset(m_node->GetNickname(), index);
        } else {
            wxMessageBox(_("Unexpected error recalling the preset, \n check the connected device status!"),
                         _("Recall preset."), wxOK | wxICON_WARNING);
        }
    }
    // The displays are renewed after a failure too. The page is told last, once this dialog and
    // the panel's caption show the new state.
    RefreshCurrentPreset();
    if (m_panel) {
        m_panel->RefreshPresetCaption();
        if (done)
            m_panel->PostConfigEvent("PRESET");
    }
    return done;
}

// --- store dialog ---

void PresetStoreDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    AddCaptionBox(column, "Preset ");
    auto* grid = new wxFlexGridSizer(1, 0, 0);
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC,
                               _("Choose a User preset location in the Preset List,\ninsert a new name and press Store "
                                 "button."),
                               wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
              0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // At 70 pixels high the theme's scrollbar has no room (GTK asserts); 80 holds it.
    m_list = new wxListBox(this, m_family.storeListId, wxDefaultPosition, wxSize(280, 80), 0, nullptr, wxLB_SINGLE);
    grid->Add(m_list, 0, wxEXPAND | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("New Preset Name (max. 12 char.):")), 0, wxALL, 5);
    m_name = new wxTextCtrl(this, m_family.storeNameId, wxString(), wxDefaultPosition, wxDefaultSize,
                            wxTE_PROCESS_ENTER);
    m_name->SetMaxLength(12);
    m_name->SetValidator(sonvia::NameFieldValidator());
    grid->Add(m_name, 0, wxEXPAND | wxALL, 5);
    m_warning = new wxStaticText(this, wxID_STATIC,
                                 _("WARNING: Can't store a preset into a Factory location! \nPlease, choose a User "
                                   "location."));
    m_warning->SetForegroundColour(wxColour(255, 0, 0));
    grid->Add(m_warning, 0, wxALL, 5);
    m_storeButton = new wxButton(this, m_family.storeOkId, _("&Store"));
    grid->Add(ButtonRow(m_storeButton, new wxButton(this, wxID_CANCEL, _("&Cancel"))), 0,
              wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Typing switches the button, so an empty name cannot be stored. Enter in the field obeys the
    // same state through the handler below.
    m_name->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_storeButton->Enable(!m_name->GetValue().empty()); });
    m_storeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StoreSelected(); });
    // Cancel stays the default button; Enter in the name just typed is a store, which asks
    // first, instead of a silent cancel.
    m_name->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
        if (m_storeButton->IsEnabled())
            StoreSelected();
    });

    // The list starts on the configuration's current preset. A later store moves m_location, and a
    // failed one puts it back.
    if (const PresetView view = View()) {
        m_location = view.number->value;
        m_userFlag = view.userPreset->value;
    }
    RefreshCurrentPreset();
    // The warning stays hidden until CheckAndStore refuses a location; StorePreset hides it again.
    m_warning->Hide();
}

void PresetStoreDialog::RefreshCurrentPreset()
{
    if (!ShowCurrent(m_location))
        return;
    // The device's name, without blanks at either end, is offered as the new preset name.
    wxString name = m_deviceData->GetName();
    name.Trim(true).Trim(false);
    // ChangeValue sends no text event, so the handler that switches the button does not run and
    // its state is set here by hand.
    m_name->ChangeValue(name);
    m_storeButton->Enable(!name.empty());
    Layout();
}

void PresetStoreDialog::FillPresetList()
{
    m_list->Clear();
    const PresetView view = View();
    // Factory rows are listed as well, which keeps the row number equal to the table index.
    // Choosing one is refused in CheckAndStore.
    for (int n = 0; n < view.RowCount(); ++n)
        m_list->Append("Preset " + view.entryTitle(n));
}

void PresetStoreDialog::StoreSelected()
{
    // The connection is tested before the question, so the user does not confirm a store that
    // cannot be sent.
    if (!IsOnLine(m_node)) {
        wxMessageBox(_("Cannot store presets for a not connected device!"), _("Store preset."),
                     wxOK | wxICON_EXCLAMATION);
        return;
    }
    if (wxMessageBox(_("You are storing a preset, \n are you sure?"), _("Preset Store"),
                     wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
        return;
    // A refused location or a failed store leaves the dialog open with its warning or after its
    // message.
    if (CheckAndStore(m_list->GetSelection()))
        Close();
}

bool PresetStoreDialog::CheckAndStore(int location)
{
    const PresetView view = View();
    // User entries follow the factory ones. With 10 factory and 5 user presets, locations 10 to 14
    // pass; 9 is refused, and so is -1, the value for no selection.
    if (!view || location < *view.factoryCount || location >= view.RowCount()) {
        m_warning->Show();
        Layout();
        Refresh();
        return false;
    }
    bool done = false;
    {
        // The scope gives the normal cursor back before the error message appears.
        wxBusyCursor busy;
        done = StorePreset(location);
    }
    if (!done)
        wxMessageBox(_("Unexpected error storing the current preset, \n check the connected device status!"),
                     _("Store Warning"), wxOK | wxICON_WARNING);
    return done;
}

// Writes the new preset into the local data first, then sends it, and puts the old values back if
// the device does not take it.
bool PresetStoreDialog::StorePreset(int location)
{
    const PresetView view = View();
    const wxString text = m_name->GetValue();
    m_warning->Hide();
    bool done = true;
    if (view && !text.empty() && location >= 0 && location < view.RowCount()) {
        // A reference into the live table, so the writes below change the device data itself;
        // entry0 is a copy for the way back.
        CSinglePrst& entry = view.entries[static_cast<size_t>(location)];
        // What a failed store puts back.
        const int location0 = m_location;
        const int userFlag0 = m_userFlag;
        const int number0 = view.number->value;
        const int userPreset0 = view.userPreset->value;
        const int status0 = view.status->value;
        const int kind0 = view.kind->value;
        const CBaseName name0 = *view.name;
        const int32_t current0 = *view.currentIndex;
        const CSinglePrst entry0 = entry;

        // Both results come from the old pair, read before either value is overwritten: status 0
        // with kind 10 gives status 2 and kind 9.
        const int status = StoredPresetStatus(status0, kind0);
        const int kind = StoredPresetKind(kind0);
        m_location = location;
        m_userFlag = 1;
        view.number->value = location;
        view.userPreset->value = 1;
        view.status->value = status;
        view.name->SetName(text);
        view.kind->value = kind;
        *view.currentIndex = location;
        // The entry must carry the new name before the send, because entry.name is what is passed
        // to the node.
        entry.SetName(text);
        entry.kind = kind;
        entry.status = status;
        done = m_node->SendPresetStore(location, entry.name);
        if (!done) {
            // Each value changed above is restored from its copy. A new write before the send
            // needs a saved copy and a line here, or a failed store leaves the local data half
            // changed.
            m_location = location0;
            m_userFlag = userFlag0;
            view.number->value = number0;
            view.userPreset->value = userPreset0;
            view.status->value = status0;
            view.kind->value = kind0;
            *view.name = name0;
            *view.currentIndex = current0;
            entry = entry0;
        }
    }
    // Runs after the restore, so the caption and the selected row show whichever preset is current
    // in the end.
    RefreshCurrentPreset();
    if (m_panel)
        m_panel->RefreshPresetCaption();
    return done;
}

// --- preset file box ---

bool PresetFilePanel::Create(wxWindow* parent, CDeviceNode* node)
{
    // As in the device box, the node is bound first because RefreshSaveState reads it when the
    // controls are made.
    BindNode(node);
    return CreatePanel(parent, wxID_ANY, wxNO_BORDER);
}

void PresetFilePanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    // The title is a value from the family row, not a literal, so the translation is looked up by
    // call.
    auto* title = new wxStaticText(this, wxID_STATIC, wxGetTranslation(m_family.fileTitle));
    title->SetFont(TitleFont());
    column->Add(title, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(new wxStaticText(this, wxID_STATIC, _("Load/Save Preset from/to file.")), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    m_load = MakeButton(this, m_family, m_family.loadId, _("LOAD"));
    m_save = MakeButton(this, m_family, m_family.saveId, _("SAVE"));
    buttons->Add(m_load, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttons->Add(m_save, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_load->Bind(wxEVT_BUTTON, &PresetFilePanel::OnLoadClick, this);
    m_save->Bind(wxEVT_BUTTON, &PresetFilePanel::OnSaveClick, this);
    RefreshSaveState();
}

void PresetFilePanel::RefreshSaveState()
{
    // A demo node has SAVE off; LOAD is not touched here. The state is worked out again after each
    // load.
    if (m_save && m_node)
        m_save->Enable(m_node->GetDataState() != CDeviceNode::kDemo);
}

void PresetFilePanel::OnLoadClick(wxCommandEvent&)
{
    if (!m_node)
        return;
    // Tested before the file dialog opens, so the user does not choose a file in vain.
    if (m_node->IsCorrupted()) {
        wxMessageBox(_("Cannot load data into a corrupted device!"), _("Preset File interface"), wxOK | wxICON_ERROR);
        return;
    }
    // Both spellings are given because file patterns are matched by case on some platforms.
    wxFileDialog ask(this, _("Load preset file"), wxString(), wxString(), "*.dvp;*.DVP", wxFD_OPEN,
                     wxDefaultPosition, wxDefaultSize, "filedlg");
    if (ask.ShowModal() != wxID_OK)
        return;
    LoadPresetFile(ask.GetPath());
}

bool PresetFilePanel::LoadPresetFile(const wxString& path)
{
    MainWindow* main = GetMainWindow();
    CDeviceManager* devices = main ? main->GetDeviceManager() : nullptr;
    if (!devices || !m_node)
        return false;
    {
        wxBusyCursor busy;
        // The last argument asks for the node's own sync-down, so it is off where the setup image
        // is sent instead. A result other than 0 is a failure: nothing is sent from here,
        // announced or passed on to linked devices.
        if (devices->LoadPresetFile(path, 1, m_node, !m_family.loadSendsImage) != 0)
            return false;
        // The image is sent after the load, when the node's data already hold the file's preset.
        if (m_family.loadSendsImage)
            SendSetupImage();
        RefreshSaveState();
        // A loaded file is announced for each family, unlike a recall, which PostConfigEvent
        // filters by recallBooksData.
        PostNotify("CONFIG", "PRESET", 0);
    }
    // Linked devices get the path of the file, and only after this node has loaded it.
    if (GroupLinkOn(main))
        devices->DownloadPresetToLinked(path, m_node);
    return true;
}

void PresetFilePanel::OnSaveClick(wxCommandEvent&)
{
    MainWindow* main = GetMainWindow();
    if (CDeviceManager* devices = main ? main->GetDeviceManager() : nullptr; devices && m_deviceData)
        devices->SavePresetFile(m_node);
}

void ApplyPresetPageAccess(PresetDevicePanel* presets, PresetFilePanel* file, const COptions& options, int lockType)
{
    // Advanced mode leaves both boxes as they are, so the data state is not looked at either.
    // Otherwise lock type 1 gives RECALL only, with the file box off, and type 3 with data state 0
    // gives everything.
    if (options.m_advancedMode != 0)
        return;
    if (presets)
        presets->ApplyAccessState(options, lockType);
    // Disabling the panel blocks its children but keeps their own states, so a SAVE button turned
    // off for a demo node is still off when the panel is enabled again.
    if (file)
        file->Enable(lockType >= 3);
}

} // namespace sonvia

// --- the loudspeaker family ---

wxIMPLEMENT_DYNAMIC_CLASS(BrisaPresetDevicepanel, wxPanel);
// Registers the class for creation by name, which uses the default constructor. The base named is
// the toolkit's class, so the toolkit's run-time type information does not show the shared dialog
// class between them.
wxIMPLEMENT_DYNAMIC_CLASS(BrisaPresetRecalldialog, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(BrisaPresetStoredialog, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(BrisaPresetFilepanel, wxPanel);

BrisaPresetDevicepanel::BrisaPresetDevicepanel(wxWindow* parent, CDeviceNode* node)
    : PresetDevicePanel(sonvia::kBrisaPresets)
{
    // The base constructor takes only the family row; the window itself is created here.
    Create(parent, node);
}

wxDialog* BrisaPresetDevicepanel::MakeRecallDialog()
{
    // The panel is passed as the dialog's parent and is also the one whose caption the dialog
    // refreshes. Each family overrides this because the shared panel does not know the concrete
    // dialog class.
    return new BrisaPresetRecalldialog(this, GetNode(), _("Device Preset Recall"), wxSize(400, 300));
}

wxDialog* BrisaPresetDevicepanel::MakeStoreDialog()
{
    return new BrisaPresetStoredialog(this, GetNode(), _("Device Preset Store"), wxSize(400, 300));
}

BrisaPresetRecalldialog::BrisaPresetRecalldialog(sonvia::PresetDevicePanel* parent, CDeviceNode* node,
                                                 const wxString& title, const wxSize& size)
    : PresetRecallDialog(sonvia::kBrisaPresets)
{
    // Called from the body, when the shared base is complete, so that CreateDialog's call to
    // CreateControls reaches the recall dialog's version.
    Create(parent, node, title, size);
}

BrisaPresetStoredialog::BrisaPresetStoredialog(sonvia::PresetDevicePanel* parent, CDeviceNode* node,
                                               const wxString& title, const wxSize& size)
    : PresetStoreDialog(sonvia::kBrisaPresets)
{
    Create(parent, node, title, size);
}

BrisaPresetFilepanel::BrisaPresetFilepanel(wxWindow* parent, CDeviceNode* node)
    : PresetFilePanel(sonvia::kBrisaPresets)
{
    Create(parent, node);
}

// --- the amplifiers and the processor ---

#define SONVIA_PRESET_CLASSES_IMPL(F)                                                                                 \
    wxIMPLEMENT_DYNAMIC_CLASS(F##PresetDevicepanel, wxPanel);                                                         \
    wxIMPLEMENT_DYNAMIC_CLASS(F##PresetRecalldialog, wxDialog);                                                       \
    wxIMPLEMENT_DYNAMIC_CLASS(F##PresetStoredialog, wxDialog);                                                        \
    wxIMPLEMENT_DYNAMIC_CLASS(F##PresetFilepanel, wxPanel);                                                           \
    F##PresetDevicepanel::F##PresetDevicepanel(wxWindow* parent, CDeviceNode* node)                                   \
        : PresetDevicePanel(sonvia::PanelRows<sonvia::family::F>::presets)                                            \
    {                                                                                                                 \
        Create(parent, node);                                                                                         \
    }                                                                                                                 \
    wxDialog* F##PresetDevicepanel::MakeRecallDialog()                                                                \
    {                                                                                                                 \
        return new F##PresetRecalldialog(this, GetNode(), _("Device Preset Recall"), wxSize(400, 300));               \
    }                                                                                                                 \
    wxDialog* F##PresetDevicepanel::MakeStoreDialog()                                                                 \
    {                                                                                                                 \
        return new F##PresetStoredialog(this, GetNode(), _("Device Preset Store"), wxSize(400, 300));                 \
    }                                                                                                                 \
    F##PresetRecalldialog::F##PresetRecalldialog(sonvia::PresetDevicePanel* parent, CDeviceNode* node,                \
                                                 const wxString& title, const wxSize& size)                           \
        : PresetRecallDialog(sonvia::PanelRows<sonvia::family::F>::presets)                                           \
    {                                                                                                                 \
        Create(parent, node, title, size);                                                                            \
    }                                                                                                                 \
    F##PresetStoredialog::F##PresetStoredialog(sonvia::PresetDevicePanel* parent, CDeviceNode* node,                  \
                                               const wxString& title, const wxSize& size)                             \
        : PresetStoreDialog(sonvia::PanelRows<sonvia::family::F>::presets)                                            \
    {                                                                                                                 \
        Create(parent, node, title, size);                                                                            \
    }                                                                                                                 \
    F##PresetFilepanel::F##PresetFilepanel(wxWindow* parent, CDeviceNode* node)                                       \
        : PresetFilePanel(sonvia::PanelRows<sonvia::family::F>::presets)                                              \
    {                                                                                                                 \
        Create(parent, node);                                                                                         \
    }

// The argument is pasted into the class names and also picks the row
// PanelRows<family::F>::presets. A further family therefore needs both the declared classes and
// such a row under the same name.
SONVIA_PRESET_CLASSES_IMPL(Ruvo)
SONVIA_PRESET_CLASSES_IMPL(Lm)

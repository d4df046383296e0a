/*
 * Edits application settings on working copies held in the dialog's own fields. Create builds the
 * sheet, its buttons and three pages; CreateControls then binds the events, loads the copies from
 * the view and calls UpdateControls to show them. The event handlers change only the copies, and
 * turning advanced mode on also asks for a password. No handler here calls ApplySettings, so
 * pressing OK writes nothing by itself: the caller does that while the dialog object still exists.
 */
#include "dialogs/dlgSettingsDialog.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "appstate/COptions.h"
#include "appstate/CSettings.h"
#include "appstate/MainWindow.h"
#include "widgets/DefaultButton.h"

wxIMPLEMENT_DYNAMIC_CLASS(dlgSettingsDialog, wxPropertySheetDialog);

namespace {

wxStaticBoxSizer* Box(wxWindow* page, wxSizer* parent, const wxString& label)
{
    // The static box is a child of the page, and the controls put into this sizer take that box as
    // their parent, which is why callers use GetStaticBox() when they create them.
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, label);
    parent->Add(box, 0, wxEXPAND | wxALL, 5);
    return box;
}

} // namespace

// Leaves m_view null for two-step creation through the class information. Create still works then:
// the controls show the default values from the header, and ApplySettings returns false.
dlgSettingsDialog::dlgSettingsDialog() = default;

dlgSettingsDialog::dlgSettingsDialog(wxWindow* parent, sonvia::ViewState& view, const wxString& caption,
                                     const wxPoint& pos, const wxSize& size)
    : m_view(&view)
{
    // m_view is already set by the initializer list at this point, which matters because
    // CreateControls, reached through Create, reads the settings from it.
    Create(parent, caption, pos, size);
}

bool dlgSettingsDialog::Create(wxWindow* parent, const wxString& caption, const wxPoint& pos, const wxSize& size)
{
    // Extra styles are set before the window is created, as the context help button has to be
    // known at creation.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxPropertySheetDialog::Create(parent, kId, caption, pos, size,
                                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER))
        return false;
    // The buttons must exist before the search for wxID_OK below; if the platform supplies no such
    // button, the default button is simply not set.
    CreateButtons(wxOK | wxCANCEL);
    if (auto* ok = dynamic_cast<wxButton*>(FindWindow(wxID_OK)))
        sonvia::SetDefaultButton(*this, *ok);
    // The pages have to be filled before LayoutDialog, which sizes the sheet around their content.
    CreateControls();
    SetName("ID_DLGSETTINGSDIALOG");
    LayoutDialog();
    Centre();
    return true;
}

void dlgSettingsDialog::CreateControls()
{
    // The pages are children of the book control, not of the dialog, and AddPage is called once a
    // page's sizer is filled.
    wxBookCtrlBase* book = GetBookCtrl();

    auto* general = new wxPanel(book, ID_PGeneralPanel, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                "ID_PGeneralPanel");
    auto* g = new wxBoxSizer(wxVERTICAL);
    general->SetSizer(g);
    wxStaticBoxSizer* link = Box(general, g, _("Group Link option"));
    m_linkEnable = new wxCheckBox(link->GetStaticBox(), ID_PLinkEnable, _("Enable GROUP LINK option."),
                                  wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "ID_PLinkEnable");
    link->Add(m_linkEnable, 0, wxALL, 5);
    link->Add(new wxStaticText(link->GetStaticBox(), wxID_STATIC,
                               _("Enable the link for parameter changes on devices of the same type and the same "
                                 "group.")),
              0, wxALL, 5);
    wxStaticBoxSizer* sync = Box(general, g, _("Sync option"));
    auto* syncText = new wxStaticText(
        sync->GetStaticBox(), wxID_STATIC,
        _("With Sync-Down enabled, datas on Sonvia workspace are automatically downloaded into the remote connected "
          "devices.\nWith Read Up enabled, datas of the connected devices are automatically uploaded to the Sonvia "
          "workspace.\nNOTE: The option is editable only \"OFFLINE\"."));
    syncText->Wrap(600);
    sync->Add(syncText, 0, wxALL, 5);
    const wxString syncChoices[] = {_("&Sync Down"), _("&Read Up")};
    m_syncRadio = new wxRadioBox(sync->GetStaticBox(), ID_PMasterSyncRead, wxEmptyString, wxDefaultPosition,
                                 wxDefaultSize, 2, syncChoices, 1, wxRA_SPECIFY_COLS, wxDefaultValidator,
                                 "ID_PMasterSyncRead");
    sync->Add(m_syncRadio, 0, wxALL, 5);
    wxStaticBoxSizer* shape = Box(general, g, _("EQ Filter \"Shape\" parameter"));
    const wxString shapes[] = {_("Q (Quality factor) bandwidth"), _("Bw-oct. Fractional octave bandwidth")};
    m_eqShapeChoice = new wxChoice(shape->GetStaticBox(), ID_PEqfilterShapeEdit, wxDefaultPosition, wxSize(300, -1),
                                   2, shapes, 0, wxDefaultValidator, "ID_PEqfilterShapeEdit");
    shape->Add(m_eqShapeChoice, 0, wxALL, 5);
    const wxString hyphens(wxT('-'), 58);
    const wxString notes = _("Filter's Shape parameter for parametric filters and bandpass filters can be set as:") +
                           "\n" + _("- Q  (Quality factor).") + "\n" +
                           _("- Bw (Bandwidth) in octave fractions with steps of 1/20-octave.") + "\n" + "Note 1:" +
                           hyphens + "\n" +
                           _("For 1st-order allpass filters the shape parameter set the phase (degree) at the "
                             "reference frequency.") +
                           "\n" +
                           _("For 2nd-order allpass filters and Res. LP and HP filters the shape parameter can set "
                             "only Q (quality factor)  as in analog filters.") +
                           "\n" + "Note 2:" + hyphens + "\n" +
                           _("For shelf filters the reference frequency is referred on \"GaindB/2\" point, to obtain "
                             "a slope-variable shelving filter from 6dB/oct to 12dB/oct. with a \"pivot\" point at "
                             "the reference frequency.") +
                           "\n";
    shape->Add(new wxTextCtrl(shape->GetStaticBox(), ID_RICHTEXTCTRL1, notes, wxDefaultPosition, wxSize(500, 90),
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP, wxDefaultValidator, "ID_RICHTEXTCTRL1"),
               0, wxALL, 5);
    wxStaticBoxSizer* warn = Box(general, g, _("Warning on device connected"));
    m_warning = new wxCheckBox(warn->GetStaticBox(), ID_CheckOptionWarningOpeningSettings,
                               _("Open a warning when detecting more than one device connected."), wxDefaultPosition,
                               wxDefaultSize, 0, wxDefaultValidator, "ID_CheckOptionWarningOpeningSettings");
    warn->Add(m_warning, 0, wxALL, 5);
    book->AddPage(general, _("General"));

    auto* graphic = new wxPanel(book, ID_PGraphPanel, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                "ID_PGraphPanel");
    auto* gr = new wxBoxSizer(wxVERTICAL);
    graphic->SetSizer(gr);
    wxStaticBoxSizer* colours = Box(graphic, gr, _("Global Color Setup"));
    colours->Add(new wxStaticText(colours->GetStaticBox(), wxID_STATIC, _("Color Setup:")), 0, wxALL, 5);
    const wxString sets[] = {_("Highlight "), _("Lowlight")};
    m_colourRadio = new wxRadioBox(colours->GetStaticBox(), ID_PColorSetup, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, 2, sets, 1, wxRA_SPECIFY_COLS, wxDefaultValidator, "ID_PColorSetup");
    colours->Add(m_colourRadio, 0, wxALL, 5);
    wxStaticBoxSizer* drag = Box(graphic, gr, _("Eq. Drag Options"));
    // Builds one row with an unlabelled check box and its text beside it, and returns the box so
    // that its state can be set and its event bound later. The lambda runs only inside this
    // method, so capturing the local pointer by reference is enough.
    const auto dragRow = [&drag](int id, const char* name, const wxString& label) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        auto* box = new wxCheckBox(drag->GetStaticBox(), id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, name);
        row->Add(box, 0, wxALL, 5);
        row->Add(new wxStaticText(drag->GetStaticBox(), wxID_STATIC, label), 0, wxALL, 5);
        drag->Add(row);
        return box;
    };
    m_frequencyDragBox = dragRow(ID_PFrequencyDrag, "ID_PFrequencyDrag", _("Frequency Drag"));
    m_gainDragBox = dragRow(ID_PGainDrag, "ID_PGainDrag", _("Gain Drag"));
    book->AddPage(graphic, _("Graphic"));

    auto* advanced = new wxPanel(book, ID_PAdvancedFactoryPanel, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                 "ID_PAdvancedFactoryPanel");
    auto* a = new wxBoxSizer(wxVERTICAL);
    advanced->SetSizer(a);
    m_noAdvanced = new wxStaticText(advanced, wxID_STATIC, _("No advanced settings available!"));
    a->Add(m_noAdvanced, 0, wxALL, 5);
    wxStaticBoxSizer* factory = Box(advanced, a, _("Advanced Factory options"));
    m_advancedBox = factory->GetStaticBox();
    factory->Add(new wxStaticText(m_advancedBox, wxID_STATIC,
                                  _("SonviaQZ editing is currently enabled for the level:")),
                 0, wxALL, 5);
    // Starts empty; UpdateControls writes the mode name when the values are loaded and again after
    // each change of the advanced mode.
    m_modeText = new wxStaticText(m_advancedBox, wxID_STATIC, wxEmptyString);
    factory->Add(m_modeText, 0, wxALL, 5);
    m_advancedCheck = new wxCheckBox(advanced, ID_PAdvancedModeCheckBox, _("Enable Advanced Edit Mode"),
                                     wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                     "ID_PAdvancedModeCheckBox");
    a->Add(m_advancedCheck, 0, wxALL, 5);
    m_advancedNote = new wxStaticText(
        advanced, wxID_STATIC, _("NOTE:  To enable the advanced edit setting all devices on the workspace will be removed! "));
    a->Add(m_advancedNote, 0, wxALL, 5);
    book->AddPage(advanced, _("Advanced Settings"));

    // Flips the working value instead of reading the event, then sets the box from it so the two
    // agree. SetValue raises no check box event, so the handler does not call itself. The drag
    // boxes below flip their values in the same way and rely on UpdateControls having set the
    // boxes from them.
    m_linkEnable->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_groupLink = m_groupLink != 0 ? 0 : 1;
        m_linkEnable->SetValue(m_groupLink != 0);
    });
    // The button order is the reverse of the stored value: index 0, Sync Down, stores 1, and index
    // 1, Read Up, stores 0. UpdateControls makes the opposite conversion, so the two must change
    // together.
    m_syncRadio->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent& e) { m_syncMaster = e.GetSelection() == 0 ? 1 : 0; });
    m_eqShapeChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_eqShape = e.GetSelection(); });
    m_warning->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { m_deviceWarning = e.IsChecked() ? 1 : 0; });
    m_colourRadio->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent& e) { m_colourSet = e.GetSelection(); });
    m_frequencyDragBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_frequencyDrag = m_frequencyDrag ? 0 : 1; });
    m_gainDragBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_gainDrag = m_gainDrag ? 0 : 1; });
    m_advancedCheck->Bind(wxEVT_CHECKBOX, &dlgSettingsDialog::OnAdvancedModeCheck, this);

    // Loads the working copies once. They do not follow later changes in the view's settings, and
    // ApplySettings writes them over whatever is there by then. The access level is only read,
    // never written back.
    if (m_view != nullptr) {
        const CSettings& s = m_view->GetSettings();
        const COptions& o = m_view->GetOptions();
        m_groupLink = s.m_groupLink;
        m_syncMaster = s.m_syncMaster;
        m_eqShape = s.m_shapeDisplay;
        m_colourSet = s.m_colourSet;
        m_frequencyDrag = s.m_frequencyDrag;
        m_gainDrag = s.m_gainDrag;
        m_deviceWarning = s.m_warnMultipleDevices;
        m_advancedMode = o.m_advancedMode;
        m_accessLevel = o.m_accessLevel;
    }
    // Runs last because it needs both the loaded values and the controls of all three pages.
    UpdateControls();
}

wxString dlgSettingsDialog::ModeText(bool advanced, int level)
{
    // The flag outranks the level: (false, 3) gives "User Mode", while (true, 2) gives "Factory
    // Mode". With the flag set, a level outside 1 to 3 also falls back to "User Mode".
    if (!advanced)
        return _("User Mode");
    switch (level) {
    case 1: return _("Service Mode");
    case 2: return _("Factory Mode");
    case 3: return _("R&D full Mode");
    default: return _("User Mode");
    }
}

void dlgSettingsDialog::UpdateControls()
{
    m_linkEnable->SetValue(m_groupLink != 0);
    m_syncRadio->SetSelection(m_syncMaster != 0 ? 0 : 1);
    // The sync direction can be changed only offline. Without a view there is no connection state
    // to ask, so the control stays enabled.
    m_syncRadio->Enable(m_view == nullptr || !m_view->IsOnline());
    // Only 1 selects the second entry; any other value shows the first, which keeps the index
    // within the two choices. The colour set below follows the same rule.
    m_eqShapeChoice->SetSelection(m_eqShape == 1 ? 1 : 0);
    m_colourRadio->SetSelection(m_colourSet == 1 ? 1 : 0);
    m_frequencyDragBox->SetValue(m_frequencyDrag != 0);
    m_gainDragBox->SetValue(m_gainDrag != 0);
    // Ticked for exactly 1, unlike the other flags, which count any non-zero value as on.
    m_warning->SetValue(m_deviceWarning == 1);
    // From level 1 up the factory box, the check box and its note are shown; below that only the
    // "No advanced settings" text is. The two groups are never visible together.
    const bool levelled = m_accessLevel >= 1;
    m_noAdvanced->Show(!levelled);
    m_advancedBox->Show(levelled);
    m_modeText->Show(levelled);
    m_advancedCheck->Show(levelled);
    m_advancedNote->Show(levelled);
    // Setting the box from code sends no event, so this does not open the password prompt.
    m_advancedCheck->SetValue(m_advancedMode != 0);
    m_modeText->SetLabelText(ModeText(m_advancedMode != 0, m_accessLevel));
    if (wxWindow* page = m_advancedCheck->GetParent()) {
        // Before the dialog is first shown the page has no size of its own yet; laid out
        // smaller than its content, its boxes would ask the toolkit for negative space.
        wxSize size = page->GetSize();
        // IncTo only enlarges, each axis by itself: a page of 400 x 300 with a best size of 500 x
        // 200 becomes 500 x 300.
        size.IncTo(page->GetBestSize());
        page->SetSize(size);
        page->Layout();
    }
}

void dlgSettingsDialog::OnAdvancedModeCheck(wxCommandEvent& event)
{
    // Switching the mode off needs no password.
    if (!event.IsChecked()) {
        m_advancedMode = 0;
    } else {
        wxPasswordEntryDialog entry(this, _("Enter the password to enable the Advance Mode."),
                                    _("Password for Advance Mode."), wxEmptyString, wxOK | wxCANCEL | wxCENTRE);
        // Cancelling leaves m_advancedMode as it was; the UpdateControls call at the end then
        // removes the tick that the click had already put in the box.
        if (entry.ShowModal() == wxID_OK) {
            // Levels 1 to 3 map to password indexes 0 to 2. Without a view or with another level
            // the stored text stays empty, which PasswordMatches rejects because it is not 12
            // characters long, so the mode cannot be enabled.
            const wxString stored = m_view != nullptr && m_accessLevel >= 1 && m_accessLevel <= 3
                                        ? m_view->GetOptions().GetPassword(m_accessLevel - 1)
                                        : wxString();
            if (PasswordMatches(entry.GetValue(), stored)) {
                m_advancedMode = 1;
            } else {
                m_advancedMode = 0;
                wxMessageBox(_("Password Incorrect !"), _("Password Control"), wxOK | wxICON_ERROR, this);
            }
        }
    }
    // Runs after every outcome, so the tick and the mode text show the working value and not the
    // raw click.
    UpdateControls();
}

bool dlgSettingsDialog::PasswordMatches(const wxString& typed, const wxString& stored)
{
    // Passwords are stored blank-padded to their 12 characters.
    constexpr size_t kLength = 12;
    // The upper limit also protects the padding below: the lengths are unsigned, so kLength minus
    // a longer text would wrap round to a huge count.
    if (typed.empty() || typed.length() > kLength || stored.length() != kLength)
        return false;
    // Pad appends blanks on the right: 5 typed characters get 7 blanks. The comparison that
    // follows is case-sensitive.
    wxString padded = typed;
    padded.Pad(kLength - typed.length());
    return padded == stored;
}

bool dlgSettingsDialog::ApplySettings()
{
    if (m_view == nullptr)
        return false;
    CSettings& s = m_view->GetSettings();
    COptions& o = m_view->GetOptions();
    s.m_groupLink = m_groupLink;
    s.m_syncMaster = m_syncMaster;
    s.m_shapeDisplay = m_eqShape;
    // The old colour set is kept before it is overwritten, since the return value compares it with
    // the new one; the advanced mode is handled likewise below.
    const int oldColourSet = s.m_colourSet;
    s.m_colourSet = m_colourSet;
    s.ApplyColourSet(m_colourSet);
    s.m_frequencyDrag = m_frequencyDrag;
    s.m_gainDrag = m_gainDrag;
    s.m_warnMultipleDevices = m_deviceWarning;
    const uint8_t oldAdvanced = o.m_advancedMode;
    o.m_advancedMode = m_advancedMode;
    // Tells the caller about these two changes only. A new group link or drag value is written as
    // well but still returns false, so false does not mean that nothing was stored.
    return oldAdvanced != m_advancedMode || oldColourSet != m_colourSet;
}

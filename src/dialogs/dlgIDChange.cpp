/*
 * Asks for a new ID for one node and sends it to the device. The Apply button calls Apply
 * directly, while Enter goes through OnIdEnter, which validates first and then calls Apply as
 * well. Apply ends the dialog only when ApplyIdChange reports that the change was sent, so after a
 * refusal the user can type again. The text field is the only store for the new ID: each check
 * reads it afresh through ReadId.
 */
#include "dialogs/dlgIDChange.h"

#include <cstdlib>

#include <wx/anybutton.h>
#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "appstate/MainWindow.h"
#include "devices/NetworkServices.h"
#include "devices/NodeServices.h"
#include "devices/ShellServices.h"
#include "net/CDeviceNode.h"
#include "widgets/DefaultButton.h"

wxIMPLEMENT_DYNAMIC_CLASS(dlgIDChange, wxDialog);

dlgIDChange::dlgIDChange() = default;

// The node is held by plain pointer and not owned, so it must stay alive as long as the dialog is
// in use.
dlgIDChange::dlgIDChange(CDeviceNode* node, wxWindow* parent, const wxString& caption) : m_node(node)
{
    Create(parent, caption);
}

bool dlgIDChange::Create(wxWindow* parent, const wxString& caption)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, kId, caption, wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "ID_DLGIDCHANGE"))
        return false;
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void dlgIDChange::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* help = new wxHtmlWindow(this, 10175, wxDefaultPosition, wxSize(450, 180),
                                  wxHW_SCROLLBAR_AUTO | wxBORDER_THEME, "ID_HTMLWINDOW1");
    help->SetPage("<FONT SIZE=4><B>Remote ID Change</B></FONT><BR>\n\n"
                  "<FONT SIZE=3><B>With this tool you can change the ID of a connected device.</B></FONT><BR>\n"
                  "If you want to keep the unit's current parameters, we suggest to save the current preset before "
                  "changing ID.<BR>\n"
                  "Press \"Apply New ID\" button to send the new ID to the remote device. <BR>\n"
                  "After sending new ID, this panel will be closed, the remote device will be automatically "
                  "disconnected and then reconnected with the new ID.  <BR>\n"
                  "NOTE:<BR>\n"
                  "With this tool you cannot change the ID of a virtual device (not connected device). To change the "
                  "ID of a virtual device go offline and open device's setup parameter interface.");
    top->Add(help, 0, wxEXPAND | wxALL, 5);

    auto* info = new wxStaticBoxSizer(wxVERTICAL, this, _("Device info"));
    auto* grid = new wxFlexGridSizer(2, 5, 10);
    // The values are read from the node once, here, and are not refreshed while the dialog is
    // open.
    const auto row = [&info, &grid](const wxString& label, const wxString& value) {
        grid->Add(new wxStaticText(info->GetStaticBox(), wxID_STATIC, label), 0, wxALIGN_RIGHT);
        grid->Add(new wxStaticText(info->GetStaticBox(), wxID_STATIC, value));
    };
    row(_("Device Type:"), m_node != nullptr ? m_node->GetTypeName() : wxString());
    row(_("Device ID:"), m_node != nullptr ? wxString::Format("%d", m_node->GetNickname()) : wxString());
    row(_("Device Name:"), m_node != nullptr ? m_node->GetDeviceName() : wxString());
    info->Add(grid, 0, wxALL, 5);
    top->Add(info, 0, wxEXPAND | wxALL, 5);

    auto* id = new wxStaticBoxSizer(wxHORIZONTAL, this, _("New ID"));
    auto* prompt = new wxStaticText(id->GetStaticBox(), wxID_STATIC, _("Insert new device ID:  "));
    prompt->SetFont(wxFontInfo(10).FaceName("Tahoma"));
    id->Add(prompt, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_idEdit = new wxTextCtrl(id->GetStaticBox(), kIdEdit, wxEmptyString, wxDefaultPosition, wxSize(100, -1),
                              wxTE_PROCESS_ENTER | wxBORDER_SUNKEN, wxDefaultValidator, "ID_PDeviceIdEdit");
    // Three characters are enough for the highest ID accepted, 253.
    m_idEdit->SetMaxLength(3);
    id->Add(m_idEdit, 0, wxALL, 5);
    top->Add(id, 0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    auto* apply = new wxButton(this, wxID_APPLY, _("&Apply New ID"));
    buttons->AddButton(apply);
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    sonvia::SetDefaultButton(*this, *apply);

    // Enter typed anywhere in the dialog but on a button counts as Enter in the field (the
    // dialog opens with the focus on its help text): it says what is wrong with the ID typed
    // and applies a usable one, as the default button does. Bound after the default
    // button's handler, so it sees the key first.
    Bind(wxEVT_CHAR_HOOK, &dlgIDChange::OnCharHook, this);
    m_idEdit->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnIdEnter(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Apply(); }, wxID_APPLY);
}

void dlgIDChange::OnIdEnter()
{
    // ApplyIdChange validates again, which shows nothing further for an ID that has just passed.
    if (ValidateNewId())
        Apply();
}

void dlgIDChange::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    wxWindow* focus = FindFocus();
    // A focused button keeps Enter for itself, so Enter on Cancel cancels instead of applying the
    // ID.
    const bool onButton = dynamic_cast<wxAnyButton*>(focus) != nullptr;
    // Key hooks can also arrive from a window with another top-level parent; those keys are passed
    // on. With no focus at all, Enter still counts as meant for the field.
    const bool elsewhere = focus != nullptr && wxGetTopLevelParent(focus) != this;
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers() || onButton || elsewhere) {
        event.Skip();
        return;
    }
    // The event is not skipped here, so the key goes no further and the field does not report the
    // same Enter a second time.
    OnIdEnter();
}

void dlgIDChange::Apply()
{
    if (!ApplyIdChange())
        return;
    // EndModal is valid only for a dialog shown modally; otherwise the return code alone records
    // the result.
    if (IsModal())
        EndModal(wxID_APPLY);
    else
        SetReturnCode(wxID_APPLY);
}

// " 12" gives 12, "7a" gives 7 and "abc" gives 0, which ValidateNewId refuses. The field's length
// limit keeps the number small enough for the cast to int.
int dlgIDChange::ReadId() const
{
    // The leading decimal number; text that does not begin with one reads as 0.
    const wxString text = m_idEdit->GetValue().Strip(wxString::both);
    return static_cast<int>(std::strtol(text.utf8_str(), nullptr, 10));
}

// The field is cleared only after the box is closed, so the refused text stays visible behind it.
// Reading the ID after this call gives 0.
void dlgIDChange::Refuse(const wxString& text)
{
    wxMessageBox(text, _("ID Change"), wxOK | wxICON_ERROR, this);
    m_idEdit->Clear();
}

// Returns true only for an ID from 1 to 253 that no node in the network has. An empty field or a
// missing node is refused silently, the other cases with a message that also clears the field.
bool dlgIDChange::ValidateNewId()
{
    if (m_node == nullptr || m_idEdit->GetValue().empty())
        return false;
    const int id = ReadId();
    // Tested before the search below, which could find this very node and report its own ID as
    // assigned to another.
    if (id == m_node->GetNickname()) {
        Refuse(_("New ID value has the same value of actual ID! No changes will be made."));
        return false;
    }
    if (m_node->GetShell().GetNetwork().FindNode(id) != nullptr) {
        Refuse(_("ID already assigned. Use a different ID number!"));
        return false;
    }
    if (id < 1 || id > 253) {
        Refuse(_("Invalid ID number!"));
        return false;
    }
    return true;
}

bool dlgIDChange::ApplyIdChange()
{
    // The node's present ID is turned away here without a message, before ValidateNewId could show
    // one; Enter has already reported it through OnIdEnter.
    if (m_node == nullptr || ReadId() == m_node->GetNickname() || !ValidateNewId())
        return false;
    wxBeginBusyCursor();
    if (!m_node->SendNicknameChange(ReadId())) {
        // Nothing went out: the device keeps its ID and stays on the workspace.
        wxEndBusyCursor();
        wxMessageBox(_("Selected device is not connected!\n Verify the connection first."), _("ID Change"),
                     wxOK | wxICON_ERROR, this);
        return false;
    }
    sonvia::AppLogMessage(_("Manual ID Change to new ID:") + m_idEdit->GetValue().Strip(wxString::both),
                          static_cast<uint8_t>(m_node->GetNickname()), 0);
    return true;
}

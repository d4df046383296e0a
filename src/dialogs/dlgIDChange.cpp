#include "dialogs/dlgIDChange.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/state/MainWindow.h"
#include "net/CDeviceNode.h"

wxIMPLEMENT_DYNAMIC_CLASS(dlgIDChange, wxDialog);

dlgIDChange::dlgIDChange() = default;

dlgIDChange::dlgIDChange(CDeviceNode* node, wxWindow* parent, const wxString& caption) : m_node(node)
{
    Create(parent, caption);
}

bool dlgIDChange::Create(wxWindow* parent, const wxString& caption)
{
    if (!wxDialog::Create(parent, kId, caption, wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "ID_DLGIDCHANGE"))
        return false;
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    const int current = m_node != nullptr ? m_node->GetNickname() : 1;
    const wxString device = m_node != nullptr ? m_node->GetTypeName() : wxString();
    top->Add(new wxStaticText(this, wxID_STATIC, _("Device: ") + device + wxString::Format("  ID: %d", current)), 0,
             wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_STATIC, _("New ID:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_newId = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 253,
                             current >= 1 && current <= 253 ? current : 1);
    row->Add(m_newId, 0, wxALL, 5);
    top->Add(row);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_APPLY, _("&Apply New ID")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    Bind(wxEVT_BUTTON, &dlgIDChange::OnApply, this, wxID_APPLY);
    GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void dlgIDChange::OnApply(wxCommandEvent&)
{
    const int id = m_newId->GetValue();
    if (m_node == nullptr || id < 1 || id > 253)
        return;
    m_node->SendNicknameChange(id);
    sonvia::AppLogMessage(_("Manual ID Change to new ID:") + wxString::Format("%d", id),
                          static_cast<uint8_t>(m_node->GetNickname()), 0);
    wxBeginBusyCursor();
    EndModal(wxID_APPLY);
}

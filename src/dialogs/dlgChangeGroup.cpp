#include "dialogs/dlgChangeGroup.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(dlgChangeGroup, wxDialog);

wxBEGIN_EVENT_TABLE(dlgChangeGroup, wxDialog)
    EVT_CHOICE(dlgChangeGroup::kChoiceId, dlgChangeGroup::OnSelection)
wxEND_EVENT_TABLE()

dlgChangeGroup::dlgChangeGroup() = default;

dlgChangeGroup::dlgChangeGroup(wxWindow* parent, const wxString& caption)
{
    Create(parent, caption);
}

bool dlgChangeGroup::Create(wxWindow* parent, const wxString& caption)
{
    if (!wxDialog::Create(parent, kId, caption, wxDefaultPosition, wxDefaultSize,
                          wxDEFAULT_DIALOG_STYLE, "ID_DLGCHANGEGROUP"))
        return false;
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void dlgChangeGroup::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Select the group of the device:")), 0, wxALL, 8);

    wxArrayString entries;
    entries.Add(_("Not Assigned"));
    for (int n = 1; n < kEntries; ++n)
        entries.Add(_("Group") + wxString::Format(" %d", n) + ": ");
    m_choice = new wxChoice(this, kChoiceId, wxDefaultPosition, wxDefaultSize, entries, 0, wxDefaultValidator,
                            "ID_PSelectionChoice");
    m_choice->SetSelection(0);
    top->Add(m_choice, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    if (wxSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL))
        top->Add(buttons, 0, wxEXPAND | wxALL, 8);
}

void dlgChangeGroup::SetGroup(int group)
{
    m_group = group >= 0 && group < kEntries ? group : 0;
    if (m_choice)
        m_choice->SetSelection(m_group);
}

void dlgChangeGroup::OnSelection(wxCommandEvent& event)
{
    const int index = event.GetSelection();
    m_group = index >= 0 && index < kEntries ? index : 0;
}

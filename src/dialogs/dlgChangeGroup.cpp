/*
 * Lets the user pick a group from a drop-down list whose entry number is the group number. m_group
 * holds the choice: SetGroup and OnSelection both write it, limited to the valid entries, and the
 * list is made to match. It therefore stays readable after the dialog has ended, and it may be set
 * before Create has made the list.
 */
#include "dialogs/dlgChangeGroup.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>

#include "widgets/DefaultButton.h"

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
                          wxCAPTION | wxSTAY_ON_TOP, "ID_DLGCHANGEGROUP"))
        return false;
    CreateControls();
    // Fits the window to its contents, so it has to follow CreateControls.
    GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void dlgChangeGroup::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_choice = new wxChoice(this, kChoiceId, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator,
                            "ID_PSelectionChoice");
    FillGroups();
    top->Add(m_choice, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, _("&OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "wxID_OK");
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "wxID_CANCEL"));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    sonvia::SetDefaultButton(*this, *ok);
}

void dlgChangeGroup::FillGroups()
{
    m_choice->Clear();
    m_choice->Append(_("Not Assigned"));
    // Starts at 1 because entry 0 is already taken, so that position 5 is "Group 5: " and no
    // conversion is needed.
    for (int n = 1; n < kEntries; ++n)
        m_choice->Append(_("Group") + wxString::Format(" %d", n) + ": ");
    // Clearing the list dropped its selection; this also shows a group that was set before the
    // list existed.
    m_choice->SetSelection(m_group);
}

void dlgChangeGroup::SetGroup(int group)
{
    // SetSelection sends no choice event, so OnSelection does not run and m_group has to be set
    // here.
    m_group = group >= 0 && group < kEntries ? group : 0;
    if (m_choice)
        m_choice->SetSelection(m_group);
}

void dlgChangeGroup::OnSelection(wxCommandEvent& event)
{
    const int index = event.GetSelection();
    // A selection of -1, meaning none, becomes 0, "Not Assigned".
    m_group = index >= 0 && index < kEntries ? index : 0;
}

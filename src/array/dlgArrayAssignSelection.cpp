/*
 * Offers the array names in a drop-down list with OK and Cancel and keeps the chosen name for the
 * caller to read. Create builds the controls, and both its preselection and the user's picks go
 * through SelectArray, so the stored name and the shown entry change together.
 */
#include "array/dlgArrayAssignSelection.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>

#include "widgets/DefaultButton.h"

wxIMPLEMENT_DYNAMIC_CLASS(dlgArrayAssignSelection, wxDialog);

dlgArrayAssignSelection::dlgArrayAssignSelection(wxWindow* parent, const wxString& caption, const wxArrayString& arrays)
{
    Create(parent, caption, arrays);
}

bool dlgArrayAssignSelection::Create(wxWindow* parent, const wxString& caption, const wxArrayString& arrays)
{
    if (!wxDialog::Create(parent, kId, caption, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSTAY_ON_TOP,
                          "ID_DLGARRAYASSIGNSELECTION"))
        return false;
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_choice = new wxChoice(this, kChoiceId, wxDefaultPosition, wxDefaultSize, arrays, 0, wxDefaultValidator,
                            "ID_PSelectionChoice");
    top->Add(m_choice, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, _("&OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "wxID_OK");
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "wxID_CANCEL"));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    sonvia::SetDefaultButton(*this, *ok);
    SetSizerAndFit(top);
    Centre();
    m_choice->Bind(wxEVT_CHOICE, &dlgArrayAssignSelection::OnChoice, this);
    // The stored name of a new dialog is empty, so this picks the first entry, and OK without a
    // choice returns that one.
    SelectArray(m_selected);
    return true;
}

void dlgArrayAssignSelection::SelectArray(const wxString& name)
{
    // Before Create, or with no arrays to offer, the stored name stays as it was.
    if (m_choice == nullptr || m_choice->IsEmpty())
        return;
    unsigned index = 0;
    if (!name.empty())
        for (unsigned i = 0; i < m_choice->GetCount(); ++i)
            if (m_choice->GetString(i).IsSameAs(name, false)) {
                index = i;
                break;
            }
    // Stores the list's own spelling: asking for "left" when the list holds "Left" gives "Left".
    // SetSelection sends no choice event, so this does not run again through OnChoice.
    m_selected = m_choice->GetString(index);
    m_choice->SetSelection(static_cast<int>(index));
}

void dlgArrayAssignSelection::OnChoice(wxCommandEvent& event)
{
    SelectArray(event.GetString());
}

#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxChoice;

// Chooses, by name, the array that the selected loudspeakers go into. The caller gives
// the names of the workspace's arrays in diagram order.
class dlgArrayAssignSelection : public wxDialog {
public:
    static constexpr int kId = 10158;
    static constexpr int kChoiceId = 10159;

    dlgArrayAssignSelection() = default;
    dlgArrayAssignSelection(wxWindow* parent, const wxString& caption, const wxArrayString& arrays);
    bool Create(wxWindow* parent, const wxString& caption, const wxArrayString& arrays);

    // The first entry of that name, letter case ignored; the first entry for an empty name
    // or one not found.
    void SelectArray(const wxString& name);
    wxString GetSelectedArray() const { return m_selected; }
    wxChoice* GetChoice() const { return m_choice; }

private:
    void OnChoice(wxCommandEvent& event);

    wxChoice* m_choice = nullptr;
    wxString m_selected;

    wxDECLARE_DYNAMIC_CLASS(dlgArrayAssignSelection);
};

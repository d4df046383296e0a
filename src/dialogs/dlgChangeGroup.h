#pragma once

#include <wx/dialog.h>

class wxChoice;

// Picks the group of a device: entry 0 "Not Assigned", entries 1 to 32 the groups. The
// caller sets the group and the selection, shows it modally and, after wxID_OK, reads the
// group (0 = none).
class dlgChangeGroup : public wxDialog {
public:
    static constexpr int kId = 10162;
    static constexpr int kChoiceId = 10163;
    static constexpr int kEntries = 33;

    dlgChangeGroup();
    dlgChangeGroup(wxWindow* parent, const wxString& caption);
    bool Create(wxWindow* parent, const wxString& caption);

    // The selection follows; a group outside 0 to 32 selects "Not Assigned".
    void SetGroup(int group);
    int GetGroup() const { return m_group; }
    wxChoice* GetChoice() const { return m_choice; }

private:
    void CreateControls();
    void FillGroups();
    void OnSelection(wxCommandEvent& event);

    int m_group = 0;
    wxChoice* m_choice = nullptr;

    wxDECLARE_DYNAMIC_CLASS(dlgChangeGroup);
    wxDECLARE_EVENT_TABLE();
};

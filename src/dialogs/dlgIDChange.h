#pragma once

#include <wx/dialog.h>

class CDeviceNode;
class wxSpinCtrl;

// Sends a new ID to one connected device: "&Apply New ID" sends it, logs it, sets the busy
// cursor and ends the dialog with wxID_APPLY; the caller ends the busy cursor.
class dlgIDChange : public wxDialog {
public:
    static constexpr int kId = 10046;

    dlgIDChange();
    dlgIDChange(CDeviceNode* node, wxWindow* parent, const wxString& caption);
    bool Create(wxWindow* parent, const wxString& caption);

    wxSpinCtrl* GetNewId() const { return m_newId; }

private:
    void OnApply(wxCommandEvent& event);

    CDeviceNode* m_node = nullptr;
    wxSpinCtrl* m_newId = nullptr;

    wxDECLARE_DYNAMIC_CLASS(dlgIDChange);
};

#pragma once

#include <wx/dialog.h>

class CDeviceNode;
class wxKeyEvent;
class wxTextCtrl;

// Gives one connected device a new ID: "&Apply New ID" checks it, sends it, logs it, starts
// the busy cursor and ends the dialog with wxID_APPLY; the caller ends the busy cursor.
class dlgIDChange : public wxDialog {
public:
    static constexpr int kId = 10005;
    static constexpr int kIdEdit = 20003;

    dlgIDChange();
    dlgIDChange(CDeviceNode* node, wxWindow* parent, const wxString& caption);
    bool Create(wxWindow* parent, const wxString& caption);

    // True when the field holds a usable new ID; otherwise says why and clears the field.
    bool ValidateNewId();
    // True when the new ID was sent; a node the network cannot reach gets a box instead.
    bool ApplyIdChange();
    wxTextCtrl* GetIdEdit() const { return m_idEdit; }

private:
    void CreateControls();
    // Enter in the field: an unusable ID is said and cleared, a usable one applied.
    void OnIdEnter();
    void OnCharHook(wxKeyEvent& event);
    // The change applied ends the dialog with wxID_APPLY.
    void Apply();
    int ReadId() const;
    void Refuse(const wxString& text);

    CDeviceNode* m_node = nullptr;
    wxTextCtrl* m_idEdit = nullptr;

    wxDECLARE_DYNAMIC_CLASS(dlgIDChange);
};

#pragma once

#include <wx/dialog.h>

class wxCheckBox;

// The two modeless network warnings, found again by their window ids. Their close boxes
// only hide them.

// The scan found an ID conflict (id 10067); "OFFLINE" takes the program off line and
// destroys the window.
class CommErrorWarning : public wxDialog {
public:
    static constexpr int kId = 10067;
    static constexpr int ID_RemoveDeviceConflict = 10151;
    CommErrorWarning(wxWindow* parent, const wxString& caption, const wxPoint& pos, const wxSize& size);

private:
    void OnOffline(wxCommandEvent& event);
};

// More than one device is connected (id 10153): units of one type should share their
// settings. Its check box is the settings' option to show this warning.
class LineArrayWarning : public wxDialog {
public:
    static constexpr int kId = 10153;
    static constexpr int ID_CheckWarningOpeningSettings = 10161;
    LineArrayWarning(wxWindow* parent, const wxString& caption, const wxPoint& pos, const wxSize& size);
    // Shown only while the option is on, so the box shows it set.
    bool Show(bool show = true) override;

private:
    wxCheckBox* m_again = nullptr;
};

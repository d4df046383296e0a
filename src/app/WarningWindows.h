#pragma once

#include <wx/dialog.h>
#include <wx/weakref.h>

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

// Gives the keyboard focus back, once a modal box has ended, to the window that had it
// before the box opened: the window manager gives it to the box's parent, and a warning
// that was open would no longer take Enter.
class FocusReturn {
public:
    FocusReturn();
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    wxWeakRef<wxWindow> m_focus;
};

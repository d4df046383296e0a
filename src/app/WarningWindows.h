#pragma once

#include <vector>

#include <wx/dialog.h>
#include <wx/weakref.h>

class wxCheckBox;

// The two modeless network warnings, found again by their window ids. Their close boxes
// only hide them.

// What the warnings share: one that is shown while another is open goes where it hides
// none of the other's title bar and buttons, and none of its own is hidden.
class ModelessWarning : public wxDialog {
public:
    // Shows the warning centred on its parent, or beside the other warnings that are shown
    // where the centre would cover one of them.
    void ShowPlaced();

protected:
    using wxDialog::wxDialog;
};

namespace sonvia {

// Where a window that would stand at `wanted` goes so that it overlaps none of `shown`:
// `wanted` itself when it overlaps none; else the place beside one of them (right, left,
// below or above, a few pixels apart) that is nearest to it, lies inside `area` and
// overlaps none; else cascaded below and to the right of the last of them, inside `area`
// as far as it fits.
wxRect PlaceBeside(const wxRect& wanted, const std::vector<wxRect>& shown, const wxRect& area);

} // namespace sonvia

// The scan found an ID conflict (id 10067); "OFFLINE" takes the program off line and
// destroys the window.
class CommErrorWarning : public ModelessWarning {
public:
    static constexpr int kId = 10067;
    static constexpr int ID_RemoveDeviceConflict = 10151;
    CommErrorWarning(wxWindow* parent, const wxString& caption, const wxPoint& pos, const wxSize& size);

private:
    void OnOffline(wxCommandEvent& event);
};

// More than one device is connected (id 10153): units of one type should share their
// settings. Its check box is the settings' option to show this warning.
class LineArrayWarning : public ModelessWarning {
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

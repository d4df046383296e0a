#pragma once

#include <wx/frame.h>

// Stand-ins for the two modeless network warnings, found again by their window ids.

// The scan found nickname or type conflicts (id 10067); its button takes the program off line.
class CommErrorWarning : public wxFrame {
public:
    static constexpr int kId = 10067;
    CommErrorWarning(wxWindow* parent, const wxString& caption, const wxPoint& pos, const wxSize& size);
};

// More than one device is connected (id 10153): units of one type should share their
// settings. Its check box stops the warning for the rest of the run.
class LineArrayWarning : public wxFrame {
public:
    static constexpr int kId = 10153;
    LineArrayWarning(wxWindow* parent, const wxString& caption, const wxPoint& pos, const wxSize& size);
};

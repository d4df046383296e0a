#pragma once

#include <wx/arrstr.h>
#include <wx/control.h>

#include "widgets/DrawnAttributes.h"

// A read-only drop-down list drawn by itself: the chosen entry's text beside a drop button.
// A click, Space, Enter, F4 or Alt+Down opens the entries as a menu; Up, Down, Home and
// End choose the previous, next, first or last entry. A choice the user makes sends
// wxEVT_COMBOBOX with the entry's index and text; SetSelection sends nothing. It costs a
// fraction of a toolkit list to create, for pages that show many of them.
class zwxDropList : public DrawnAttributes<wxControl> {
public:
    zwxDropList() = default;
    zwxDropList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                const wxArrayString& choices, long style = 0);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                const wxArrayString& choices, long style = 0);

    void Set(const wxArrayString& choices);
    const wxArrayString& GetStrings() const { return m_choices; }
    unsigned int GetCount() const { return static_cast<unsigned int>(m_choices.size()); }
    wxString GetString(unsigned int entry) const;
    // The chosen entry, or wxNOT_FOUND.
    int GetSelection() const { return m_selection; }
    // An entry outside the list chooses none.
    void SetSelection(int entry);
    // The chosen entry's text; empty when none is chosen.
    wxString GetValue() const;


    // Opens the entries under the list; true when the user chose one.
    bool Drop();
    // Draws the control as its paint handler does, on any DC.
    void Draw(wxDC& dc);

protected:
    wxSize DoGetBestSize() const override;
    wxSize DoGetSizeFromTextSize(int xlen, int ylen = -1) const override;

private:
    int ButtonWidth() const;
    // The user's choice: shown and sent when it changes what is chosen.
    void Choose(int entry);
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);

    wxArrayString m_choices;
    int m_selection = wxNOT_FOUND;

    wxDECLARE_DYNAMIC_CLASS(zwxDropList);
};

#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxListBox;

// The interfaces that a VSCP daemon reports, one row each; the caller fills the list and
// reads the selected row afterwards.
class dlgSelectDaemonInterface : public wxDialog {
public:
    static constexpr int kId = 10137;
    static constexpr int ID_SelectCtrlListInterfaces = 10138;

    dlgSelectDaemonInterface(wxWindow* parent, const wxString& caption);

    wxListBox* GetList() const { return m_list; }
    // One row per daemon interface line, in their order.
    void AddLines(const wxArrayString& lines);

    // "third  Type = second - fourth" of a line split at ",".
    static wxString RowText(const wxString& line);
    // The fourth field cut before its first blank, without trailing white space.
    static wxString InterfaceName(const wxString& line);

private:
    wxListBox* m_list = nullptr;
};

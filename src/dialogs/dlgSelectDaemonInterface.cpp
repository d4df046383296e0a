/*
 * Builds a modal-style list dialog and turns comma-separated interface lines into its rows.
 * AddLines formats a line through RowText and appends it to the list box, while InterfaceName
 * takes the name out of the same kind of line. Both static helpers read their fields through
 * Field, so a short line gives empty parts instead of an index error.
 */
#include "dialogs/dlgSelectDaemonInterface.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

#include "widgets/DefaultButton.h"

namespace {

// Field i (from 0) of a line split at ","; empty when the line has fewer.
wxString Field(const wxString& line, size_t i)
{
    // The '\0' switches off the escape character, so a backslash stays in its field as plain text.
    // "a,b" gives two fields, and asking for index 3 returns an empty string.
    const wxArrayString fields = wxSplit(line, ',', '\0');
    return i < fields.size() ? fields[i] : wxString();
}

} // namespace

dlgSelectDaemonInterface::dlgSelectDaemonInterface(wxWindow* parent, const wxString& caption)
    : wxDialog(parent, kId, caption, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "ID_DIALOG_SELECT_DAEMON_INTERFACE")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Select daemon interface"), wxDefaultPosition, wxDefaultSize, 0,
                              "wxID_STATIC"),
             0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_list = new wxListBox(this, ID_SelectCtrlListInterfaces, wxDefaultPosition, wxSize(600, 200), 0, nullptr,
                           wxLB_SINGLE, wxDefaultValidator, "ID_SelectCtrlListInterfaces");
    m_list->SetToolTip(_("Select type of session windw to open"));
    top->Add(m_list, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, _("&OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "wxID_OK");
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "wxID_CANCEL"),
                 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    sonvia::SetDefaultButton(*this, *ok);
    SetSizerAndFit(top);
    Centre();
}

void dlgSelectDaemonInterface::AddLines(const wxArrayString& lines)
{
    // The list box does not sort, so when it starts empty, row n belongs to lines[n].
    for (const wxString& line : lines)
        m_list->Append(RowText(line));
}

wxString dlgSelectDaemonInterface::RowText(const wxString& line)
{
    return Field(line, 2) + "  Type = " + Field(line, 1) + " - " + Field(line, 3);
}

wxString dlgSelectDaemonInterface::InterfaceName(const wxString& line)
{
    // BeforeFirst returns the whole field when it holds no blank: "eth0 up" and "eth0" both give
    // "eth0".
    wxString name = Field(line, 3).BeforeFirst(' ');
    return name.Trim(true);
}

/*
 * Builds the About box from an HTML page, a hyperlink and a close button. Both ways of
 * construction lead to Create, which makes the HTML window first and then has SetAboutText load
 * the page composed by AboutPage. The child windows belong to the dialog, which destroys them with
 * itself.
 */
#include "dialogs/dlgAboutDialog.h"

#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>

#include "devices/DataFileVersion.h"
#include "widgets/DefaultButton.h"

#ifndef SONVIA_WEBSITE
// Used only when the build does not define the address itself.
#define SONVIA_WEBSITE "https://example.org/sonviaqz"
#endif

wxIMPLEMENT_DYNAMIC_CLASS(dlgAboutDialog, wxDialog);

dlgAboutDialog::dlgAboutDialog() = default;

dlgAboutDialog::dlgAboutDialog(wxWindow* parent, const wxString& caption, const wxPoint& pos, const wxSize& size)
{
    Create(parent, caption, pos, size);
}

bool dlgAboutDialog::Create(wxWindow* parent, const wxString& caption, const wxPoint& pos, const wxSize& size)
{
    if (!wxDialog::Create(parent, kId, caption, pos, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER,
                          "ID_DLGABOUTDIALOG"))
        return false;
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_page = new wxHtmlWindow(this, 10069, wxDefaultPosition, wxSize(300, 300), wxHW_SCROLLBAR_AUTO | wxBORDER_SIMPLE,
                              "ID_PAboutMessagePage");
    // Proportion 1 gives the page all extra height when the dialog is resized; the link and the
    // button keep theirs.
    top->Add(m_page, 1, wxEXPAND | wxALL, 5);
    // The address is a build setting; the label is the address without its scheme.
    const wxString address = SONVIA_WEBSITE;
    wxString label = address.AfterFirst(':');
    // AfterFirst gives an empty string when the address has no colon, and the rest may also lack
    // the two slashes. In both cases the label falls back to the whole address.
    label = label.StartsWith("//") ? label.Mid(2) : address;
    auto* link = new wxHyperlinkCtrl(this, 10152, label, address, wxDefaultPosition, wxDefaultSize,
                                     wxHL_DEFAULT_STYLE, "ID_HYPERLINKCTRL");
    link->SetFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Underlined().FaceName("Tahoma"));
    top->Add(link, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // With wxID_CANCEL, wxDialog's own handling closes the box for this button and for Escape, so
    // no handler is needed.
    auto* close = new wxButton(this, wxID_CANCEL, _("&Close"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "wxID_CANCEL");
    sonvia::SetDefaultButton(*this, *close);
    top->Add(close, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetAboutText();
    Centre();
    return true;
}

// Static, so the page text can be had without creating a window.
wxString dlgAboutDialog::AboutPage()
{
    return "<html><body bgcolor=\"#ffffff\" text=\"#000000\" link=\"#0000FF\" vlink=\"#000000\" "
           "alink=\"#000000\"><font face=\"Arial, Lucida, Helvetica\" size=4>"
           "<p align=\"center\"><b>SONVIA QZ<br>Release " +
           sonvia::GetReleaseText() +
           "</b></p><p align=\"center\"><i>" + _("SonviaQZ developers") + "</i><br><br><br></p>"
           "<p align=\"justify\">" +
           _("For updates and news, please, visit the Sonvia's website or follow the indicated link. ") +
           "<br><br></p></font></body></html>";
}

void dlgAboutDialog::SetAboutText()
{
    // Before Create has run there is no HTML window, and the call does nothing.
    if (m_page != nullptr)
        m_page->SetPage(AboutPage());
}

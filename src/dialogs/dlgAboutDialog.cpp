#include "dialogs/dlgAboutDialog.h"

#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "devices/DataFileVersion.h"

wxIMPLEMENT_DYNAMIC_CLASS(dlgAboutDialog, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(dlgHelpLauncher, wxDialog);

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
    top->Add(m_page, 1, wxEXPAND | wxALL, 5);
    auto* link = new wxHyperlinkCtrl(this, 10152, _("www.sonvia.com"), "http://www.sonvia.com", wxDefaultPosition,
                                     wxDefaultSize, wxHL_DEFAULT_STYLE, "ID_HYPERLINKCTRL");
    link->SetFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Underlined().FaceName("Tahoma"));
    top->Add(link, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* close = new wxButton(this, wxID_CANCEL, _("&Close"));
    close->SetDefault();
    top->Add(close, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetAboutText();
    Centre();
    return true;
}

wxString dlgAboutDialog::AboutPage()
{
    return "<html><body bgcolor=\"#ffffff\" text=\"#000000\" link=\"#0000FF\" vlink=\"#000000\" "
           "alink=\"#000000\"><font face=\"Arial, Lucida, Helvetica\" size=4>"
           "<p align=\"center\"><b>SONVIA QZ<br>Release " +
           sonvia::GetReleaseText() +
           "</b></p><p align=\"center\"><i>Sonvia pro audio</i><br><br><br></p>"
           "<p align=\"justify\">" +
           _("For updates and news, please, visit the Sonvia's website or follow the indicated link. ") +
           "<br><br></p></font></body></html>";
}

void dlgAboutDialog::SetAboutText()
{
    if (m_page != nullptr)
        m_page->SetPage(AboutPage());
}

dlgHelpLauncher::dlgHelpLauncher() = default;

dlgHelpLauncher::dlgHelpLauncher(wxWindow* parent, const wxString& caption)
{
    Create(parent, caption);
}

bool dlgHelpLauncher::Create(wxWindow* parent, const wxString& caption)
{
    if (!wxDialog::Create(parent, kId, caption, wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "ID_DLGHELPLAUNCHER"))
        return false;
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* notes = new wxStaticBoxSizer(wxVERTICAL, this, _("Help notes:"));
    auto* text = new wxStaticText(notes->GetStaticBox(), wxID_STATIC,
                                  _("Sonvia  User's  Manual is available in PDF format.\n\nPlease, install ACROBAT "
                                    "Reader or any other PDF reader before continue."));
    text->Wrap(ConvertDialogToPixels(wxSize(200, 0)).x);
    notes->Add(text, 0, wxALL, 5);
    top->Add(notes, 0, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&Open Manual")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

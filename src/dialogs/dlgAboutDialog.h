#pragma once

#include <wx/dialog.h>

class wxHtmlWindow;

// The About box: product name and release, with a link to the maker's web site.
class dlgAboutDialog : public wxDialog {
public:
    static constexpr int kId = 10029;

    dlgAboutDialog();
    dlgAboutDialog(wxWindow* parent, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(400, 350));
    bool Create(wxWindow* parent, const wxString& caption, const wxPoint& pos, const wxSize& size);

    void SetAboutText();
    // The page the HTML window shows.
    static wxString AboutPage();

private:
    wxHtmlWindow* m_page = nullptr;

    wxDECLARE_DYNAMIC_CLASS(dlgAboutDialog);
};

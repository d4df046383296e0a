/*
 * Shows a note about the manual's format with an Open and a Cancel button. No handlers are bound
 * here: the buttons carry the standard OK and Cancel ids, so wxDialog itself ends the dialog with
 * the matching code, and opening the manual is left to whoever reads that code.
 */
#include "dialogs/dlgHelpLauncher.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "widgets/DefaultButton.h"

wxIMPLEMENT_DYNAMIC_CLASS(dlgHelpLauncher, wxDialog);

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
    // The width is given in dialog units and converted to pixels, so the line length follows the
    // dialog's font size. Wrapping comes before the sizing below, which needs the wrapped height.
    text->Wrap(ConvertDialogToPixels(wxSize(200, 0)).x);
    notes->Add(text, 0, wxALL, 5);
    top->Add(notes, 0, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* open = new wxButton(this, wxID_OK, _("&Open Manual"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "wxID_OK");
    buttons->AddButton(open);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "wxID_CANCEL"));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    sonvia::SetDefaultButton(*this, *open);
    // Fits the window to its contents and makes that its minimum size; centring needs the final
    // size and so comes after.
    GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

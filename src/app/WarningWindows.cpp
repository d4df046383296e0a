#include "app/WarningWindows.h"

#include "app/state/CSettings.h"
#include "app/state/MainWindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr long kStyle = wxCAPTION | wxCLOSE_BOX | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW | wxRESIZE_BORDER;
// The main window's "Offline" command.
constexpr int kOfflineCommand = 10021;

wxStaticText* Text(wxWindow* parent, const wxString& text)
{
    auto* label = new wxStaticText(parent, wxID_ANY, text);
    label->Wrap(360);
    return label;
}

} // namespace

CommErrorWarning::CommErrorWarning(wxWindow* parent, const wxString& caption, const wxPoint& pos, const wxSize& size)
    : wxFrame(parent, kId, caption, pos, size, kStyle)
{
    auto* panel = new wxPanel(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(Text(panel, _("ID conflict: two or more connected devices use the same ID, or a device answers "
                             "with another type than before.\n\nGo offline, give every device its own ID "
                             "and go online again.")),
               1, wxALL | wxEXPAND, 12);
    auto* offline = new wxButton(panel, wxID_ANY, _("Go Offline"));
    sizer->Add(offline, 0, wxALL | wxALIGN_RIGHT, 12);
    panel->SetSizer(sizer);
    offline->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (wxWindow* owner = GetParent()) {
            wxCommandEvent command(wxEVT_MENU, kOfflineCommand);
            owner->GetEventHandler()->AddPendingEvent(command);
        }
        Close();
    });
}

LineArrayWarning::LineArrayWarning(wxWindow* parent, const wxString& caption, const wxPoint& pos, const wxSize& size)
    : wxFrame(parent, kId, caption, pos, size, kStyle)
{
    auto* panel = new wxPanel(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(Text(panel, _("More than one device is connected.\n\nCheck that units of the same type share the "
                             "same settings, for example by recalling a common preset.")),
               1, wxALL | wxEXPAND, 12);
    auto* again = new wxCheckBox(panel, wxID_ANY, _("Do not show this warning again"));
    sizer->Add(again, 0, wxLEFT | wxRIGHT, 12);
    auto* close = new wxButton(panel, wxID_CLOSE);
    sizer->Add(close, 0, wxALL | wxALIGN_RIGHT, 12);
    panel->SetSizer(sizer);
    again->Bind(wxEVT_CHECKBOX, [](wxCommandEvent& event) {
        if (sonvia::MainWindow* main = sonvia::GetMainFrame())
            main->GetViewState().GetSettings().m_warnMultipleDevices = event.IsChecked() ? 0 : 1;
    });
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
}

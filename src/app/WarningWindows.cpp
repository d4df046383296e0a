/*
 * Builds the two network warnings and positions them so that they don't cover one another.
 * ShowPlaced collects the rectangles of the other visible warnings, centres its own window and
 * lets PlaceBeside turn that centred rectangle into the final one. The dialogs reach the rest of
 * the program in two ways: a menu command queued to the parent, and a direct write to the main
 * frame's settings. FocusReturn works apart from them: it notes the focus when constructed and
 * restores it when destroyed, so its scope has to enclose the modal box.
 */
#include "app/WarningWindows.h"

#include "appstate/CSettings.h"
#include "appstate/MainWindow.h"
#include "widgets/DefaultButton.h"

#include <algorithm>
#include <cstdlib>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxSTAY_ON_TOP;
// The main window's "Offline" command.
constexpr int kOfflineCommand = 10021;

// Between two warnings side by side; the step of a cascade, more than a title bar.
constexpr int kGap = 8;
constexpr int kCascade = 40;

wxStaticText* Text(wxWindow* parent, const wxString& text, long style = 0)
{
    auto* label = new wxStaticText(parent, wxID_STATIC, text, wxDefaultPosition, wxDefaultSize, style, "wxID_STATIC");
    // Wrap inserts line breaks at 300 pixels, which keeps a long translated text from stretching
    // the dialog.
    label->Wrap(300);
    return label;
}

bool OverlapsAny(const wxRect& place, const std::vector<wxRect>& shown)
{
    return std::any_of(shown.begin(), shown.end(), [&place](const wxRect& other) { return place.Intersects(other); });
}

} // namespace

namespace sonvia {

wxRect PlaceBeside(const wxRect& wanted, const std::vector<wxRect>& shown, const wxRect& area)
{
    // Past this test `shown` can't be empty, because something in it overlapped; the call to
    // back() further down relies on that.
    if (!OverlapsAny(wanted, shown))
        return wanted;
    const wxSize size = wanted.GetSize();
    std::vector<wxRect> beside;
    for (const wxRect& other : shown) {
        // GetRight and GetBottom name the last pixel inside the rectangle, hence the + 1. With
        // other.x = 100 and a width of 200, GetRight is 299 and the right-hand place starts at
        // 308, leaving pixels 300 to 307 free. A window 150 wide would go to x = -58 on the left,
        // which the area test below rejects if the area starts at 0.
        beside.emplace_back(wxPoint(other.GetRight() + 1 + kGap, other.y), size);
        beside.emplace_back(wxPoint(other.x - kGap - size.x, other.y), size);
        beside.emplace_back(wxPoint(other.x, other.GetBottom() + 1 + kGap), size);
        beside.emplace_back(wxPoint(other.x, other.y - kGap - size.y), size);
    }
    // All candidates have the size of `wanted`, so comparing the top left corners is enough.
    const auto distance = [&wanted](const wxRect& place) {
        return std::abs(place.x - wanted.x) + std::abs(place.y - wanted.y);
    };
    // The sort is stable: at equal distance the earlier window in `shown` wins, and for one window
    // the order right, left, below, above.
    std::stable_sort(beside.begin(), beside.end(),
                     [&distance](const wxRect& a, const wxRect& b) { return distance(a) < distance(b); });
    for (const wxRect& place : beside)
        if (area.Contains(place) && !OverlapsAny(place, shown))
            return place;
    // No room beside them: the title bar of the last one stays in view.
    wxRect place(shown.back().GetPosition() + wxPoint(kCascade, kCascade), size);
    // The inner min pulls the right edge into the area and the outer max then has the last word,
    // so a window wider than the area keeps its left edge in view. In an area from 0 to 1919, a
    // 400 wide window at x = 1700 moves to 1920 - 400 = 1520. The next line does the same for the
    // height.
    place.x = std::max(area.x, std::min(place.x, area.GetRight() + 1 - size.x));
    place.y = std::max(area.y, std::min(place.y, area.GetBottom() + 1 - size.y));
    return place;
}

} // namespace sonvia

void ModelessWarning::ShowPlaced()
{
    std::vector<wxRect> shown;
    // Hidden warnings still exist as top-level windows but cover nothing, so they are skipped.
    // This window must be skipped as well, or it would be placed beside itself.
    for (wxWindow* window : wxTopLevelWindows)
        if (window != this && window->IsShown() && dynamic_cast<ModelessWarning*>(window) != nullptr)
            shown.push_back(window->GetRect());
    // Centring has to come first, since GetRect below passes the centred position on as the wanted
    // one.
    Centre(wxBOTH);
    // The parent decides which display's client area counts; if no display is found for it, the
    // first display is used.
    const int display = wxDisplay::GetFromWindow(GetParent() != nullptr ? GetParent() : this);
    const wxRect area = wxDisplay(display != wxNOT_FOUND ? static_cast<unsigned>(display) : 0).GetClientArea();
    const wxRect place = sonvia::PlaceBeside(GetRect(), shown, area);
    if (place.GetPosition() != GetPosition())
        Move(place.GetPosition());
    // Show is virtual, so a LineArrayWarning shown from here also gets its check box set again.
    Show();
}

CommErrorWarning::CommErrorWarning(wxWindow* parent, const wxString& caption, const wxPoint& pos, const wxSize& size)
    : ModelessWarning(parent, kId, caption, pos, size, kStyle, "ID_DLGCOMMERRORWARNING")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* box = group->GetStaticBox();
    group->Add(Text(box, _("WARNING! ID conflict detected!"), wxALIGN_CENTRE_HORIZONTAL), 0,
               wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    group->Add(Text(box, _(" *** GO OFFLINE ***\n\nand check the correct ID ASSIGNMENT for the connected devices! "),
                    wxALIGN_CENTRE_HORIZONTAL),
               0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    group->Add(5, 20);
    auto* offline = new wxButton(box, ID_RemoveDeviceConflict, _("OFFLINE"), wxDefaultPosition, wxSize(-1, 30), 0,
                                 wxDefaultValidator, "ID_RemoveDeviceConflict");
    group->Add(offline, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    sonvia::SetDefaultButton(*this, *offline);
    top->Add(group, 1, wxEXPAND | wxALL, 5);
    SetSizer(top);
    top->SetSizeHints(this);
    offline->Bind(wxEVT_BUTTON, &CommErrorWarning::OnOffline, this);
}

// The command is only queued, so the parent handles it after this handler has returned. Destroy
// likewise defers the deletion of a top-level window, which lets the button event finish on a
// living dialog.
void CommErrorWarning::OnOffline(wxCommandEvent&)
{
    if (wxWindow* owner = GetParent()) {
        wxCommandEvent command(wxEVT_MENU, kOfflineCommand);
        owner->GetEventHandler()->AddPendingEvent(command);
    }
    Destroy();
}

LineArrayWarning::LineArrayWarning(wxWindow* parent, const wxString& caption, const wxPoint& pos, const wxSize& size)
    : ModelessWarning(parent, kId, caption, pos, size, kStyle, "ID_DLGLINEARRAYWARNING")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* box = group->GetStaticBox();
    group->Add(Text(box, _("There is more than one device connected to the network or in the workspace. \nBefore "
                           "continuing, it is recommended to check that all the units of the same type, belonging "
                           "to the same system, have the same settings.\nIn order to do that, you can recall a "
                           "common PRESET in all the units to be synchronized or you can use the GROUP and LINK "
                           "functions (see SONVIA Manual for details).")),
               1, wxEXPAND | wxALL, 5);
    m_again = new wxCheckBox(box, ID_CheckWarningOpeningSettings,
                             _("Open this warning when detecting more than one device connected."), wxDefaultPosition,
                             wxDefaultSize, 0, wxDefaultValidator, "ID_CheckWarningOpeningSettings");
    m_again->SetValue(true);
    group->Add(m_again, 0, wxALL, 5);
    top->Add(group, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    // No handler is bound to this button: wxDialog itself hides a modeless dialog on wxID_CANCEL,
    // and the window can be shown again later.
    auto* close = new wxButton(this, wxID_CANCEL, _("&Close"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "wxID_CANCEL");
    buttons->AddButton(close);
    // Enter closes the warning, also while the check box has the focus (Space ticks it).
    sonvia::SetDefaultButton(*this, *close);
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    top->SetSizeHints(this);
    // The setting changes in memory as soon as the box is clicked, without waiting for the dialog
    // to close. Nothing is stored when there is no main frame.
    m_again->Bind(wxEVT_CHECKBOX, [](wxCommandEvent& event) {
        if (sonvia::MainWindow* main = sonvia::GetMainFrame())
            main->GetViewState().GetSettings().m_warnMultipleDevices = event.IsChecked() ? 1 : 0;
    });
}

bool LineArrayWarning::Show(bool show)
{
    // SetValue sends no check box event, so this doesn't run the handler that writes the setting.
    // Hiding leaves the box as the user set it.
    if (show)
        m_again->SetValue(true);
    return wxDialog::Show(show);
}

FocusReturn::FocusReturn() : m_focus(wxWindow::FindFocus()) {}

FocusReturn::~FocusReturn()
{
    // The weak reference turns null if the window was destroyed while the box was open. A window
    // that is hidden or already has the focus is left alone too.
    wxWindow* focus = m_focus.get();
    if (focus == nullptr || !focus->IsShownOnScreen() || wxWindow::FindFocus() == focus)
        return;
    // The top-level window is raised before its child takes the focus, so that the keys go to an
    // active window.
    if (wxWindow* top = wxGetTopLevelParent(focus))
        top->Raise();
    focus->SetFocus();
}

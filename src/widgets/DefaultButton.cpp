#include "widgets/DefaultButton.h"

#include <wx/anybutton.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

namespace sonvia {

namespace {

// Whether the focused window does something of its own with Enter.
bool TakesEnter(const wxWindow* focus)
{
    if (focus == nullptr)
        return false;
    if (dynamic_cast<const wxAnyButton*>(focus) != nullptr)
        return true;
    if (dynamic_cast<const wxTextCtrl*>(focus) != nullptr)
        return focus->HasFlag(wxTE_MULTILINE) || focus->HasFlag(wxTE_PROCESS_ENTER);
    if (dynamic_cast<const wxComboBox*>(focus) != nullptr || dynamic_cast<const wxSpinCtrl*>(focus) != nullptr ||
        dynamic_cast<const wxSpinCtrlDouble*>(focus) != nullptr)
        return focus->HasFlag(wxTE_PROCESS_ENTER);
    return false;
}

void PressDefaultOnEnter(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (source == nullptr)
        source = wxWindow::FindFocus();
    auto* dialog = source != nullptr ? dynamic_cast<wxDialog*>(wxGetTopLevelParent(source)) : nullptr;
    auto* target = dialog != nullptr ? dynamic_cast<wxButton*>(dialog->GetDefaultItem()) : nullptr;
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers() || target == nullptr ||
        !target->IsEnabled() || !target->IsShown() || TakesEnter(wxWindow::FindFocus())) {
        event.Skip();
        return;
    }
    wxCommandEvent click(wxEVT_BUTTON, target->GetId());
    click.SetEventObject(target);
    target->ProcessWindowEvent(click);
}

// The window that takes the focus first when the dialog opens: the first in tab order.
wxWindow* FirstToFocus(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled())
            continue;
        // A panel passes the focus on to its first child.
        if (wxWindow* inner = FirstToFocus(child))
            return inner;
        if (child->AcceptsFocus())
            return child;
    }
    return nullptr;
}

// A dialog would open on its first button, which the button sizer makes the negative one
// on this toolkit: it opens on its default button instead, so that Enter presses that.
void FocusDefaultOnOpening(wxInitDialogEvent& event)
{
    event.Skip();
    auto* dialog = dynamic_cast<wxDialog*>(event.GetEventObject());
    auto* target = dialog != nullptr ? dynamic_cast<wxButton*>(dialog->GetDefaultItem()) : nullptr;
    wxWindow* first = dialog != nullptr ? FirstToFocus(dialog) : nullptr;
    if (target != nullptr && first != target && dynamic_cast<wxAnyButton*>(first) != nullptr &&
        target->IsShown() && target->IsEnabled())
        target->SetFocus();
}

} // namespace

void SetDefaultButton(wxDialog& dialog, wxButton& button)
{
    button.SetDefault();
    // Once per dialog, whichever button is the default.
    dialog.Unbind(wxEVT_CHAR_HOOK, &PressDefaultOnEnter);
    dialog.Bind(wxEVT_CHAR_HOOK, &PressDefaultOnEnter);
    dialog.Unbind(wxEVT_INIT_DIALOG, &FocusDefaultOnOpening);
    dialog.Bind(wxEVT_INIT_DIALOG, &FocusDefaultOnOpening);
}

} // namespace sonvia

#pragma once

// Drives the utility panels' controls as a user would: selections, clicks, typed values.
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "panels/common/ValueField.h"
#include "widgets/zwxSpinButton.h"
#include "widgets/zwxValueBox.h"

namespace utiltest {

// A toolkit list or a drawn one.
template <class List>
void Select(List* list, int position)
{
    list->SetSelection(position);
    wxCommandEvent event(wxEVT_COMBOBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(position);
    list->GetEventHandler()->ProcessEvent(event);
}

// A toolkit check box or a drawn one.
template <class Box>
void Tick(Box* box, bool ticked)
{
    box->SetValue(ticked);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(ticked ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
}

inline void Type(sonvia::ValueField& field, const wxString& text)
{
    field.Box()->ChangeValue(text);
    field.Enter();
}

// A press on the step button, or on a drawn box's step face.
inline void Spin(sonvia::ValueField& field, int direction)
{
    if (zwxValueBox* box = field.Drawn()) {
        const wxRect face = box->StepRect(direction);
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetPosition(face.GetPosition() + wxPoint(face.width / 2, face.height / 2));
        press.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(press);
        wxMouseEvent release(wxEVT_LEFT_UP);
        release.SetPosition(press.GetPosition());
        release.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(release);
        return;
    }
    zwxSpinButton* button = direction > 0 ? field.Up() : field.Down();
    wxSpinEvent event(direction > 0 ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// A click as a button's own click sends it: processed by the button, rising to its parent.
inline void Click(wxWindow* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button->GetParent());
    button->GetEventHandler()->ProcessEvent(event);
}

} // namespace utiltest

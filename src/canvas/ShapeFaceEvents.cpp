#include "canvas/ShapeFace.h"

#include <memory>
#include <vector>

#include "canvas/FaceControls.h"

// The face's controls pass the mouse and keys on to the canvas, which moves, selects and
// opens the shape.
namespace sonvia {

void ShapeFace::ForwardEvents()
{
    const FaceTraits& t = *m_traits;
    auto upForward = [&](wxWindow* w) {
        if (t.leftUpShifted)
            w->Bind(wxEVT_LEFT_UP, &ShapeFace::ForwardMouseShifted, this);
        else
            w->Bind(wxEVT_LEFT_UP, &ShapeFace::ForwardEventSkipped, this);
    };
    for (FaceLabel* label : {m_typeLabel, m_idLabel}) {
        label->Bind(wxEVT_LEFT_DOWN, &ShapeFace::ForwardMouseShifted, this);
        upForward(label);
        label->Bind(wxEVT_LEFT_DCLICK, &ShapeFace::ForwardMouseShifted, this);
        // The labels are the shape's handles: a drag that starts on them moves the shape.
        label->Bind(wxEVT_MOTION, &ShapeFace::ForwardMouseShifted, this);
    }
    if (t.typeLabelKeys)
        m_typeLabel->Bind(wxEVT_CHAR, &ShapeFace::ForwardEventSkipped, this);
    std::vector<wxWindow*> others{m_groupButton, m_nameLabel1};
    if (m_nameLabel2)
        others.push_back(m_nameLabel2);
    for (FaceButton* b : m_buttons)
        if (b)
            others.push_back(b);
    for (wxWindow* w : others) {
        upForward(w);
        w->Bind(wxEVT_CHAR, &ShapeFace::ForwardEventSkipped, this);
    }
    // The buttons take no keyboard and pass no press on: the face takes the keyboard.
    for (wxWindow* w : others)
        if (dynamic_cast<FaceButton*>(w) != nullptr)
            w->Bind(wxEVT_LEFT_DOWN, &ShapeFace::TakeKeyboard, this);
    // The face holds the keyboard for the workspace: its keys (Delete) reach the main window.
    Bind(wxEVT_CHAR, &ShapeFace::ForwardEventSkipped, this);
}

void ShapeFace::TakeKeyboard(wxMouseEvent& event)
{
    event.Skip();
    if (IsEnabled() && !HasFocus())
        SetFocus();
}

void ShapeFace::ForwardMouseShifted(wxMouseEvent& event)
{
    event.Skip();
    wxWindow* parent = GetParent();
    auto* source = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!parent)
        return;
    // From the control's own coordinates to the canvas's.
    wxMouseEvent copy(event);
    wxPoint shift = GetPosition();
    if (source && source != this)
        shift += source->GetPosition();
    copy.SetPosition(event.GetPosition() + shift);
    copy.SetEventObject(parent);
    copy.SetId(parent->GetId());
    copy.Skip(false);
    wxPostEvent(parent, copy);
}

void ShapeFace::ForwardEvent(wxEvent& event)
{
    if (wxWindow* parent = GetParent()) {
        std::unique_ptr<wxEvent> copy(event.Clone());
        copy->Skip(false);
        parent->GetEventHandler()->QueueEvent(copy.release());
    }
}

void ShapeFace::ForwardEventSkipped(wxEvent& event)
{
    event.Skip();
    ForwardEvent(event);
}

} // namespace sonvia

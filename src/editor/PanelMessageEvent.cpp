/*
 * Attaches an 8-byte message to a panel's ordinary notification and later recovers it from a plain
 * wxEvent by its run-time type.
 */
#include "editor/PanelMessageEvent.h"

#include "widgets/PanelNotify.h"

namespace sonvia {

PanelMessageEvent MakePanelNotify(wxWindow* panel, const wxString& section, const wxString& param,
                                  const PanelMessage& message, int number)
{
    return PanelMessageEvent(MakePanelNotify(panel, section, param, number), message);
}

const PanelMessage* FindPanelMessage(const wxEvent& event)
{
    // The pointer returned points into the event, so it must not outlive it.
    const auto* withMessage = dynamic_cast<const PanelMessageEvent*>(&event);
    return withMessage ? &withMessage->GetMessage() : nullptr;
}

} // namespace sonvia

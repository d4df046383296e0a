/*
 * Wraps an ordinary panel notification together with a message in one event, and gets the message
 * back by the event's runtime type, with null for other events.
 */
#include "editor/Msg4Vscp.h"

#include "widgets/PanelNotify.h"

namespace sonvia {

PanelMessageEvent MakePanelNotify(wxWindow* panel, const wxString& section, const wxString& param,
                                  const Msg4Vscp& message, int number)
{
    return PanelMessageEvent(MakePanelNotify(panel, section, param, number), message);
}

const Msg4Vscp* FindPanelMessage(const wxEvent& event)
{
    const auto* withMessage = dynamic_cast<const PanelMessageEvent*>(&event);
    return withMessage ? &withMessage->GetMessage() : nullptr;
}

} // namespace sonvia

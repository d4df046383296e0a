#pragma once

#include <array>
#include <cstdint>

#include <wx/event.h>

class wxWindow;

namespace sonvia {

// The 8-byte parameter message of a change, carried by the array panels' "INLEVEL" and
// "STATICEQ" notifications to the array page that fans it out.
struct PanelMessage {
    std::array<uint8_t, 8> bytes{};
};

// A panel notification with the message by value: every copy the event system makes
// (posting clones the event) carries its own bytes, so nothing is left to free when the
// event is dropped.
class PanelMessageEvent : public wxCommandEvent {
public:
    PanelMessageEvent(const wxCommandEvent& notification, const PanelMessage& message)
        : wxCommandEvent(notification), m_message(message)
    {
    }

    wxEvent* Clone() const override { return new PanelMessageEvent(*this); }

    const PanelMessage& GetMessage() const { return m_message; }

private:
    PanelMessage m_message;
};

// The notification of a panel (its id, itself, "section;param") with the message.
PanelMessageEvent MakePanelNotify(wxWindow* panel, const wxString& section, const wxString& param,
                                  const PanelMessage& message, int number = 0);

// The message a notification carries; null when it carries none.
const PanelMessage* FindPanelMessage(const wxEvent& event);

} // namespace sonvia

/*
 * Implements the shared helpers for the speaker panel tests: functions that send a user's action
 * straight to a control, and a fixture that joins a device node, a recording main window and a
 * frame. Panels built on the fixture's log send writes to main and notifications to the log, and
 * the Take functions hand each over once and empty it.
 */
#include "PanelKit.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "../net/NetFakes.h"
#include "devices/core/CCoreDeviceData.h"
#include "net/CDeviceNode.h"
#include "panels/common/ValueField.h"
#include "widgets/PanelNotify.h"

namespace paneltest {

void Select(wxComboBox* list, int position)
{
    // SetSelection alone sends no event, so the handlers would never hear of the choice.
    list->SetSelection(position);
    wxCommandEvent event(wxEVT_COMBOBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(position);
    list->GetEventHandler()->ProcessEvent(event);
}

void Type(sonvia::ValueField& field, const wxString& text)
{
    // ChangeValue, unlike SetValue, sends no text event; the entry takes effect at Enter.
    field.Box()->ChangeValue(text);
    field.Enter();
}

CBrisaDeviceData SatelliteData()
{
    CBrisaDeviceData data;
    data.LoadFactoryDefaults(32, false, 0);
    return data;
}

EventLog::EventLog(wxWindow* parent) : wxPanel(parent)
{
    // Both vectors grow together, so one index gives a notification's text and its number.
    Bind(EVT_PANEL_NOTIFY, [this](wxCommandEvent& e) {
        texts.push_back(e.GetString());
        numbers.push_back(e.GetInt());
    });
}

SpeakerFixture::SpeakerFixture(int type)
{
    shell = std::make_unique<sonvia::test::FakeNetShell>();
    shell->commands = &main;
    shell->mainWindow = &main;
    node = std::make_unique<CDeviceNode>(type, 5, *shell);
    frame = std::make_unique<testkit::TestFrame>(wxSize(1200, 600));
    log = new EventLog(frame->panel);
    log->SetSize(frame->panel->GetClientSize());
}

SpeakerFixture::~SpeakerFixture()
{
    // The panels hold the node's pointer, so they go first, and pending events run while the node
    // still exists.
    frame.reset();
    testkit::Settle();
}

CCoreDeviceData& SpeakerFixture::Data()
{
    return dynamic_cast<CCoreDeviceData&>(*node->GetLiveData());
}

std::vector<Write> SpeakerFixture::TakeWrites()
{
    std::vector<Write> w;
    w.swap(main.writes);
    return w;
}

std::vector<std::pair<wxString, int>> SpeakerFixture::TakeNotes()
{
    // Queued notifications reach the log only when the event loop runs.
    testkit::Settle();
    std::vector<std::pair<wxString, int>> notes;
    for (size_t i = 0; i < log->texts.size(); ++i)
        notes.emplace_back(log->texts[i], log->numbers[i]);
    log->texts.clear();
    log->numbers.clear();
    return notes;
}

Write DynEqWrite(int page, int band, int reg, int value)
{
    // Band 2, register 3 gives 17 * 2 + 3 = 37.
    return {5, page, 17 * band + reg, value, 1};
}

void Click(wxButton* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

} // namespace paneltest

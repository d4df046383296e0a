#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/FakeMainBase.h"
#include "net/DeviceCommands.h"
#include "devices/core/CBrisaDeviceData.h"
#include "widgets/GuiKit.h"

#include <wx/panel.h>

class wxComboBox;

namespace sonvia {
class ValueField;
}

namespace paneltest {

// A list's choice as the user makes it: selected, then its event.
void Select(wxComboBox* list, int position);
// Text typed into a value field, then Enter.
void Type(sonvia::ValueField& field, const wxString& text);

// One register write as the network manager got it.
struct Write {
    int nickname;
    int page;
    int reg;
    int value;
    int bytes;
    bool operator==(const Write&) const = default;
};

// Register `reg` of band `band` of the dynamic EQ on `page` of nickname 5, 17 registers
// a band.
Write DynEqWrite(int page, int band, int reg, int value);

// The main window as the panels see it: settings, access options, a recording network and
// recorded message boxes.
class FakeMainWindow : public sonvia::test::FakeMainBase, public sonvia::DeviceCommands {
public:
    int GetMode() const override { return sonvia::kModeEdit; }
    int GetEditView() const override { return 0; }
    bool IsOnline() const override { return false; }

    int ShowMessage(const wxString& text, const wxString& caption, long) override
    {
        messages.push_back({caption, text});
        return wxOK;
    }

    void SendParameter(int nickname, int page, int reg, int32_t value, int bytes, bool) override
    {
        writes.push_back({nickname, page, reg, value, bytes});
    }
    void SendCommand6(int) override {}

    std::vector<Write> writes;
    std::vector<std::pair<wxString, wxString>> messages;
};

// A satellite loudspeaker's factory data (type 32): input 1 and outputs 1 and 2.
CBrisaDeviceData SatelliteData();

// What a panel's parent received: notifications (queued or processed) and plot events.
class EventLog : public wxPanel {
public:
    explicit EventLog(wxWindow* parent);
    std::vector<wxString> texts;
    std::vector<int> numbers;
};

} // namespace paneltest

namespace sonvia::test {
class FakeNetShell;
}
namespace sonvia {
class ValueField;
}
class wxButton;
class wxComboBox;

class CDeviceNode;
class CCoreDeviceData;

namespace paneltest {

// A satellite (type 32, nickname 5) on a recording main window, and a shown frame whose
// panel records the notifications of the panels built on it.
struct SpeakerFixture {
    explicit SpeakerFixture(int type = 32);
    ~SpeakerFixture();
    CCoreDeviceData& Data();
    // The writes since the last call, and those of a page/register only.
    std::vector<Write> TakeWrites();
    // The notifications since the last call, with their numbers, once the events ran.
    std::vector<std::pair<wxString, int>> TakeNotes();

    FakeMainWindow main;
    std::unique_ptr<sonvia::test::FakeNetShell> shell;
    std::unique_ptr<CDeviceNode> node;
    std::unique_ptr<testkit::TestFrame> frame;
    EventLog* log = nullptr;

    // A page of the class name on the fixture's node, built on the log; null when the class
    // is not a Page or its Create fails.
    template <class Page>
    Page* MakePage(const char* className, const wxSize& size = wxSize(1100, 400))
    {
        auto* page = dynamic_cast<Page*>(wxCreateDynamicObject(className));
        if (!page)
            return nullptr;
        page->m_node = node.get();
        if (!page->Create(log, wxID_ANY, wxDefaultPosition, size, wxBORDER_NONE)) {
            delete page;
            return nullptr;
        }
        return page;
    }
};

// A button click as the control sends it.
void Click(wxButton* button);

} // namespace paneltest

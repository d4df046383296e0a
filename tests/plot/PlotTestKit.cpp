/*
 * Starts wxWidgets once for the test program and gives plot tests a window, simulated mouse input
 * and a record of the plot's events. A test builds a PlotWindow, sends input through PostMouse,
 * then reads the plot's events from PlotOwner or its picture from Render. No main loop is started
 * here, so queued events wait until something processes them.
 */
#include "PlotTestKit.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/sizer.h>

namespace sonvia::test {

namespace {

// The GUI library is started once for the whole test program.
class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static char name[] = "plot_tests";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        // Set before wxEntryStart, which would otherwise create an application object of its own.
        wxApp::SetInstance(new wxApp());
        ASSERT_TRUE(wxEntryStart(argc, argv));
        ASSERT_TRUE(wxTheApp && wxTheApp->CallOnInit());
        wxInitAllImageHandlers();
    }
    void TearDown() override { wxEntryCleanup(); }
};

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace

PlotOwner::PlotOwner(wxWindow* parent, const wxSize& plotSize) : wxPanel(parent)
{
    plot = new zwxGraphicPlot(this, wxID_ANY, wxDefaultPosition, plotSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(plot);
    SetSizer(sizer);
    // Command events travel up from child to parent, so handlers bound on this panel receive what
    // the plot sends.
    const auto record = [this](wxCommandEvent& e) {
        EXPECT_EQ(e.GetEventObject(), plot);
        EXPECT_EQ(e.GetId(), plot->GetId());
        events.push_back({e.GetEventType(), e.GetString(), e.GetInt(), e.GetExtraLong()});
    };
    Bind(EVT_PLOT_HANDLE_CHANGE, record);
    Bind(EVT_PLOT_HANDLE_SELECT, record);
}

std::vector<PlotEvent> PlotOwner::Changes() const
{
    std::vector<PlotEvent> out;
    for (const auto& e : events)
        if (e.type == EVT_PLOT_HANDLE_CHANGE)
            out.push_back(e);
    return out;
}

std::vector<PlotEvent> PlotOwner::Selects() const
{
    std::vector<PlotEvent> out;
    for (const auto& e : events)
        if (e.type == EVT_PLOT_HANDLE_SELECT)
            out.push_back(e);
    return out;
}

PlotWindow::PlotWindow(const wxSize& plotSize)
{
    frame = new wxFrame(nullptr, wxID_ANY, "plot");
    owner = new PlotOwner(frame, plotSize);
    frame->SetClientSize(owner->GetBestSize());
    plot = owner->plot;
    frame->Show();
}

PlotWindow::~PlotWindow()
{
    // Deleting the frame also deletes its children, so owner and plot end with it.
    delete frame;
}

void PostMouse(zwxGraphicPlot* plot, wxEventType type, const wxPoint& at, bool leftDown, int wheelRotation)
{
    wxMouseEvent event(type);
    event.SetEventObject(plot);
    event.SetId(plot->GetId());
    event.SetPosition(at);
    event.m_leftDown = leftDown;
    if (type == wxEVT_MOUSEWHEEL) {
        event.m_wheelRotation = wheelRotation;
        // With a delta of 120, a rotation of -120 is one notch down.
        event.m_wheelDelta = 120;
        event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    }
    // The event is queued as a copy and dispatched by the next call, so its effects can be checked
    // once PostMouse returns.
    plot->GetEventHandler()->AddPendingEvent(event);
    wxTheApp->ProcessPendingEvents();
}

wxBitmap Render(zwxGraphicPlot* plot)
{
    wxBitmap bitmap(plot->GetClientSize());
    wxMemoryDC dc(bitmap);
    plot->Draw(dc);
    // The bitmap has to leave the DC before other code uses it.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

void SaveShot(const wxBitmap& bitmap, const wxString& name)
{
    EXPECT_TRUE(bitmap.ConvertToImage().SaveFile(name, wxBITMAP_TYPE_PNG)) << name;
}

} // namespace sonvia::test

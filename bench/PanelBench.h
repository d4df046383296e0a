#pragma once
// What the benchmarks of one panel share: a node with real data over a recording network
// and a frame of its own for the panel, with the events run.
#include <memory>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>

#include "NetFakes.h"
#include "net/CDeviceNode.h"

namespace sonvia::bench {

struct PanelFrame {
    // The node of device `type` and the frame, not shown yet.
    PanelFrame(int type, const char* title, const wxSize& size)
    {
        node = std::make_unique<CDeviceNode>(type, 5, shell);
        node->SetDataState(CDeviceNode::kReal);
        frame = new wxFrame(nullptr, wxID_ANY, title, wxPoint(0, 0), size);
    }
    // The frame goes, with its panel's timers, before the node whose data they read.
    ~PanelFrame()
    {
        frame->Destroy();
        Drain();
        wxTheApp->ProcessIdle();
    }
    PanelFrame(const PanelFrame&) = delete;
    PanelFrame& operator=(const PanelFrame&) = delete;

    // Once the panel is on the frame.
    void Show()
    {
        frame->Show();
        Drain();
    }
    void Drain()
    {
        while (loop.Pending())
            loop.Dispatch();
        wxTheApp->ProcessPendingEvents();
    }

    wxEventLoop loop;
    wxEventLoopActivator active{&loop};
    sonvia::test::FakeNetShell shell;
    std::unique_ptr<CDeviceNode> node;
    wxFrame* frame = nullptr;
};

} // namespace sonvia::bench

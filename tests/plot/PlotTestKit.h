#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/string.h>

#include "widgets/plot/zwxGraphicPlot.h"

namespace sonvia::test {

// One event the plot sent to its parent.
struct PlotEvent {
    wxEventType type;
    wxString what;
    int index;
    long value;
};

// The plot's parent: records every event the plot sends it.
class PlotOwner : public wxPanel {
public:
    PlotOwner(wxWindow* parent, const wxSize& plotSize);

    std::vector<PlotEvent> events;
    std::vector<PlotEvent> Changes() const;
    std::vector<PlotEvent> Selects() const;
    zwxGraphicPlot* plot = nullptr;
};

// A shown frame holding an owner and its plot; deleted with the fixture.
class PlotWindow {
public:
    explicit PlotWindow(const wxSize& plotSize);
    ~PlotWindow();

    wxFrame* frame = nullptr;
    PlotOwner* owner = nullptr;
    zwxGraphicPlot* plot = nullptr;
};

// Posts a mouse event to the plot and lets the application process it.
void PostMouse(zwxGraphicPlot* plot, wxEventType type, const wxPoint& at, bool leftDown, int wheelRotation = 0);

// The plot drawn into a bitmap of its client size.
wxBitmap Render(zwxGraphicPlot* plot);

// Saves a PNG in the working folder.
void SaveShot(const wxBitmap& bitmap, const wxString& name);

} // namespace sonvia::test

#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "support/Wait.h"

namespace testkit {

// Runs the event loop until cond holds or the tests' deadline passes; returns cond(). A
// shorter limit is raised to the deadline (support/Wait.h).
bool WaitFor(const std::function<bool()>& cond, std::chrono::milliseconds limit = std::chrono::milliseconds::zero());
// Lets queued events and repaints through.
void Settle();

// A shown top-level window at a fixed place with one panel to put controls on.
struct TestFrame {
    explicit TestFrame(const wxSize& size = wxSize(400, 300), const wxColour& back = wxColour(60, 60, 60));
    ~TestFrame();
    TestFrame(const TestFrame&) = delete;
    TestFrame& operator=(const TestFrame&) = delete;

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

// Repaints the window and runs the event loop until it has been painted or the deadline
// passes; false when it was not painted.
bool WaitForPaint(wxWindow* window, std::chrono::milliseconds limit = std::chrono::milliseconds::zero());

// Runs the event loop until none of the windows has been painted for `quiet`; false when
// paints still came at the deadline. For counting later paints on a loaded machine, where
// a window's first paints can come late.
bool WaitForPaintsToStop(const std::vector<wxWindow*>& windows,
                         std::chrono::milliseconds quiet = std::chrono::milliseconds(300),
                         std::chrono::milliseconds limit = std::chrono::milliseconds::zero());

// Gives a window the keyboard focus, waiting until the toolkit reports it.
bool FocusOn(wxWindow* window);

// An XPM picture of one face colour with a one-pixel border.
class Xpm {
public:
    Xpm(int width, int height, const std::string& face, const std::string& edge = "#202020");
    const char* const* data() const { return m_rows.data(); }

private:
    std::vector<std::string> m_text;
    std::vector<const char*> m_rows;
};

// Saves what the window shows as PNG into the test output folder; returns the path.
std::string SaveShot(wxWindow* window, const std::string& name);

} // namespace testkit

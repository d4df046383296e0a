#pragma once

#include <wx/event.h>

class wxWindow;

namespace sonvia {

// Holds back the drawing of the top-level window of `window` while the program lays it out
// in several steps, some of which make the toolkit draw at once (the docking manager and the
// notebook do): the window is drawn once afterwards, laid out. A frozen window would be drawn
// blank by those paints instead. Nothing is held where the toolkit draws otherwise.
class HeldDrawing {
public:
    explicit HeldDrawing(wxWindow* window);
    ~HeldDrawing();
    HeldDrawing(const HeldDrawing&) = delete;
    HeldDrawing& operator=(const HeldDrawing&) = delete;

private:
    void* m_held = nullptr;
};

// Pushed onto a window's handlers ahead of the others, it holds the window's drawing while
// they handle a size event of the window: a docking manager lays the whole window out then.
class DrawnAfterSizing : public wxEvtHandler {
public:
    explicit DrawnAfterSizing(wxWindow& window) : m_window(window) {}
    bool ProcessEvent(wxEvent& event) override;

private:
    wxWindow& m_window;
};

} // namespace sonvia

#pragma once
// The mouse wheel turned over the program by the X server's own test input (XTest, which the
// toolkit's simulator uses for the pointer and the keys: its wheel is missing in wxWidgets
// 3.2), and the spot of a window where no child of it is under the pointer.
#include <functional>

#include <wx/gdicmn.h>
#include <wx/window.h>

namespace sonvia::test {

// The buttons of the wheel as the X server numbers them.
constexpr int kWheelUp = 4;
constexpr int kWheelDown = 5;
constexpr int kWheelLeft = 6;
constexpr int kWheelRight = 7;

// Moves the pointer to the screen point and turns the wheel `clicks` times there, Shift held
// when asked, each click once the program has got the one before. False, with the test
// failed, when the display has no test input or the program did not get every click.
bool Wheel(const wxPoint& at, int button, int clicks, bool shift = false);

// A point of `within` (the window's client area on the screen when empty) where the window
// itself, not one of its children, is under the pointer; the middle when there is none.
wxPoint BareSpot(wxWindow& window, wxRect within = wxRect());

// Turns the wheel one click at a time, each over a bare spot of the window found afresh (the
// scrolled content moves under the pointer), until `done` holds or `most` clicks are turned;
// returns done().
bool WheelUntil(wxWindow& window, int button, int most, const std::function<bool()>& done);

} // namespace sonvia::test

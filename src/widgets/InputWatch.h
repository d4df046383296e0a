#pragma once
// Keys scroll, clicks do not: a window that scrolls to show the control taking the keyboard
// asks whether the user's latest input was the mouse's or a key's.

namespace sonvia {

// The input is watched while any watch lives. The watch sees each event before any window
// does, so it knows before a press moves the focus.
class InputWatch {
public:
    InputWatch();
    ~InputWatch();
    InputWatch(const InputWatch&) = delete;
    InputWatch& operator=(const InputWatch&) = delete;

    // True from a press of any mouse button or a turn of the wheel until the next key.
    static bool LastWasMouse();
};

} // namespace sonvia

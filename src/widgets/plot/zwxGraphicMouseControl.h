#pragma once

#include <wx/window.h>

// Mouse overlay window of the widget kit, kept for creation by name; the plot handles
// its mouse itself.
class zwxGraphicMouseControl : public wxWindow {
public:
    zwxGraphicMouseControl() = default;

private:
    wxDECLARE_DYNAMIC_CLASS(zwxGraphicMouseControl);
};

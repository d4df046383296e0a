#pragma once

#include <wx/colour.h>
#include <wx/object.h>

#include "widgets/response/ObjectArray.h"

// One drag handle of the plot: where it sits (Hz, dB), how it looks and whether the
// mouse can take it.
class zwxFilterDragControl : public wxObject {
public:
    zwxFilterDragControl() { Reset(); }
    zwxFilterDragControl(const zwxFilterDragControl& other) : wxObject() { *this = other; }
    zwxFilterDragControl& operator=(const zwxFilterDragControl& other);

    void Reset();
    void Set(int band_, int shape_, double frequency_, double value_, const wxColour& colour_, bool flag_,
             bool active_);

    int band = 0;              // the owner's number; the plot only copies it
    int shape = 0;             // 0 or 1 circle, 2 square, other values not drawn
    double frequency = 0.0;    // Hz
    double value = 0.0;        // dB on the magnitude axis
    wxColour colour;           // outline, and fill while selected
    bool flag = false;         // the owner's; the plot does not read it
    bool active = false;       // only an active handle can be hit

private:
    wxDECLARE_DYNAMIC_CLASS(zwxFilterDragControl);
};

class zwxFilterDragControlArray : public sonvia::ObjectArray<zwxFilterDragControl> {};

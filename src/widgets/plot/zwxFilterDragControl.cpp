/*
 * Gives drag handles value semantics: assignment and resetting both go through one setter.
 */
#include "widgets/plot/zwxFilterDragControl.h"

wxIMPLEMENT_DYNAMIC_CLASS(zwxFilterDragControl, wxObject);

zwxFilterDragControl& zwxFilterDragControl::operator=(const zwxFilterDragControl& other)
{
    // The copy constructor comes through here too, so a new field must be added to Set and to this
    // call, or copies lose it.
    Set(other.band, other.shape, other.frequency, other.value, other.colour, other.flag, other.active);
    return *this;
}

void zwxFilterDragControl::Reset()
{
    Set(0, 0, 0.0, 0.0, wxColour(255, 255, 255), false, false);
}

void zwxFilterDragControl::Set(int band_, int shape_, double frequency_, double value_, const wxColour& colour_,
                               bool flag_, bool active_)
{
    band = band_;
    shape = shape_;
    frequency = frequency_;
    value = value_;
    colour = colour_;
    flag = flag_;
    active = active_;
}

#pragma once

#include <wx/colour.h>

// The colours the device faces paint their controls with.
namespace sonvia::facecolours {

inline const wxColour kBlack(0, 0, 0);
inline const wxColour kWhite(255, 255, 255);
inline const wxColour kGreen(0, 255, 0);
inline const wxColour kOrange(255, 128, 0);
inline const wxColour kRed(255, 0, 0);
inline const wxColour kBlue(0, 0, 255);

} // namespace sonvia::facecolours

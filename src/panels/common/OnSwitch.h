#pragma once

#include <wx/string.h>
#include <wx/window.h>

class zwxButton;
class zwxCheckButton;

namespace sonvia {

// An on/off check button with 36 x 18 faces (pressed is on), the label in the boxed font,
// black on (0, 0, 100).
zwxCheckButton* MakeOnSwitch(wxWindow* parent, wxWindowID id, const wxString& label);
// The same with a pressed face in a darker grey: the state shows as pressed or released,
// never as a colour.
zwxCheckButton* MakePressSwitch(wxWindow* parent, wxWindowID id, const wxString& label);
// A push button with the same faces as the on/off switch.
zwxButton* MakePushSwitch(wxWindow* parent, wxWindowID id, const wxString& label);

} // namespace sonvia

#pragma once

#include <wx/string.h>
#include <wx/window.h>

class zwxButton;
class zwxCheckButton;

namespace sonvia {

// An on/off check button with 36 x 18 faces (pressed is on), the label in the boxed font,
// black on (0, 0, 100).
zwxCheckButton* MakeOnSwitch(wxWindow* parent, wxWindowID id, const wxString& label);
// A push button with the same faces.
zwxButton* MakePushSwitch(wxWindow* parent, wxWindowID id, const wxString& label);

} // namespace sonvia

#pragma once

#include <wx/string.h>

class wxControlWithItems;
class wxStaticText;
class wxWindow;

namespace sonvia {

// The setup panels' title: a static text in the title font (10 point bold).
wxStaticText* MakeTitle(wxWindow* parent, const wxString& text);
// A caption or read-only text in the 10 point font, normal or bold.
wxStaticText* MakeCaption(wxWindow* parent, const wxString& text, bool bold = false);
// The amplifier's and processor's value look: bold 8 point (0, 0, 140) on (211, 240, 254).
void ApplyValueLook(wxWindow& control);
// A drop-down list at least `width` wide and wide enough to show its widest entry whole
// in its own font beside its button.
void WidenToEntries(wxControlWithItems& list, int width);

} // namespace sonvia

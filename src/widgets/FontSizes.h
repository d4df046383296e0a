#pragma once

class wxControlWithItems;
class wxWindow;

namespace sonvia {

// The height of a one-line text field in its font: the toolkit would take it from its theme
// and, on GTK, from where it last drew the text.
int TextFieldHeight(const wxWindow& field);

// The width of a drop-down list that shows its widest entry whole, in its font (trailing
// blanks of an entry show as nothing), with the room of the list's frame and button.
int ListWidthForEntries(const wxControlWithItems& list);

// GTK sizes a native label or text field by theme styles that it applies only to windows it
// shows: measured while hidden, a page would take other sizes once shown. This gives every
// label and one-line text field below `root` without a size of its own one made from its font
// alone, the same before and after the toolkit styles it, and every drop-down list without a
// width of its own the width of its widest entry; true when one changed.
bool SizeTextsByFont(wxWindow& root);

// Brings a panel's minimum size, and first those of the panels it holds, to what they hold;
// true when one changed.
bool FitToHeld(wxWindow* panel);

// SizeTextsByFont, then the panels of the page (not the page itself) fitted to what they now
// hold and the page laid out; true when a size changed.
bool FitToFonts(wxWindow& page);

} // namespace sonvia

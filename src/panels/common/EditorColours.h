#pragma once

class CSettings;
class wxColour;
class wxWindow;

namespace sonvia {

// Gives a window of the editor (pane, notebook, page) the colours of the settings' colour
// element "Editor": its second colour as background, its first as foreground. A scheme
// without that element leaves the window's colours as they are.
void ApplyEditorColours(wxWindow& window, const CSettings& settings);

// Sets both colours with one restyle of the toolkit's widget instead of two.
void SetColours(wxWindow& window, const wxColour& background, const wxColour& foreground);

} // namespace sonvia

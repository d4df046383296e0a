#pragma once

class wxWindow;

namespace sonvia {

// GTK restyles a control for a new state (disabled, checked) when it next looks at its style,
// and in a window on the screen it fades the control from its old look into the new one: a
// page shown just after it was built would fade in its first picture. This brings the look of
// every control below `root` up to its present state now, with the theme's fades off for that
// one restyle, so that the page's first picture is its final one; later changes fade as the
// theme has them.
void TakePresentStates(wxWindow& root);

} // namespace sonvia

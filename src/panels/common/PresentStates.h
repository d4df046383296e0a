#pragma once

class wxWindow;

namespace sonvia {

// GTK takes a control's new state (disabled, checked) into its look only when it next
// measures or draws the control, and the controls of a page built hidden it first draws
// when the page shows: the theme then fades each from the look it was made with into its
// state. This has the toolkit take the present state of every control below `root` into its
// look now, while the page is not shown, so that its first picture is its final one.
void TakePresentStates(wxWindow& root);

} // namespace sonvia

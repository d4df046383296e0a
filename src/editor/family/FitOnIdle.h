#pragma once

#include <functional>
#include <vector>

class wxWindow;

namespace sonvia {

// Brings a panel's minimum size, and first those of the row panels it holds, to what they
// hold once the toolkit has measured their boxed fields; true when one changed.
bool FitToHeld(wxWindow* panel);

// Fits the page's panels (read afresh: a rebuilt page has new ones, none when empty) on
// idle while the page is on screen, and lays the page out again when one changed; done
// once a few passes in a row found nothing to change.
void FitOnIdle(wxWindow& page, std::function<std::vector<wxWindow*>()> panels);

} // namespace sonvia

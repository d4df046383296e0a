#pragma once

class wxButton;
class wxDialog;

namespace sonvia {

// Makes `button` the dialog's default button, which Enter presses wherever the focus is:
// also on a check box, a choice or a list, which keep Space for themselves. Enter stays
// with a focused button (it presses that one) and with a text that takes Enter itself
// (several lines or its own Enter event). A dialog that would open on another button
// opens on its default one.
void SetDefaultButton(wxDialog& dialog, wxButton& button);

} // namespace sonvia

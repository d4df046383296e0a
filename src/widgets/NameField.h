#pragma once

#include <wx/validate.h>

class wxCommandEvent;
class wxKeyEvent;
class wxString;

namespace sonvia {

// The validator of every name field (device, channel, preset, program and array names): a
// name goes to a device byte by byte in its 8-bit code page, so the field takes only the
// characters that code page draws. A typed character outside them is not taken; text
// pasted or set with an event loses such characters, and the field stays marked changed.
class NameFieldValidator : public wxValidator {
public:
    NameFieldValidator();
    // The validator has no state; a copy would lose the bindings the constructor makes.
    wxObject* Clone() const override { return new NameFieldValidator(); }
    bool Validate(wxWindow*) override { return true; }
    bool TransferToWindow() override { return true; }
    bool TransferFromWindow() override { return true; }

private:
    void OnChar(wxKeyEvent& event);
    void OnText(wxCommandEvent& event);
};

// The characters of `text` that a name field takes, in order.
wxString NameFieldText(const wxString& text);

} // namespace sonvia

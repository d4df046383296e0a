/*
 * Holds a text control to the characters that IsCp1252Printable accepts, at two points. OnChar
 * stops a typed character by not skipping its event; OnText filters whatever else reached the
 * field, once it is there.
 */
#include "widgets/NameField.h"

#include <algorithm>

#include <wx/textctrl.h>

#include "util/CodePage.h"

namespace sonvia {

NameFieldValidator::NameFieldValidator()
{
    Bind(wxEVT_CHAR, &NameFieldValidator::OnChar, this);
    Bind(wxEVT_TEXT, &NameFieldValidator::OnText, this);
}

void NameFieldValidator::OnChar(wxKeyEvent& event)
{
    // Keys without a character, and control keys (Backspace, Enter, Ctrl+V), are the field's.
    const wxChar key = event.GetUnicodeKey();
    if (key == WXK_NONE || key < WXK_SPACE || event.HasAnyModifiers() || IsCp1252Printable(key))
        event.Skip();
}

void NameFieldValidator::OnText(wxCommandEvent& event)
{
    event.Skip();
    auto* field = wxDynamicCast(GetWindow(), wxTextCtrl);
    if (field == nullptr)
        return;
    const wxString text = field->GetValue();
    const wxString taken = NameFieldText(text);
    if (taken == text)
        return;
    // The caret moves back by the number of characters dropped: at 7 in a text of 7 that loses 2,
    // it goes to 5.
    const long at = field->GetInsertionPoint() - static_cast<long>(text.length() - taken.length());
    // ChangeValue sends no text event, so this handler is not entered again, but it clears the
    // modified flag, which MarkDirty sets once more.
    field->ChangeValue(taken);
    field->SetInsertionPoint(std::max(0L, std::min(at, field->GetLastPosition())));
    field->MarkDirty();
}

wxString NameFieldText(const wxString& text)
{
    wxString taken;
    taken.reserve(text.length());
    for (wxUniChar ch : text)
        if (IsCp1252Printable(ch))
            taken.append(1, ch);
    return taken;
}

} // namespace sonvia

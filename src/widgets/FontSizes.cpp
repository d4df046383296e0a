#include "widgets/FontSizes.h"

#include <algorithm>

#include <wx/arrstr.h>
#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace sonvia {

namespace {

// The least height the program's rows give a field.
constexpr int kLeastFieldHeight = 20;
// The field's frame and the room above and below its text.
constexpr int kFieldFrame = 4;
// The toolkit's text insets and the drop-down button beside the text.
constexpr int kListFrameAndButton = 62;
// A field of no given width holds this much text, as the toolkit's own default, and its
// frame and margins on either side.
constexpr int kDefaultTextWidth = 80;
constexpr int kFieldMargin = 8;

bool SetUnsetMin(wxWindow& window, wxSize size)
{
    const wxSize min = window.GetMinSize();
    if (min.x != -1)
        size.x = min.x;
    if (min.y != -1)
        size.y = min.y;
    if (size == min)
        return false;
    window.SetMinSize(size);
    return true;
}

// The size of the text's lines in the window's font, one above the other.
wxSize TextExtent(const wxWindow& window, const wxString& text)
{
    wxSize extent;
    for (const wxString& line : wxSplit(text, '\n', '\0')) {
        const wxSize size = window.GetTextExtent(line.empty() ? wxString("W") : line);
        extent.x = std::max(extent.x, line.empty() ? 0 : size.x);
        extent.y += size.y;
    }
    return extent;
}

} // namespace

int ListWidthForEntries(const wxControlWithItems& list)
{
    int widest = 0;
    for (unsigned int i = 0; i < list.GetCount(); ++i)
        widest = std::max(widest, list.GetTextExtent(wxString(list.GetString(i)).Trim()).x);
    return widest + kListFrameAndButton;
}

int TextFieldHeight(const wxWindow& field)
{
    return std::max(kLeastFieldHeight, field.GetCharHeight() + kFieldFrame);
}

bool SizeTextsByFont(wxWindow& root)
{
    bool changed = false;
    for (wxWindow* child : root.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (auto* label = dynamic_cast<wxStaticText*>(child)) {
            const wxSize extent = TextExtent(*label, label->GetLabelText());
            // As the toolkit's own measure: one pixel more, so that the text never wraps.
            changed = SetUnsetMin(*label, wxSize(extent.x + 1, extent.y)) || changed;
        } else if (auto* list = dynamic_cast<wxComboBox*>(child)) {
            changed = SetUnsetMin(*list, wxSize(ListWidthForEntries(*list), -1)) || changed;
        } else if (auto* field = dynamic_cast<wxTextCtrl*>(child); field && field->IsSingleLine()) {
            changed = SetUnsetMin(*field, wxSize(kDefaultTextWidth + 2 * kFieldMargin, TextFieldHeight(*field))) ||
                      changed;
        }
        changed = SizeTextsByFont(*child) || changed;
    }
    return changed;
}

bool FitToHeld(wxWindow* panel)
{
    bool fitted = false;
    for (wxWindow* child : panel->GetChildren())
        if (child->GetSizer() && !child->IsTopLevel())
            fitted = FitToHeld(child) || fitted;
    panel->InvalidateBestSize();
    const wxSize best = panel->GetBestSize();
    if (panel->GetMinSize() != best) {
        panel->SetMinSize(best);
        fitted = true;
    }
    return fitted;
}

bool FitToFonts(wxWindow& page)
{
    if (!SizeTextsByFont(page))
        return false;
    for (wxWindow* child : page.GetChildren())
        if (child->GetSizer() && !child->IsTopLevel())
            FitToHeld(child);
    page.Layout();
    return true;
}

} // namespace sonvia

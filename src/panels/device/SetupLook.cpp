#include "panels/device/SetupLook.h"

#include <algorithm>
#include <memory>

#include <wx/ctrlsub.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "panels/common/PanelFamily.h"
#include "panels/common/PanelRows.h"
#include "widgets/KitFont.h"
#include "widgets/IdleEvents.h"

namespace sonvia {

wxStaticText* MakeCaption(wxWindow* parent, const wxString& text, bool bold)
{
    auto* caption = new wxStaticText(parent, wxID_STATIC, text);
    caption->SetFont(KitFont(10, bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL));
    return caption;
}

wxStaticText* MakeTitle(wxWindow* parent, const wxString& text)
{
    return MakeCaption(parent, text, true);
}

void ApplyValueLook(wxWindow& control)
{
    ApplyFamilyLook(PanelRows<family::Ruvo>::look, control);
}

void WidenToEntries(wxControlWithItems& list, int width)
{
    // The toolkit's text insets and the drop-down button beside the text.
    constexpr int kFrameAndButton = 52;
    // Trailing blanks of an entry show as nothing.
    for (unsigned int i = 0; i < list.GetCount(); ++i)
        width = std::max(width, list.GetTextExtent(wxString(list.GetString(i)).Trim()).x + kFrameAndButton);
    list.SetMinSize(wxSize(width, -1));
}

void RefitWhenShown(wxWindow& panel, wxWindow& field)
{
    auto done = std::make_shared<bool>(false);
    // The field's own idle event follows the toolkit's styling of the field.
    WantIdleEvents(field);
    field.Bind(wxEVT_IDLE, [&panel, &field, done](wxIdleEvent& event) {
        event.Skip();
        if (*done || !field.IsShownOnScreen())
            return;
        *done = true;
        for (wxWindow* child : panel.GetChildren())
            child->InvalidateBestSize();
        if (wxSizer* sizer = panel.GetSizer()) {
            panel.SetMinSize(wxDefaultSize);
            sizer->SetSizeHints(&panel);
        }
        if (wxWindow* parent = panel.GetParent())
            parent->Layout();
    });
}

} // namespace sonvia

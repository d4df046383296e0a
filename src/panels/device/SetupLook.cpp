/*
 * Makes the texts and value lists of the setup panels look alike, with fonts from KitFont and
 * value colours from one family's look table.
 */
#include "panels/device/SetupLook.h"

#include <algorithm>

#include <wx/ctrlsub.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "panels/common/PanelFamily.h"
#include "panels/common/PanelRows.h"
#include "widgets/FontSizes.h"
#include "widgets/KitFont.h"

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
    // Sets only the minimum width, for the sizer to respect; -1 leaves the height at its default.
    list.SetMinSize(wxSize(std::max(width, ListWidthForEntries(list)), -1));
}

} // namespace sonvia

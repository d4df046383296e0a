#include "panels/common/EditorColours.h"

#include <wx/window.h>

#include "appstate/CSettings.h"

namespace sonvia {

void ApplyEditorColours(wxWindow& window, const CSettings& settings)
{
    for (const CElement_colour& element : settings.m_colourElements) {
        if (element.m_name == "Editor") {
            SetColours(window, element.m_background, element.m_foreground);
            return;
        }
    }
}

void SetColours(wxWindow& window, const wxColour& background, const wxColour& foreground)
{
    // The toolkit takes both colours on the restyle that a new foreground makes; when the
    // foreground stays, the background restyles alone.
    const bool newForeground = !window.UseForegroundColour() || window.GetForegroundColour() != foreground;
    if (!newForeground) {
        window.SetBackgroundColour(background);
        return;
    }
    window.wxWindowBase::SetBackgroundColour(background);
    window.SetForegroundColour(foreground);
}

} // namespace sonvia

#include "panels/common/EditorColours.h"

#include <wx/window.h>

#include "appstate/CSettings.h"

namespace sonvia {

void ApplyEditorColours(wxWindow& window, const CSettings& settings)
{
    for (const CElement_colour& element : settings.m_colourElements) {
        if (element.m_name == "Editor") {
            window.SetBackgroundColour(element.m_background);
            window.SetForegroundColour(element.m_foreground);
            return;
        }
    }
}

} // namespace sonvia

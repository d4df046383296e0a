#include "widgets/TextFit.h"

#include <algorithm>

#include <wx/window.h>

namespace sonvia {

int WidestText(const wxWindow& window, const wxArrayString& texts)
{
    int widest = 0;
    for (const wxString& text : texts)
        widest = std::max(widest, window.GetTextExtent(text).x);
    return widest;
}

int WidestText(const wxWindow& window, std::initializer_list<wxString> texts)
{
    wxArrayString list;
    for (const wxString& text : texts)
        list.push_back(text);
    return WidestText(window, list);
}

} // namespace sonvia

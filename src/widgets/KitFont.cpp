/*
 * Builds fonts on one face name, which is looked up once and then reused.
 */
#include "widgets/KitFont.h"

#include <wx/fontenum.h>

namespace sonvia {

wxString KitFaceName()
{
    static const wxString face = wxFontEnumerator::IsValidFacename("Liberation Sans") ? wxString("Liberation Sans")
                                                                                       : wxString();
    return face;
}

wxFont KitFont(int points, wxFontWeight weight)
{
    // With an empty face name the swiss family decides the face.
    return wxFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS).FaceName(KitFaceName()).Weight(weight));
}

} // namespace sonvia

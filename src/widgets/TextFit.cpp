#include "widgets/TextFit.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/window.h>

namespace sonvia {

namespace {

// Below this texts are no longer read on a printed page.
constexpr double kSmallestPoints = 3.0;
// Halving steps of a size search: about 0.05 pt on the report sizes.
constexpr int kSearchSteps = 8;

wxFont AtSize(const wxFont& font, double points)
{
    wxFont sized(font);
    sized.SetFractionalPointSize(points);
    return sized;
}

} // namespace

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

wxFont ShrinkFontUntil(const wxFont& font, const std::function<bool(const wxFont&)>& fits)
{
    if (fits(font))
        return font;
    double tooLarge = font.GetFractionalPointSize();
    double fitting = std::min(kSmallestPoints, tooLarge);
    for (int step = 0; step < kSearchSteps; ++step) {
        const double middle = (fitting + tooLarge) / 2;
        if (fits(AtSize(font, middle)))
            fitting = middle;
        else
            tooLarge = middle;
    }
    return AtSize(font, fitting);
}

wxFont FontForLineHeight(wxDC& dc, const wxFont& font, int height)
{
    const wxFont old = dc.GetFont();
    const auto lineHeight = [&dc](const wxFont& f) {
        dc.SetFont(f);
        return dc.GetCharHeight();
    };
    const int measured = lineHeight(font);
    wxFont fitted = font;
    if (measured > 0 && height > 0) {
        // Line heights grow about in proportion to the size; start a little above the
        // proportional one and come down to the first that fits.
        const double estimate = font.GetFractionalPointSize() * height / measured * 1.15;
        fitted = ShrinkFontUntil(AtSize(font, estimate), [&](const wxFont& f) { return lineHeight(f) <= height; });
    }
    if (old.IsOk())
        dc.SetFont(old);
    return fitted;
}

} // namespace sonvia

/*
 * Builds the plot's two mouse cursors from pixel maps held as constants. Both maps go through one
 * helper that makes an image, marks the hot spot on it and converts it, so a caller gets a
 * finished cursor by value.
 */
#include "widgets/plot/PlotCursors.h"

#include <wx/image.h>

namespace {

// The first string gives width, height, number of colours and characters per pixel, so the rows
// must keep that length and count. The arms cross at column 5, row 5, counted from zero, which is
// the hot spot passed below.
const char* const kHoverCursor[] = {
    "13 13 2 1",
    "  c None",
    ". c #FBFBFB",
    "     .       ",
    "    ...      ",
    "   . . .     ",
    "  .  .  .    ",
    " .   .   .   ",
    "...........  ",
    " .   .   .   ",
    "  .  .  .    ",
    "   . . .     ",
    "    ...      ",
    "     .       ",
    "             ",
    "             ",
};
const char* const kGrabCursor[] = {
    "23 23 5 1",
    "  c None",
    "v c #561FFB",
    "o c #C5FBFB",
    "w c #FBFBFB",
    "p c #FCFCFC",
    "                       ",
    "            w          ",
    "           wpw         ",
    "          wovow        ",
    "         wovvvow       ",
    "        wovvvvvow      ",
    "       wovvvvvvvow     ",
    "      w woovvvoow w    ",
    "     wow wovvvow wow   ",
    "    wovowwovvvowwovow  ",
    "   wovvoooovvvoooovvow ",
    "  wovvvvvvvvvvvvvvvvvow",
    " wpvvvvvvvvvvvvvvvvvvvp",
    "  wovvvvvvvvvvvvvvvvvow",
    "   wovvoooovvvoooovvow ",
    "    wovowwovvvowwovow  ",
    "     wow wovvvow wow   ",
    "      w woovvvoow w    ",
    "       wovvvvvvvow     ",
    "        wovvvvvow      ",
    "         wovvvow       ",
    "          wovow        ",
    "           wpw         ",
};

wxCursor FromXpm(const char* const* xpm, int hotX, int hotY)
{
    wxImage image(xpm);
    // The hot spot must be on the image before the conversion, because wxCursor reads it from
    // these options.
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotX);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotY);
    return wxCursor(image);
}

} // namespace

namespace sonvia {

wxCursor MakeHandleHoverCursor()
{
    return FromXpm(kHoverCursor, 5, 5);
}

wxCursor MakeHandleGrabCursor()
{
    return FromXpm(kGrabCursor, 12, 12);
}

} // namespace sonvia

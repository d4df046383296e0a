/*
 * Fixed colour constants for the graphs, and a lookup that turns a running number into a palette
 * entry. Each inline variable is one object shared by all source files that include the header, so
 * references to its entries refer to the same colours everywhere.
 */
#pragma once

#include <wx/colour.h>

// Colours of the response graphs, picked by band or output number.
inline const wxColour BandColours[7] = {{255, 0, 0},   {0, 255, 0},    {0, 210, 210},  {255, 200, 0},
                                        {250, 50, 200}, {150, 150, 150}, {200, 150, 50}};
// Pairs with BandColours by index, so a change of order in one array has to be made in the other
// as well.
inline const wxColour BandColoursDark[7] = {{100, 0, 0},   {0, 100, 0},  {0, 90, 90},  {100, 100, 0},
                                            {100, 10, 70}, {50, 50, 50}, {70, 50, 10}};
inline const wxColour DynBandColours[3] = {{255, 0, 0}, {0, 255, 0}, {0, 210, 210}};
inline const wxColour DynBandColoursDark[3] = {{100, 0, 0}, {0, 100, 0}, {0, 90, 90}};
inline const wxColour OutputColours[8] = {{152, 0, 4},    {152, 136, 0},  {82, 118, 12},  {15, 143, 124},
                                          {0, 6, 234},    {143, 15, 120}, {200, 150, 50}, {50, 150, 200}};
inline const wxColour Palette12[12] = {{254, 192, 50}, {76, 186, 41},  {230, 121, 51}, {41, 186, 92},
                                       {200, 176, 19}, {41, 186, 159}, {192, 185, 50}, {41, 126, 186},
                                       {192, 50, 106}, {41, 80, 186},  {143, 50, 192}, {82, 41, 186}};
// Each entry is roughly half of the Palette12 entry at the same index: {254, 192, 50} becomes
// {127, 96, 25}.
inline const wxColour Palette12Dark[12] = {{127, 96, 25}, {38, 93, 22},  {115, 60, 25}, {22, 93, 46},
                                           {100, 88, 10}, {22, 93, 80},  {96, 92, 25},  {22, 63, 93},
                                           {96, 25, 53},  {22, 40, 93},  {74, 25, 96},  {41, 22, 93}};
inline const wxColour ColourCurveGrey{70, 70, 70};
inline const wxColour ColourDarkTeal{48, 112, 108};
inline const wxColour ColourAnalyserA{82, 102, 173};
inline const wxColour ColourAnalyserB{4, 175, 167};
inline const wxColour ColourAnalyserC{82, 102, 173};
inline const wxColour ColourAnalyserD{4, 175, 167};
inline const wxColour ColourAnalyserE{118, 252, 245};
inline const wxColour ColourBlack{0, 0, 0};
inline const wxColour ColourPaleCyan{215, 238, 237};
inline const wxColour ColourSilver{192, 192, 192};
inline const wxColour ColourDarkGrey{70, 70, 70};

// Palette entry by number; numbers beyond the palette wrap around.
template <size_t N>
const wxColour& PaletteColour(const wxColour (&palette)[N], int index)
{
    // The count is made signed so that a negative index keeps its sign in the remainder.
    const int n = static_cast<int>(N);
    // C++ remainders take the sign of the index, hence the second step: with 7 entries, -1 gives
    // -1, then 6, and 9 gives 2.
    return palette[((index % n) + n) % n];
}

#pragma once

#include <array>

#include <wx/colour.h>

#include "panels/common/PanelFamily.h"
#include "panels/common/PanelRows.h"

class CDeviceNode;
class CDynEq;
class CParEq;
class CXovEq;
class wxWindow;

namespace sonvia {

class DynEqBand;
class ParEqRow;
class XovRow;
// Window ids of a dynamic-EQ band: its two meters, on/off button, four value fields,
// shape and time lists and its two toggles, and, where the family has them, the released
// halves of the two pairs and the band tag; wxID_ANY where the window system chooses.
struct DynEqIds {
    int levelMeter;
    int gainMeter;
    int onOff;
    RowIds freq;
    RowIds gain;
    RowIds band;
    RowIds thresh;
    int shapeList;
    int timeList;
    int above;
    int side;
    int below;
    int norm;
    int tag;
};

// What the EQ and crossover panels of one device family differ in, beside
// the family's look (PanelFamily).
struct EqFamily {
    const PanelFamily* look;
    // Band row: on/off, frequency down/box/up, gain, shape, slope, type list, clear;
    // 15 consecutive ids from here.
    int parEqFirstId;
    // Crossover row: label, type list, down, box, up.
    int xovFirstId;
    // Text colour of a row that is not highlighted; invalid: the control's default.
    wxColour unhighlighted;
    // A row or field losing the focus tells the section "SETFOCUS" with band 256.
    bool focusLossNotifies;
    // Static EQ: clipboard format, column heads (empty-ended), clear column.
    const char* staticEqFormat;
    std::array<const char*, 8> staticEqHeads;
    std::array<int, 8> staticEqHeadWidths;
    // Crossover section: pop-up menu with clipboard and "*.xov" files.
    bool xoverPresets;
    // The family's row classes.
    ParEqRow* (*makeParEqRow)(wxWindow* parent, CParEq* band, CDeviceNode* node);
    XovRow* (*makeXovRow)(wxWindow* parent, CXovEq* filter, CDeviceNode* node, int kind);
    // Dynamic EQ: the band's ids, the space between the section's bands and the band class
    // (null while the family has none).
    DynEqIds dynEq;
    int dynEqGap;
    DynEqBand* (*makeDynEqBand)(wxWindow* parent, CDynEq* band, CDeviceNode* node);
    // The band row's reset button: label and colours (invalid: the control's defaults).
    const char* resetLabel;
    wxColour resetBack;
    wxColour resetText;
    // Window ids of the crossover section and of an output's static EQ section.
    int xoverSectionId;
    int outStaticEqId;
    // Crossover row: a frame of its size in its text colour (corner radius 3, no fill).
    bool xovRowFrame = false;
    // Crossover row: leaving the frequency field unchanged keeps the highlight; else it
    // clears it.
    bool xovKeepsHighlight = false;
};

// The families' rows: PanelRows<family>::eq.

// The highlight of the selected row's value texts.
inline const wxColour kRowHighlight{200, 0, 0};

} // namespace sonvia

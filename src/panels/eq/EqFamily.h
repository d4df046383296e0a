#pragma once

#include <array>

#include <wx/colour.h>

#include "panels/common/PanelRows.h"

class CDeviceNode;
class CParEq;
class CXovEq;
class wxWindow;

namespace sonvia {

class ParEqRow;
class XovRow;
struct PanelFamily;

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
};

// The families' rows: PanelRows<family>::eq.

// The highlight of the selected row's value texts.
inline const wxColour kRowHighlight{200, 0, 0};

} // namespace sonvia

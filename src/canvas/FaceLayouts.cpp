/*
 * Supplies the constant data that turns the one ShapeFace class into four device faces, and the
 * constructors that tie each window class to its table. ShapeFace keeps only a pointer to its
 * table and reads it when it builds controls, matches clicks and applies family rules, so the
 * tables are static and constant. Values are given by position and must follow the field order of
 * FaceTraits. Bit numbers follow the numbering of FaceData::Flag.
 */
#include "canvas/ShapeFace.h"

// The four families' faces: each a table of its controls and rules, and a thin class
// created by name.
using sonvia::FaceButtonSpec;
using sonvia::FaceFamily;
using sonvia::FaceTraits;

// Buttons in row order: label, id, window name, Signal-view label, input?, channel, k,
// green bit, orange bit.
const FaceTraits sonvia::FaceRows<sonvia::family::Ruvo>::face{
    FaceFamily::Amplifier, 10084, "ID_RUVOSHAPEPANEL", 10091, "ID_PGroup", 2, 4, 2,
    {{
        {"I1", 10071, "ID_PButtonI1", nullptr, true, 0, 0, 0, 1},
        {"I2", 10000, "ID_PButtonI2", nullptr, true, 1, 1, 2, 3},
        {"O1", 10080, "ID_PButtonO1", nullptr, false, 0, 2, -1, 9},
        {"O2", 10002, "ID_PButtonO2", nullptr, false, 1, 3, -1, 11},
        {"I3", 10004, "ID_PButtonI3", nullptr, true, 2, 4, 4, 5},
        {"I4", 10006, "ID_PButtonI4", nullptr, true, 3, 5, 6, 7},
        {"O3", 10007, "ID_PButtonO3", nullptr, false, 2, 6, -1, 13},
        {"O4", 10009, "ID_PButtonO4", nullptr, false, 3, 7, -1, 15},
    }},
    wxSize(22, 20), wxSize(93, 20), false, {16, 17},
    true, true, false, true, 0, true, false, false};

// Row order and k differ here: each row starts with an input, while k counts both inputs first and
// then the outputs, so B is k 1 at index 4. An output's orange bit is 2 x (channel + 2) + 1:
// button 5, channel 4, gives 13.
const FaceTraits sonvia::FaceRows<sonvia::family::Lm>::face{
    FaceFamily::Processor, 10070, "ID_LMSHAPEPANEL", 10091, "ID_PGroup", 2, 4, 1,
    {{
        {"A", 10071, "ID_PButtonA", nullptr, true, 0, 0, 0, 1},
        {"1", 10072, "ID_PButton1", nullptr, false, 0, 2, -1, 5},
        {"3", 10073, "ID_PButton3", nullptr, false, 2, 4, -1, 9},
        {"5", 10079, "ID_PButton5", nullptr, false, 4, 6, -1, 13},
        {"B", 10080, "ID_PButtonB", nullptr, true, 1, 1, 2, 3},
        {"2", 10081, "ID_PButton2", nullptr, false, 1, 3, -1, 7},
        {"4", 10082, "ID_PButton4", nullptr, false, 3, 5, -1, 11},
        {"6", 10083, "ID_PButton6", nullptr, false, 5, 7, -1, 15},
    }},
    wxSize(20, 20), wxSize(60, 20), false, {-1, -1},
    false, false, false, false, 0, false, false, false};

// Only three of the eight array places are filled; the rest are zeroed, k included, so a loop past
// rows x perRow would take them for k 0. The name label is as wide as the buttons together: 3 x 27
// = 81.
const FaceTraits sonvia::FaceRows<sonvia::family::Mizo>::face{
    FaceFamily::Loudspeaker2, 10102, "ID_MIZZOSHAPEPANEL", 10091, "ID_PGroup", 1, 3, 0,
    {{
        {"B1", 10103, "ID_PButton1", "I", true, 0, 0, 16, 18},
        {"B2", 10104, "ID_PButton2", "L", false, 0, 1, -1, 20},
        {"B3", 10105, "ID_PButton3", "H", false, 1, 2, -1, 21},
    }},
    wxSize(27, 20), wxSize(81, 20), true, {23, -1},
    true, false, false, true, 0, false, false, false};

// With relayoutAlways set, dataStateRelayout makes no difference in RefreshFace. Protection bit 23
// is not read while the node is in its boot loader.
const FaceTraits sonvia::FaceRows<sonvia::family::Brisa>::face{
    FaceFamily::Loudspeaker1, 10090, "ID_BRISASHAPEPANEL", 10092, "ID_PButtonGroup", 1, 3, 0,
    {{
        {"B1", 10093, "ID_PButton1", "I", true, 0, 0, 16, 18},
        {"B2", 10131, "ID_PButton2", "L", false, 0, 1, -1, 20},
        {"B3", 10143, "ID_PButton3", "H", false, 1, 2, -1, 21},
    }},
    wxSize(27, 20), wxSize(81, 20), true, {23, -1},
    true, true, true, true, 3, false, true, true};

// The default constructor lets wxWidgets build the class by name; it only picks the table, and no
// window exists until Create runs. The other one creates the window at once.
#define SONVIA_FACE_CLASS(Name, Family)                                                                           \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, sonvia::ShapeFace);                                                           \
    Name::Name() : sonvia::ShapeFace(sonvia::FaceRows<Family>::face) {}                                           \
    Name::Name(wxWindow* parent, CDeviceNode* node, const wxPoint& pos)                                           \
        : sonvia::ShapeFace(sonvia::FaceRows<Family>::face, parent, node, pos)                                    \
    {                                                                                                             \
    }

// A further family needs its table, a FaceRows specialisation and a class declaration before its
// line here.
SONVIA_FACE_CLASS(RuvoShapePanel, sonvia::family::Ruvo)
SONVIA_FACE_CLASS(MizoShapePanel, sonvia::family::Mizo)
SONVIA_FACE_CLASS(LmShapePanel, sonvia::family::Lm)
SONVIA_FACE_CLASS(BrisaShapePanel, sonvia::family::Brisa)

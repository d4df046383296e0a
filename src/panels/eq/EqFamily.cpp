/*
 * Holds one constant table per device family with everything in which its EQ and crossover panels
 * differ: window ids, colours, column heads, behaviour flags and the functions that make its row
 * classes. Code that builds a panel calls through these function pointers and gets the base row
 * type back, so it need not know the concrete class. The entries are positional and must stay in
 * the order of EqFamily's fields.
 */
#include "panels/eq/EqFamily.h"

#include "panels/common/PanelFamily.h"
#include "panels/eq/DynEqBand.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/XoverSection.h"

namespace sonvia {

namespace {

// A constructor has no address to store in a table, so each of these templates wraps one in a
// plain function with a common signature.
template <class Row>
ParEqRow* MakeParEqRow(wxWindow* parent, CParEq* band, CDeviceNode* node)
{
    return new Row(parent, band, node);
}

template <class Row>
XovRow* MakeXovRow(wxWindow* parent, CXovEq* filter, CDeviceNode* node, int kind)
{
    return new Row(parent, filter, node, kind);
}

template <class Band>
DynEqBand* MakeDynEqBand(wxWindow* parent, CDynEq* band, CDeviceNode* node)
{
    return new Band(parent, band, node);
}

// A band whose controls take consecutive ids from the first (the amplifier's and the
// processor's).
constexpr DynEqIds DynEqIdsFrom(int first)
{
    // The order follows the fields of DynEqIds, not the ids. From 21064 the on/off button gets
    // 21085, the last of 22 ids, and the shape list 21075, between the band and threshold fields.
    return {first,      first + 1,  first + 21, {first + 2, first + 3, first + 4}, {first + 5, first + 6, first + 7},
            {first + 8, first + 9, first + 10}, {first + 12, first + 13, first + 14}, first + 11, first + 15,
            first + 16, first + 18, first + 17, first + 19, first + 20};
}

} // namespace

// The row ids run from 20160 to 20174. The two trailing flags are left out and keep their default,
// false.
const EqFamily PanelRows<family::Brisa>::eq = {
    &PanelRows<family::Brisa>::look,
    20160,
    20145,
    wxColour(),
    false,
    "zwx_processor_brisapeq",
    {"On/Off", "Freq.", "Gain", "Shape", "Slope", "Type", "Clear"},
    {38, 77, 65, 100, 90, 138, 26},
    true,
    &MakeParEqRow<BrisaParEqpanel>,
    &MakeXovRow<BrisaXovEqpanel>,
    {20036, 20037, 20098, {20038, 20039, 20044}, {20045, 20046, 20047}, {20062, 20087, 20088},
     {20090, 20091, 20092}, 20089, 20093, 20000, 20001, wxID_ANY, wxID_ANY, wxID_ANY},
    5,
    &MakeDynEqBand<BrisaDynEqpanel>,
    "C",
    wxColour(),
    wxColour(),
    wxID_ANY,
    wxID_ANY,
};

const EqFamily PanelRows<family::Ruvo>::eq = {
    &PanelRows<family::Ruvo>::look,
    21169,
    21199,
    wxColour(0, 0, 140),
    true,
    "zwx_processor_ruvopeq",
    {" Byp.", "Freq.", "Gain", "Shape", "Slope", "Type", nullptr},
    {30, 85, 65, 100, 90, 140, 0},
    false,
    &MakeParEqRow<RuvoParEqpanel>,
    &MakeXovRow<RuvoXovEqpanel>,
    DynEqIdsFrom(21064),
    1,
    &MakeDynEqBand<RuvoDynEqpanel>,
    "d",
    wxColour(3, 79, 163),
    wxColour(128, 255, 255),
    21037,
    21040,
    true,
    true,
};

const EqFamily PanelRows<family::Lm>::eq = {
    &PanelRows<family::Lm>::look,
    22173,
    22203,
    wxColour(0, 0, 140),
    true,
    "zwx_processor_lmpeq",
    {" Byp.", "Freq.", "Gain", "Shape", "Slope", "Type", nullptr},
    {30, 85, 65, 100, 90, 140, 0},
    false,
    &MakeParEqRow<LmParEqpanel>,
    &MakeXovRow<LmXovEqpanel>,
    DynEqIdsFrom(22069),
    1,
    &MakeDynEqBand<LmDynEqpanel>,
    "d",
    wxColour(3, 79, 163),
    wxColour(128, 255, 255),
    22047,
    22050,
    true,
    true,
};

} // namespace sonvia

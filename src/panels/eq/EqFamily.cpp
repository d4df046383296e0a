#include "panels/eq/EqFamily.h"

#include "panels/common/PanelFamily.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/XoverSection.h"

namespace sonvia {

namespace {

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

} // namespace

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
    "d",
    wxColour(3, 79, 163),
    wxColour(128, 255, 255),
    21037,
    21040,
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
    "d",
    wxColour(3, 79, 163),
    wxColour(128, 255, 255),
    22047,
    22050,
};

} // namespace sonvia

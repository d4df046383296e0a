/*
 * Gives two panel families their input and output strips. The family entry chosen in the
 * initializer list has to reach the base first, because Construct already reads it to decide on
 * the blocks and the window. What differs between the classes is which arguments they pass on.
 */
#include "panels/level/ChannelLevelStrips.h"

using sonvia::PanelRows;
namespace family = sonvia::family;

wxIMPLEMENT_DYNAMIC_CLASS(RuvoInputLimiterpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RuvoOutputLimiterpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmInputLimiterpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmOutputLimiterpanel, wxPanel);

RuvoInputLimiterpanel::RuvoInputLimiterpanel() : InputStrip(PanelRows<family::Ruvo>::look) {}

RuvoInputLimiterpanel::RuvoInputLimiterpanel(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp,
                                             CDeviceNode* node, wxWindowID id)
    : InputStrip(PanelRows<family::Ruvo>::look)
{
    // The id is only a request: CreateStrip replaces it with wxID_ANY unless the family's
    // ownWindowId is set.
    Construct(parent, level, vum, comp, node, id);
}

RuvoOutputLimiterpanel::RuvoOutputLimiterpanel() : OutputStrip(PanelRows<family::Ruvo>::look) {}

RuvoOutputLimiterpanel::RuvoOutputLimiterpanel(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp,
                                               CDeviceNode* node, wxWindowID id)
    : OutputStrip(PanelRows<family::Ruvo>::look)
{
    Construct(parent, level, vum, comp, node, id);
}

LmInputLimiterpanel::LmInputLimiterpanel() : InputStrip(PanelRows<family::Lm>::look) {}

LmInputLimiterpanel::LmInputLimiterpanel(wxWindow* parent, CLevel* level, CVum* vum, CDeviceNode* node)
    : InputStrip(PanelRows<family::Lm>::look)
{
    // The null block stands for the missing comp argument; with it m_comp stays null, and
    // MakeLimiter would build no section.
    Construct(parent, level, vum, nullptr, node, wxID_ANY);
}

LmOutputLimiterpanel::LmOutputLimiterpanel() : OutputStrip(PanelRows<family::Lm>::look) {}

LmOutputLimiterpanel::LmOutputLimiterpanel(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp,
                                           CDeviceNode* node)
    : OutputStrip(PanelRows<family::Lm>::look)
{
    Construct(parent, level, vum, comp, node, wxID_ANY);
}

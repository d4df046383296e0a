/*
 * Ties two strip classes to one entry of PanelRows: every constructor hands that entry to the base
 * strip, and only the constructors with arguments go on to Construct.
 */
#include "panels/level/BrisaLevelStrips.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisaInputLimiterpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(BrisaOutputLimiterpanel, wxPanel);

// Construct is not run here, so no blocks are bound; wxWidgets uses this form when it makes the
// object by class name.
BrisaInputLimiterpanel::BrisaInputLimiterpanel() : InputStrip(sonvia::PanelRows<sonvia::family::Brisa>::look) {}

BrisaInputLimiterpanel::BrisaInputLimiterpanel(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp,
                                               CDeviceNode* node)
    : InputStrip(sonvia::PanelRows<sonvia::family::Brisa>::look)
{
    Construct(parent, level, vum, comp, node, wxID_ANY);
}

BrisaOutputLimiterpanel::BrisaOutputLimiterpanel() : OutputStrip(sonvia::PanelRows<sonvia::family::Brisa>::look) {}

BrisaOutputLimiterpanel::BrisaOutputLimiterpanel(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp,
                                                 CDeviceNode* node)
    : OutputStrip(sonvia::PanelRows<sonvia::family::Brisa>::look)
{
    Construct(parent, level, vum, comp, node, wxID_ANY);
}

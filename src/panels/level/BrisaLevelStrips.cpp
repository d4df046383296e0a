#include "panels/level/BrisaLevelStrips.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisaInputLimiterpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(BrisaOutputLimiterpanel, wxPanel);

BrisaInputLimiterpanel::BrisaInputLimiterpanel() : InputStrip(sonvia::kBrisaFamily) {}

BrisaInputLimiterpanel::BrisaInputLimiterpanel(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp,
                                               CDeviceNode* node)
    : InputStrip(sonvia::kBrisaFamily)
{
    Construct(parent, level, vum, comp, node, wxID_ANY);
}

BrisaOutputLimiterpanel::BrisaOutputLimiterpanel() : OutputStrip(sonvia::kBrisaFamily) {}

BrisaOutputLimiterpanel::BrisaOutputLimiterpanel(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp,
                                                 CDeviceNode* node)
    : OutputStrip(sonvia::kBrisaFamily)
{
    Construct(parent, level, vum, comp, node, wxID_ANY);
}

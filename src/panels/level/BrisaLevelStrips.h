#pragma once

#include "panels/level/InputStrip.h"
#include "panels/level/OutputStrip.h"

// The loudspeaker line's level and limiter strips: window id chosen by the system, no
// border, colour toggles for mute and polarity, default fonts.
class BrisaInputLimiterpanel : public sonvia::InputStrip {
public:
    BrisaInputLimiterpanel();
    BrisaInputLimiterpanel(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaInputLimiterpanel);
};

class BrisaOutputLimiterpanel : public sonvia::OutputStrip {
public:
    BrisaOutputLimiterpanel();
    BrisaOutputLimiterpanel(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaOutputLimiterpanel);
};

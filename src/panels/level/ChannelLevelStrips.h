#pragma once

#include "panels/level/InputStrip.h"
#include "panels/level/OutputStrip.h"

// The amplifier's level and limiter strips: the window id from the page, a simple border,
// check buttons for mute and polarity (OnMuteButton, OnPolarityButton), the boxed look and
// 8 point captions.
class RuvoInputLimiterpanel : public sonvia::InputStrip {
public:
    RuvoInputLimiterpanel();
    RuvoInputLimiterpanel(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp, CDeviceNode* node, wxWindowID id);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoInputLimiterpanel);
};

class RuvoOutputLimiterpanel : public sonvia::OutputStrip {
public:
    RuvoOutputLimiterpanel();
    RuvoOutputLimiterpanel(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp, CDeviceNode* node,
                           wxWindowID id);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoOutputLimiterpanel);
};

// The processor's strips: as the amplifier's with any window id; the input strip has no
// limiter (the processor's input dynamics are its compressor panel) and a small grid of
// its own.
class LmInputLimiterpanel : public sonvia::InputStrip {
public:
    LmInputLimiterpanel();
    LmInputLimiterpanel(wxWindow* parent, CLevel* level, CVum* vum, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(LmInputLimiterpanel);
};

class LmOutputLimiterpanel : public sonvia::OutputStrip {
public:
    LmOutputLimiterpanel();
    LmOutputLimiterpanel(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(LmOutputLimiterpanel);
};

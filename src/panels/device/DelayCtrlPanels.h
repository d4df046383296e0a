#pragma once

#include "panels/device/DelayPanel.h"

// The amplifier's and the processor's delay controls: the window id from the page, a
// simple border, 48 kHz, the boxed look.
class RuvoDelayCtrlpanel : public sonvia::DelayPanel {
public:
    RuvoDelayCtrlpanel();
    RuvoDelayCtrlpanel(wxWindow* parent, CDelay* block, CDeviceNode* node, wxWindowID id);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoDelayCtrlpanel);
};

class LmDelayCtrlpanel : public sonvia::DelayPanel {
public:
    LmDelayCtrlpanel();
    LmDelayCtrlpanel(wxWindow* parent, CDelay* block, CDeviceNode* node, wxWindowID id);

private:
    wxDECLARE_DYNAMIC_CLASS(LmDelayCtrlpanel);
};

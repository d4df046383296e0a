/*
 * Declares two delay panels that share DelayPanel's behaviour and differ in the rows their
 * constructors pick, each registered with wxWidgets under its own class name.
 */
#pragma once

#include "panels/device/DelayPanel.h"

// The compact delay of an amplifier's output page.
class RuvoDelaySmallPanel : public sonvia::DelayPanel {
public:
    RuvoDelaySmallPanel();
    // The last four arguments have no effect: the definition leaves them unnamed and passes
    // wxID_ANY to Construct.
    RuvoDelaySmallPanel(wxWindow* parent, CDelay* block, CDeviceNode* node, wxWindowID unused = wxID_ANY,
                        const wxPoint& unusedPos = wxDefaultPosition, const wxSize& unusedSize = wxDefaultSize,
                        long unusedStyle = 0);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoDelaySmallPanel);
};

// The compact delay of the processor's output page.
class LmDelaySmallPanel : public sonvia::DelayPanel {
public:
    LmDelaySmallPanel();
    LmDelaySmallPanel(wxWindow* parent, CDelay* block, CDeviceNode* node, wxWindowID unused = wxID_ANY,
                      const wxPoint& unusedPos = wxDefaultPosition, const wxSize& unusedSize = wxDefaultSize,
                      long unusedStyle = 0);

private:
    wxDECLARE_DYNAMIC_CLASS(LmDelaySmallPanel);
};

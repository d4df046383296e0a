/*
 * Ties the shared DelayPanel to the Ruvo and Lm family rows; the constructors that take a parent
 * also build the window through Construct.
 */
#include "panels/device/DelayCtrlPanels.h"

wxIMPLEMENT_DYNAMIC_CLASS(RuvoDelayCtrlpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmDelayCtrlpanel, wxPanel);

// Needed for wx's creation by name; it sets the look but builds no controls.
RuvoDelayCtrlpanel::RuvoDelayCtrlpanel() : DelayPanel(sonvia::PanelRows<sonvia::family::Ruvo>::look) {}

RuvoDelayCtrlpanel::RuvoDelayCtrlpanel(wxWindow* parent, CDelay* block, CDeviceNode* node, wxWindowID id)
    : DelayPanel(sonvia::PanelRows<sonvia::family::Ruvo>::look)
{
    Construct(parent, block, node, id);
}

LmDelayCtrlpanel::LmDelayCtrlpanel() : DelayPanel(sonvia::PanelRows<sonvia::family::Lm>::look) {}

LmDelayCtrlpanel::LmDelayCtrlpanel(wxWindow* parent, CDelay* block, CDeviceNode* node, wxWindowID id)
    : DelayPanel(sonvia::PanelRows<sonvia::family::Lm>::look)
{
    Construct(parent, block, node, id);
    // The processor's strips take any id; its delay controls take the page's.
    SetId(id);
}

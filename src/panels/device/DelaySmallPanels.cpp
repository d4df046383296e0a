/*
 * Defines the control ids of two compact delay panels and the constructors that select them. Each
 * constructor hands its family's look and id row to DelayPanel, and the ones taking a parent then
 * call Construct; the default ones stop at selecting the rows.
 */
#include "panels/device/DelaySmallPanels.h"

namespace sonvia {

// The braces fill CompactDelayRow by member position, so the ids are not in numeric order on
// purpose and must not be sorted.
const CompactDelayRow PanelRows<family::Ruvo>::compactDelay{21038, {21060, 21058, 21059, 21057}};
const CompactDelayRow PanelRows<family::Lm>::compactDelay{22048, {22065, 22063, 22064, 22062}};

} // namespace sonvia

namespace {

using Ruvo = sonvia::PanelRows<sonvia::family::Ruvo>;
using Lm = sonvia::PanelRows<sonvia::family::Lm>;

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(RuvoDelaySmallPanel, wxPanel);

RuvoDelaySmallPanel::RuvoDelaySmallPanel() : DelayPanel(Ruvo::look, Ruvo::compactDelay) {}

RuvoDelaySmallPanel::RuvoDelaySmallPanel(wxWindow* parent, CDelay* block, CDeviceNode* node, wxWindowID,
                                         const wxPoint&, const wxSize&, long)
    : DelayPanel(Ruvo::look, Ruvo::compactDelay)
{
    Construct(parent, block, node, wxID_ANY);
}

wxIMPLEMENT_DYNAMIC_CLASS(LmDelaySmallPanel, wxPanel);

LmDelaySmallPanel::LmDelaySmallPanel() : DelayPanel(Lm::look, Lm::compactDelay) {}

LmDelaySmallPanel::LmDelaySmallPanel(wxWindow* parent, CDelay* block, CDeviceNode* node, wxWindowID, const wxPoint&,
                                     const wxSize&, long)
    : DelayPanel(Lm::look, Lm::compactDelay)
{
    Construct(parent, block, node, wxID_ANY);
}

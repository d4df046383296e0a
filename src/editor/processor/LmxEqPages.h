#pragma once

#include "editor/family/ChannelEqPages.h"

class CLmDeviceData;
class LmDelaySmallPanel;
class LmInEqGraphpanel;
class LmOutEqGraphpanel;
class LmOutputLevelLittleCtrlpanel;
class LmStaticEqpanel;
class LmXoverpanel;

namespace sonvia {

// The processor's panels on its EQ and output pages.
struct LmEqFamily {
    using Data = CLmDeviceData;
    using Section = LmStaticEqpanel;
    using InGraph = LmInEqGraphpanel;
    using Xover = LmXoverpanel;
    using Delay = LmDelaySmallPanel;
    using Level = LmOutputLevelLittleCtrlpanel;
    using OutGraph = LmOutEqGraphpanel;
    using Tag = family::Lm;
};

} // namespace sonvia

// The static EQ of input A or B (channel index 0 or 1) beside its graph.
class LmxIneqpanel : public sonvia::InEqPageOf<sonvia::LmEqFamily> {
public:
    const sonvia::PageRow& Row() const override;

protected:
    bool RefreshesWhenBuilt() const override { return true; }

private:
    wxDECLARE_DYNAMIC_CLASS(LmxIneqpanel);
};

// Crossover, delay, level and static EQ of output 1 to 6 (selector 128 to 133).
class LmxOutpanel : public sonvia::OutPageOf<sonvia::LmEqFamily> {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(LmxOutpanel);
};

#pragma once

#include "editor/family/ChannelEqPages.h"

class CRuvoDeviceData;
class RuvoDelaySmallPanel;
class RuvoInEqGraphpanel;
class RuvoOutEqGraphpanel;
class RuvoOutputLevelLittleCtrlpanel;
class RuvoStaticEqpanel;
class RuvoXoverpanel;

namespace sonvia {

// The amplifier's panels on its EQ and output pages.
struct RuvoEqFamily {
    using Data = CRuvoDeviceData;
    using Section = RuvoStaticEqpanel;
    using InGraph = RuvoInEqGraphpanel;
    using Xover = RuvoXoverpanel;
    using Delay = RuvoDelaySmallPanel;
    using Level = RuvoOutputLevelLittleCtrlpanel;
    using OutGraph = RuvoOutEqGraphpanel;
    using Tag = family::Ruvo;
};

} // namespace sonvia

// The static EQ of input 1 to 4 (channel index 0 to 3) beside its graph.
class Ruvo4Ineqpanel : public sonvia::InEqPageOf<sonvia::RuvoEqFamily> {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(Ruvo4Ineqpanel);
};

// Crossover, delay, level and static EQ of output 1 to 4 (selector 128 to 131).
class Ruvo4Outpanel : public sonvia::OutPageOf<sonvia::RuvoEqFamily> {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(Ruvo4Outpanel);
};

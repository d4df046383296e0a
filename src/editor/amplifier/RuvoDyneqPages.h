#pragma once

#include "editor/family/ChannelDynEqPage.h"

class CRuvoDeviceData;
class RuvoDynamicEqpanel;
class RuvoDynEqGraphpanel;

namespace sonvia {

// The amplifier's dynamic EQs are those of its outputs.
struct RuvoDynEqFamily {
    using Data = CRuvoDeviceData;
    using Section = RuvoDynamicEqpanel;
    using Graph = RuvoDynEqGraphpanel;
    template <class D>
    static auto& Channels(D& data)
    {
        return data.Outputs;
    }
};

} // namespace sonvia

// The dynamic EQ of output 1 to 4 (channel index 0 to 3) beside its graph.
class Ruvo4Dyneqpanel : public sonvia::DynEqPageOf<sonvia::RuvoDynEqFamily> {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(Ruvo4Dyneqpanel);
};

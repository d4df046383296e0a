#pragma once

#include "editor/family/ChannelDynEqPage.h"

class CLmDeviceData;
class LmDynamicEqpanel;
class LmDynEqGraphpanel;

namespace sonvia {

// The processor's dynamic EQs are those of its inputs.
struct LmDynEqFamily {
    using Data = CLmDeviceData;
    using Section = LmDynamicEqpanel;
    using Graph = LmDynEqGraphpanel;
    template <class D>
    static auto& Channels(D& data)
    {
        return data.Inputs;
    }
};

} // namespace sonvia

// The dynamic EQ of input A or B (channel index 0 or 1) beside its graph.
class LmxDyneqpanel : public sonvia::DynEqPageOf<sonvia::LmDynEqFamily> {
public:
    const sonvia::PageRow& Row() const override;

protected:
    // The section's frame is only 8 higher than its box.
    wxSize SectionFrameGrowth() const override { return {0, 8}; }

private:
    wxDECLARE_DYNAMIC_CLASS(LmxDyneqpanel);
};

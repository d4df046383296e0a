#pragma once

#include <span>

#include "devices/common/ChannelLayout.h"
#include "model/CComp.h"
#include "model/CDelay.h"
#include "model/CDynamicEq.h"
#include "model/CLevel.h"
#include "model/CRouting.h"
#include "model/CStaticEq.h"
#include "model/CVum.h"

class wxTextOutputStream;

// Input channel of a loudspeaker-core device.
class CCoreinputch : public sonvia::LayoutChannel<CCoreinputch, 164> {
public:
    using BlockLayout =
        sonvia::ChannelLayout<CCoreinputch, CLevel, CRouting, CVum, CComp, CStaticEq, CDynamicEq, CDelay>;
    static const BlockLayout& Layout();

    CCoreinputch() = default;
    CCoreinputch(const CGlobalInfo& header, const CGraphInfo& display, const CLevel& level, const CRouting& routing,
                 const CVum& vum, const CComp& comp, const CStaticEq& staticEq, const CDynamicEq& dynamicEq,
                 const CDelay& delay);
    CCoreinputch(const CCoreinputch& other) : LayoutChannel() { Copy(other); }
    CCoreinputch& operator=(const CCoreinputch& other)
    {
        Copy(other);
        return *this;
    }

    bool ClampValues();

    // In the 164-byte input record of the setup image, bytes 24-39 are neither written
    // nor read.

    // The level block's header and Gain (the analog input gain) keep their values.
    void Load(wxInputStream& in);
    void ExportSource(wxTextOutputStream& out) const;

    CLevel Level;
    CRouting Routing;
    CVum Vum;
    CComp Comp;
    CStaticEq StaticEq;
    CDynamicEq DynamicEq;
    CDelay Delay;

    static constexpr int kStreamSize = 6429;

private:
    wxDECLARE_DYNAMIC_CLASS(CCoreinputch);
};

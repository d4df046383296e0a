#pragma once

#include <span>

#include "devices/common/ChannelLayout.h"
#include "model/CBaseName.h"
#include "model/CCompbig.h"
#include "model/CDelay.h"
#include "model/CDynamicEq.h"
#include "model/CGeq28.h"
#include "model/CLevel.h"
#include "model/CRouting.h"
#include "model/CStaticEq.h"
#include "model/CVum.h"

// Input channel of a processor.
// In its setup record bytes 12-47 (after the name) are neither written nor read.
class CLminputch : public sonvia::LayoutChannel<CLminputch, 312, sonvia::RecordName::CharsFillLength> {
public:
    using BlockLayout = sonvia::ChannelLayout<CLminputch, CLevel, CRouting, CVum, CCompbig, CGeq28, CStaticEq, CDynamicEq, CDelay>;
    static const BlockLayout& Layout();
    // Bytes of the channel in a preset stream.
    static constexpr size_t kStreamSize = 12995;

    CLminputch() = default;
    CLminputch(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name, const CLevel& level,
               const CRouting& routing, const CVum& vum, const CCompbig& comp, const CGeq28& geq,
               const CStaticEq& staticEq, const CDynamicEq& dynamicEq, const CDelay& delay);
    CLminputch(const CLminputch& other) : LayoutChannel() { Copy(other); }
    CLminputch& operator=(const CLminputch& other)
    {
        Copy(other);
        return *this;
    }

    // Everything but the name and the meters; true when a value changed.
    bool ClampValues();

    CBaseName Name;
    CLevel Level;
    CRouting Routing;
    CVum Vum;
    CCompbig Comp;
    CGeq28 Geq;
    CStaticEq StaticEq;
    CDynamicEq DynamicEq;
    CDelay Delay;

private:
    wxDECLARE_DYNAMIC_CLASS(CLminputch);
};

#pragma once

#include <span>

#include "devices/common/ChannelLayout.h"
#include "model/CBaseName.h"
#include "model/CComp.h"
#include "model/CDelay.h"
#include "model/CLevel.h"
#include "model/CRouting.h"
#include "model/CStaticEq.h"
#include "model/CVum.h"

// Input channel of an amplifier.
// In its setup record bytes 12-47 (after the name) are neither written nor read.
class CRuvoinputch : public sonvia::LayoutChannel<CRuvoinputch, 144, sonvia::RecordName::Chars> {
public:
    using BlockLayout = sonvia::ChannelLayout<CRuvoinputch, CLevel, CRouting, CVum, CComp, CStaticEq, CDelay>;
    static const BlockLayout& Layout();
    // Bytes of the channel in a preset stream.
    static constexpr size_t kStreamSize = 3820;

    CRuvoinputch() = default;
    CRuvoinputch(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name, const CLevel& level,
                 const CRouting& routing, const CVum& vum, const CComp& comp, const CStaticEq& staticEq,
                 const CDelay& delay);
    CRuvoinputch(const CRuvoinputch& other) : LayoutChannel() { Copy(other); }
    CRuvoinputch& operator=(const CRuvoinputch& other)
    {
        Copy(other);
        return *this;
    }

    // Values of every block but the routing; name, descriptors and counts stay.
    void CopyValues(const CRuvoinputch& other);
    // Level, routing, compressor, static EQ and delay; the meter is not clamped.
    bool ClampValues();

    CBaseName Name;
    CLevel Level;
    CRouting Routing;
    CVum Vum;
    CComp Comp;
    CStaticEq StaticEq;
    CDelay Delay;

private:
    wxDECLARE_DYNAMIC_CLASS(CRuvoinputch);
};

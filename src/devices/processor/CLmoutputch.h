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
#include "model/CXover.h"

// Output channel of a processor; its routing is the source selection (0 input A, 1 input B).
// In its setup record bytes 12-47 (after the name) are neither written nor read.
class CLmoutputch : public sonvia::LayoutChannel<CLmoutputch, 152, sonvia::RecordName::CharsFillLength> {
public:
    using BlockLayout = sonvia::ChannelLayout<CLmoutputch, CRouting, CDelay, CXover, CStaticEq, CLevel, CVum, CComp>;
    static const BlockLayout& Layout();
    // Bytes of the channel in a preset stream.
    static constexpr size_t kStreamSize = 4305;

    CLmoutputch() = default;
    // The crossover is taken by value: the caller's stays as it is.
    CLmoutputch(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name, const CRouting& routing,
                const CDelay& delay, CXover xover, const CStaticEq& staticEq, const CLevel& level, const CVum& vum,
                const CComp& comp);
    CLmoutputch(const CLmoutputch& other) : LayoutChannel() { Copy(other); }
    CLmoutputch& operator=(const CLmoutputch& other)
    {
        Copy(other);
        return *this;
    }

    // Values of every block but the source selection; name, descriptors and counts stay.
    void CopyValues(const CLmoutputch& other);
    // Everything but the name and the meter; true when a value changed.
    bool ClampValues();

    CBaseName Name;
    CRouting Routing;
    CDelay Delay;
    CXover Xover;
    CStaticEq StaticEq;
    CLevel Level;
    CVum Vum;
    CComp Comp;

private:
    wxDECLARE_DYNAMIC_CLASS(CLmoutputch);
};

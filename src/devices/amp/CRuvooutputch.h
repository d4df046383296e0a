#pragma once

#include <span>

#include "devices/common/ChannelLayout.h"
#include "model/CBaseName.h"
#include "model/CComp.h"
#include "model/CDelay.h"
#include "model/CDynamicEq.h"
#include "model/CLevel.h"
#include "model/CStaticEq.h"
#include "model/CVum.h"
#include "model/CXover.h"

// Output channel of an amplifier.
// In its setup record bytes 12-47 (after the name) are neither written nor read.
class CRuvooutputch : public sonvia::LayoutChannel<CRuvooutputch, 200, sonvia::RecordName::Chars> {
public:
    using BlockLayout = sonvia::ChannelLayout<CRuvooutputch, CDelay, CXover, CStaticEq, CDynamicEq, CLevel, CVum, CComp>;
    static const BlockLayout& Layout();
    // Bytes of the channel in a preset stream.
    static constexpr size_t kStreamSize = 6927;

    CRuvooutputch() = default;
    // The crossover is taken by value: the caller's stays as it is.
    CRuvooutputch(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name, const CDelay& delay,
                  CXover xover, const CStaticEq& staticEq, const CDynamicEq& dynamicEq, const CLevel& level,
                  const CVum& vum, const CComp& comp);
    CRuvooutputch(const CRuvooutputch& other) : LayoutChannel() { Copy(other); }
    CRuvooutputch& operator=(const CRuvooutputch& other)
    {
        Copy(other);
        return *this;
    }

    // Delay, crossover, static EQ, dynamic EQ, level and compressor; the meter is not clamped.
    bool ClampValues();

    CBaseName Name;
    CDelay Delay;
    CXover Xover;
    CStaticEq StaticEq;
    CDynamicEq DynamicEq;
    CLevel Level;
    CVum Vum;
    CComp Comp;

private:
    wxDECLARE_DYNAMIC_CLASS(CRuvooutputch);
};

/*
 * Declares an output channel as seven public blocks over a 104-byte setup record. Layout()
 * supplies the table that lists the blocks with their record places, and the LayoutChannel base
 * receives the class and the record size as template arguments.
 */
#pragma once

#include <span>

#include "devices/common/ChannelLayout.h"
#include "model/CComp.h"
#include "model/CDelay.h"
#include "model/CLevel.h"
#include "model/CRouting.h"
#include "model/CStaticEq.h"
#include "model/CVum.h"
#include "model/CXover.h"

class wxTextOutputStream;

// Output channel of a loudspeaker-core device.
class CCoreoutputch : public sonvia::LayoutChannel<CCoreoutputch, 104> {
public:
    using BlockLayout = sonvia::ChannelLayout<CCoreoutputch, CRouting, CDelay, CXover, CStaticEq, CLevel, CVum, CComp>;
    static const BlockLayout& Layout();

    CCoreoutputch() = default;
    CCoreoutputch(const CGlobalInfo& header, const CGraphInfo& display, const CRouting& routing, const CDelay& delay,
                  CXover xover, const CStaticEq& staticEq, const CLevel& level, const CVum& vum, const CComp& comp);
    // The base is built by default and Copy then brings in the content, so construction and
    // assignment share one path.
    CCoreoutputch(const CCoreoutputch& other) : LayoutChannel() { Copy(other); }
    CCoreoutputch& operator=(const CCoreoutputch& other)
    {
        Copy(other);
        return *this;
    }

    // A Level value out of its limits is corrected without counting as a change.
    bool ClampValues();
    void ExportSource(wxTextOutputStream& out) const;

    // A new block has to appear here, in BlockLayout and in the table behind Layout().
    CRouting Routing;
    CDelay Delay;
    CXover Xover;
    CStaticEq StaticEq;
    CLevel Level;
    CVum Vum;
    CComp Comp;

    static constexpr int kStreamSize = 4210;

private:
    wxDECLARE_DYNAMIC_CLASS(CCoreoutputch);
};

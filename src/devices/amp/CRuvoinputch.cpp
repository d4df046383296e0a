/*
 * Places the blocks of an input channel in its setup record and lets one constant layout do the
 * block-wise work. Each slot joins a member, a block number and a byte offset, and the slot order
 * has to match both the type list of BlockLayout and the arguments given to Set. The name is
 * outside the layout, so the constructor copies it separately.
 */
#include "devices/amp/CRuvoinputch.h"

#include "devices/common/ChannelLayout.h"

using sonvia::Slot;

wxIMPLEMENT_DYNAMIC_CLASS(CRuvoinputch, wxObject);

namespace {
// Offsets inside the input record of the setup image.
constexpr size_t kRoutingWord = 48;
constexpr size_t kLevelWord = 52;
constexpr size_t kMeterWord = 56;
constexpr size_t kComp = 60;
constexpr size_t kStaticEq = 72;
constexpr size_t kDelay = 132;

// From the compressor on, the blocks follow each other without a gap: 60 to 72, 72 to 132, then 12
// delay bytes up to 144. A block that changes size stops the build here instead of shifting the
// fields behind it.
static_assert(kComp + CComp::kRecordSize == kStaticEq);
static_assert(kStaticEq + CStaticEq::kSetupSize == kDelay);
static_assert(kDelay + 12 == CRuvoinputch::kRecordSize);
static_assert(CRuvoinputch::kStreamSize == CGlobalInfo::kStreamSize + CGraphInfo::kStreamSize + CBaseName::kStreamSize +
                                               CLevel::kStreamSize + CRouting::kStreamSize + CVum::kStreamSize +
                                               CComp::kStreamSize + CStaticEq::kStreamSize + CDelay::kStreamSize);

enum Block { kLevelBlock = 0, kRoutingBlock = 1, kDelayBlock = 2, kMeterBlock = 3, kCompBlock = 6,
             kStaticEqBlock = 8 };

// Member order after the name.
constexpr CRuvoinputch::BlockLayout kLayout{
    Slot(&CRuvoinputch::Level, kLevelBlock, kLevelWord),
    Slot(&CRuvoinputch::Routing, kRoutingBlock, kRoutingWord),
    Slot(&CRuvoinputch::Vum, kMeterBlock, kMeterWord),
    Slot(&CRuvoinputch::Comp, kCompBlock, kComp),
    Slot(&CRuvoinputch::StaticEq, kStaticEqBlock, kStaticEq),
    Slot(&CRuvoinputch::Delay, kDelayBlock, kDelay),
};
} // namespace

const CRuvoinputch::BlockLayout& CRuvoinputch::Layout()
{
    return kLayout;
}

CRuvoinputch::CRuvoinputch(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
                           const CLevel& level, const CRouting& routing, const CVum& vum, const CComp& comp,
                           const CStaticEq& staticEq, const CDelay& delay)
{
    Name.Copy(name);
    kLayout.Set(*this, header, display, level, routing, vum, comp, staticEq, delay);
}

void CRuvoinputch::CopyValues(const CRuvoinputch& other)
{
    // The routing code belongs to the channel, not to the values a gang copies.
    const int32_t routing = Routing.Routing.value;
    // This overwrites the routing code too, so it has to be saved before the call and put back
    // after it.
    kLayout.CopyValues(*this, other);
    Routing.Routing.value = routing;
}

bool CRuvoinputch::ClampValues()
{
    bool changed = Level.ClampValues();
    // The clamp stands left of the || so that it runs even when an earlier block has changed; the
    // other way round, the first change would skip the remaining blocks.
    changed = Routing.Routing.Clamp() || changed;
    changed = Comp.ClampValues() || changed;
    changed = StaticEq.ClampValues() || changed;
    changed = Delay.ClampValues() || changed;
    return changed;
}

/*
 * Ties the eight blocks of an input channel to their message block numbers and their places in the
 * 312-byte setup record. kLayout joins the two, and the constructor fills the blocks through it.
 * Members, record and block numbers each have their own order: Level comes before Routing as a
 * member but after it in the record. The name lies outside the layout and is handled separately.
 */
#include "devices/processor/CLminputch.h"

#include "devices/common/ChannelLayout.h"
#include "devices/common/NameWords.h"

using sonvia::Slot;

wxIMPLEMENT_DYNAMIC_CLASS(CLminputch, wxObject);

namespace {
// Offsets inside the input record of the setup image.
constexpr size_t kRoutingWord = 48;
// Routing, level and meter take one 4-byte word each, at 48, 52 and 56, which leads up to the
// compressor at 60.
constexpr size_t kLevelWord = 52;
constexpr size_t kMeterWord = 56;
constexpr size_t kComp = 60;
constexpr size_t kGeq = 72;
constexpr size_t kDynamicEq = 188;
constexpr size_t kStaticEq = 240;
constexpr size_t kDelay = 300;

// Each block must end where the next begins: 60, 72, 188, 240, 300, and the delay ends at 312.
static_assert(kComp + CCompbig::kImageBytes == kGeq);
static_assert(kGeq + CGeq28::kImageBytes == kDynamicEq);
static_assert(kDynamicEq + CDynamicEq::kImageBytes == kStaticEq);
static_assert(kStaticEq + CStaticEq::kImageBytes == kDelay);
static_assert(kDelay + CDelay::kImageBytes == CLminputch::kRecordSize);
static_assert(CLminputch::kStreamSize == CGlobalInfo::kStreamSize + CGraphInfo::kStreamSize + CBaseName::kStreamSize +
                                             CLevel::kStreamSize + CRouting::kStreamSize + CVum::kStreamSize +
                                             CCompbig::kStreamSize + CGeq28::kStreamSize + CStaticEq::kStreamSize +
                                             CDynamicEq::kStreamSize + CDelay::kStreamSize);

// These numbers have gaps, so they cannot serve as an index into the layout.
enum Block { kLevelBlock = 0, kRoutingBlock = 1, kDelayBlock = 2, kMeterBlock = 3, kStaticEqBlock = 8,
             kDynamicEqBlock = 9, kGeqBlock = 10, kCompBlock = 11 };

// Member order after the name.
constexpr CLminputch::BlockLayout kLayout{
    Slot(&CLminputch::Level, kLevelBlock, kLevelWord),
    Slot(&CLminputch::Routing, kRoutingBlock, kRoutingWord),
    Slot(&CLminputch::Vum, kMeterBlock, kMeterWord),
    Slot(&CLminputch::Comp, kCompBlock, kComp),
    Slot(&CLminputch::Geq, kGeqBlock, kGeq),
    Slot(&CLminputch::StaticEq, kStaticEqBlock, kStaticEq),
    Slot(&CLminputch::DynamicEq, kDynamicEqBlock, kDynamicEq),
    Slot(&CLminputch::Delay, kDelayBlock, kDelay),
};
} // namespace

const CLminputch::BlockLayout& CLminputch::Layout()
{
    return kLayout;
}

CLminputch::CLminputch(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
                       const CLevel& level, const CRouting& routing, const CVum& vum, const CCompbig& comp,
                       const CGeq28& geq, const CStaticEq& staticEq, const CDynamicEq& dynamicEq, const CDelay& delay)
{
    // The layout does not cover the name, so it needs its own copy.
    Name.Copy(name);
    // The block arguments have to follow the slot order of kLayout.
    kLayout.Set(*this, header, display, level, routing, vum, comp, geq, staticEq, dynamicEq, delay);
}

bool CLminputch::ClampValues()
{
    bool changed = Level.ClampValues();
    // Each call stands left of ||; the other way round, the first change would leave the later
    // blocks unclamped.
    changed = Routing.Routing.Clamp() || changed;
    changed = Comp.ClampValues() || changed;
    changed = Geq.ClampValues() || changed;
    changed = StaticEq.ClampValues() || changed;
    changed = DynamicEq.ClampValues() || changed;
    changed = Delay.ClampValues() || changed;
    return changed;
}

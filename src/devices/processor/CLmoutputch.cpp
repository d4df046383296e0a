/*
 * Ties the seven blocks of an output channel to their message block numbers and their places in
 * the 152-byte setup record. The constructor and CopyValues both work through kLayout, so a block
 * missing there would be neither set nor copied. Routing is the special case: it has a place in
 * the record but no message block, and CopyValues leaves it unchanged.
 */
#include "devices/processor/CLmoutputch.h"

#include <utility>

#include "devices/common/ChannelLayout.h"
#include "devices/common/NameWords.h"

using sonvia::kNoMessages;
using sonvia::Slot;

wxIMPLEMENT_DYNAMIC_CLASS(CLmoutputch, wxObject);

namespace {
// Offsets inside the output record of the setup image.
constexpr size_t kRoutingWord = 48;
constexpr size_t kDelay = 52;
constexpr size_t kXover = 64;
constexpr size_t kStaticEq = 72;
// Level and meter are single words between the static equaliser and the compressor, at 132 and
// 136.
constexpr size_t kLevelWord = 132;
constexpr size_t kMeterWord = 136;
constexpr size_t kComp = 140;

// The chain runs 52, 64, 72, 132; after the two words the compressor starts at 140 and ends at
// 152.
static_assert(kDelay + CDelay::kImageBytes == kXover);
static_assert(kXover + CXover::kImageBytes == kStaticEq);
static_assert(kStaticEq + CStaticEq::kImageBytes == kLevelWord);
static_assert(kComp + CComp::kImageBytes == CLmoutputch::kRecordSize);
static_assert(CLmoutputch::kStreamSize == CGlobalInfo::kStreamSize + CGraphInfo::kStreamSize +
                                              CBaseName::kStreamSize + CRouting::kStreamSize + CDelay::kStreamSize +
                                              CXover::kStreamSize + CStaticEq::kStreamSize + CLevel::kStreamSize +
                                              CVum::kStreamSize + CComp::kStreamSize);

// Level, delay, meter and static equaliser have the same numbers as in an input channel, but the
// compressor is 6 here and 11 there.
enum Block { kLevelBlock = 0, kDelayBlock = 2, kMeterBlock = 3, kCompBlock = 6, kXoverBlock = 7,
             kStaticEqBlock = 8 };

// Member order after the name; no message reaches the source selection.
constexpr CLmoutputch::BlockLayout kLayout{
    Slot(&CLmoutputch::Routing, kNoMessages, kRoutingWord),
    Slot(&CLmoutputch::Delay, kDelayBlock, kDelay),
    Slot(&CLmoutputch::Xover, kXoverBlock, kXover),
    Slot(&CLmoutputch::StaticEq, kStaticEqBlock, kStaticEq),
    Slot(&CLmoutputch::Level, kLevelBlock, kLevelWord),
    Slot(&CLmoutputch::Vum, kMeterBlock, kMeterWord),
    Slot(&CLmoutputch::Comp, kCompBlock, kComp),
};
} // namespace

const CLmoutputch::BlockLayout& CLmoutputch::Layout()
{
    return kLayout;
}

CLmoutputch::CLmoutputch(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
                         const CRouting& routing, const CDelay& delay, CXover xover, const CStaticEq& staticEq,
                         const CLevel& level, const CVum& vum, const CComp& comp)
{
    Name.Copy(name);
    // xover is this constructor's own copy, so the layout works on that and not on the caller's
    // object.
    kLayout.Set(*this, header, display, routing, delay, xover, staticEq, level, vum, comp);
}

void CLmoutputch::CopyValues(const CLmoutputch& other)
{
    // Each output keeps the input it is fed from.
    const int32_t source = Routing.Routing.value;
    // The layout copies the routing too, so the source is saved before and put back after. An
    // output fed from input 1 that copies from one fed from input 0 still has 1 afterwards.
    kLayout.CopyValues(*this, other);
    Routing.Routing.value = source;
}

bool CLmoutputch::ClampValues()
{
    // The source selection is clamped here although CopyValues leaves it out.
    bool changed = Routing.Routing.Clamp();
    changed = Delay.ClampValues() || changed;
    changed = Xover.ClampValues() || changed;
    changed = StaticEq.ClampValues() || changed;
    changed = Level.ClampValues() || changed;
    changed = Comp.ClampValues() || changed;
    return changed;
}

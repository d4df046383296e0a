/*
 * Describes where the blocks of an output channel lie in its setup record and lets one constant
 * layout set them. Each slot joins a member, a block number and a byte offset, listed in the type
 * order of BlockLayout. Only the name is handled outside the layout. Clamping goes through the
 * blocks by name and leaves the meter out.
 */
#include "devices/amp/CRuvooutputch.h"

#include <utility>

#include "devices/common/ChannelLayout.h"

using sonvia::Slot;

wxIMPLEMENT_DYNAMIC_CLASS(CRuvooutputch, wxObject);

namespace {
// Offsets inside the output record of the setup image.
constexpr size_t kDelay = 48;
constexpr size_t kXover = 60;
constexpr size_t kDynamicEq = 68;
constexpr size_t kStaticEq = 120;
constexpr size_t kLevelWord = 180;
constexpr size_t kMeterWord = 184;
constexpr size_t kComp = 188;

static_assert(kDelay + 12 == kXover);
// Two filters of 4 bytes take the record from 60 to 68. The dynamic EQ then reaches 120 and the
// static EQ 180, where the level word starts.
static_assert(kXover + 4 * CXover::kFilters == kDynamicEq);
static_assert(kDynamicEq + CDynamicEq::kRegionSize == kStaticEq);
static_assert(kStaticEq + CStaticEq::kSetupSize == kLevelWord);
static_assert(kComp + CComp::kRecordSize == CRuvooutputch::kRecordSize);
static_assert(CRuvooutputch::kStreamSize == CGlobalInfo::kStreamSize + CGraphInfo::kStreamSize +
                                                CBaseName::kStreamSize + CDelay::kStreamSize + CXover::kStreamSize +
                                                CStaticEq::kStreamSize + CDynamicEq::kStreamSize +
                                                CLevel::kStreamSize + CVum::kStreamSize + CComp::kStreamSize);

// Block number, record offset and member order are independent of each other: the dynamic EQ is
// block 9 and comes after the static EQ as a member, yet lies before it in the record.
enum Block { kLevelBlock = 0, kDelayBlock = 2, kMeterBlock = 3, kCompBlock = 6, kXoverBlock = 7,
             kStaticEqBlock = 8, kDynamicEqBlock = 9 };

// Member order after the name.
constexpr CRuvooutputch::BlockLayout kLayout{
    Slot(&CRuvooutputch::Delay, kDelayBlock, kDelay),
    Slot(&CRuvooutputch::Xover, kXoverBlock, kXover),
    Slot(&CRuvooutputch::StaticEq, kStaticEqBlock, kStaticEq),
    Slot(&CRuvooutputch::DynamicEq, kDynamicEqBlock, kDynamicEq),
    Slot(&CRuvooutputch::Level, kLevelBlock, kLevelWord),
    Slot(&CRuvooutputch::Vum, kMeterBlock, kMeterWord),
    Slot(&CRuvooutputch::Comp, kCompBlock, kComp),
};
} // namespace

const CRuvooutputch::BlockLayout& CRuvooutputch::Layout()
{
    return kLayout;
}

CRuvooutputch::CRuvooutputch(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
                             const CDelay& delay, CXover xover, const CStaticEq& staticEq,
                             const CDynamicEq& dynamicEq, const CLevel& level, const CVum& vum, const CComp& comp)
{
    Name.Copy(name);
    kLayout.Set(*this, header, display, delay, xover, staticEq, dynamicEq, level, vum, comp);
}

bool CRuvooutputch::ClampValues()
{
    bool changed = Delay.ClampValues();
    // Each call stands before the || so that it is made whatever the earlier results were; the
    // result is true if at least one block had to be changed.
    changed = Xover.ClampValues() || changed;
    changed = StaticEq.ClampValues() || changed;
    changed = DynamicEq.ClampValues() || changed;
    changed = Level.ClampValues() || changed;
    changed = Comp.ClampValues() || changed;
    return changed;
}

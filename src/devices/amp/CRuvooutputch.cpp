#include "devices/amp/CRuvooutputch.h"

#include <cstring>
#include <utility>

#include "devices/common/ChannelLayout.h"

using sonvia::ChannelLayout;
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
static_assert(kXover + 4 * CXover::kFilters == kDynamicEq);
static_assert(kDynamicEq + CDynamicEq::kRegionSize == kStaticEq);
static_assert(kStaticEq + CStaticEq::kSetupSize == kLevelWord);
static_assert(kComp + CComp::kRecordSize == CRuvooutputch::kRecordSize);
static_assert(CRuvooutputch::kStreamSize == CGlobalInfo::kStreamSize + CGraphInfo::kStreamSize +
                                                CBaseName::kStreamSize + CDelay::kStreamSize + CXover::kStreamSize +
                                                CStaticEq::kStreamSize + CDynamicEq::kStreamSize +
                                                CLevel::kStreamSize + CVum::kStreamSize + CComp::kStreamSize);

enum Block { kLevelBlock = 0, kDelayBlock = 2, kMeterBlock = 3, kCompBlock = 6, kXoverBlock = 7,
             kStaticEqBlock = 8, kDynamicEqBlock = 9 };

// Member order after the name.
constexpr ChannelLayout kLayout{
    Slot(&CRuvooutputch::Delay, kDelayBlock, kDelay),
    Slot(&CRuvooutputch::Xover, kXoverBlock, kXover),
    Slot(&CRuvooutputch::StaticEq, kStaticEqBlock, kStaticEq),
    Slot(&CRuvooutputch::DynamicEq, kDynamicEqBlock, kDynamicEq),
    Slot(&CRuvooutputch::Level, kLevelBlock, kLevelWord),
    Slot(&CRuvooutputch::Vum, kMeterBlock, kMeterWord),
    Slot(&CRuvooutputch::Comp, kCompBlock, kComp),
};
} // namespace

CRuvooutputch::CRuvooutputch(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
                             const CDelay& delay, CXover xover, const CStaticEq& staticEq,
                             const CDynamicEq& dynamicEq, const CLevel& level, const CVum& vum, const CComp& comp)
{
    Set(header, display, name, delay, std::move(xover), staticEq, dynamicEq, level, vum, comp);
}

void CRuvooutputch::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
                        const CDelay& delay, CXover xover, const CStaticEq& staticEq, const CDynamicEq& dynamicEq,
                        const CLevel& level, const CVum& vum, const CComp& comp)
{
    GlobalInfo = header;
    GraphInfo = display;
    Name.Copy(name);
    Delay.Copy(delay);
    Xover.Copy(xover);
    StaticEq.Copy(staticEq);
    DynamicEq.Copy(dynamicEq);
    Level.Copy(level);
    Vum.Copy(vum);
    Comp.Copy(comp);
}

void CRuvooutputch::Copy(const CRuvooutputch& other)
{
    if (&other == this)
        return;
    Name.Copy(other.Name);
    kLayout.Copy(*this, other);
}

void CRuvooutputch::CopyValues(const CRuvooutputch& other)
{
    kLayout.CopyValues(*this, other);
}

void CRuvooutputch::SetModified(uint8_t flag)
{
    Name.GlobalInfo.modified = flag;
    kLayout.SetModified(*this, flag);
}

bool CRuvooutputch::ClampValues()
{
    bool changed = Delay.ClampValues();
    changed = Xover.ClampValues() || changed;
    changed = StaticEq.ClampValues() || changed;
    changed = DynamicEq.ClampValues() || changed;
    changed = Level.ClampValues() || changed;
    changed = Comp.ClampValues() || changed;
    return changed;
}

void CRuvooutputch::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    kLayout.ApplyMessage(*this, msg);
}

void CRuvooutputch::PackSetup(Record record) const
{
    std::memcpy(record.data(), Name.text, sonvia::kNameLength);
    kLayout.PackSetup(*this, record);
}

void CRuvooutputch::UnpackSetup(ConstRecord record)
{
    std::memcpy(Name.text, record.data(), sonvia::kNameLength);
    kLayout.UnpackSetup(*this, record);
}

void CRuvooutputch::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    Name.Save(out);
    kLayout.ForEachBlock(*this, [&](const auto& block) { block.Save(out); });
}

void CRuvooutputch::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    Name.Load(in);
    kLayout.ForEachBlock(*this, [&](auto& block) { block.Load(in); });
}

#include "devices/amp/CRuvoinputch.h"

#include <cstring>

#include "devices/common/ChannelLayout.h"

using sonvia::ChannelLayout;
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

static_assert(kComp + CComp::kRecordSize == kStaticEq);
static_assert(kStaticEq + CStaticEq::kSetupSize == kDelay);
static_assert(kDelay + 12 == CRuvoinputch::kRecordSize);
static_assert(CRuvoinputch::kStreamSize == CGlobalInfo::kStreamSize + CGraphInfo::kStreamSize + CBaseName::kStreamSize +
                                               CLevel::kStreamSize + CRouting::kStreamSize + CVum::kStreamSize +
                                               CComp::kStreamSize + CStaticEq::kStreamSize + CDelay::kStreamSize);

enum Block { kLevelBlock = 0, kRoutingBlock = 1, kDelayBlock = 2, kMeterBlock = 3, kCompBlock = 6,
             kStaticEqBlock = 8 };

// Member order after the name.
constexpr ChannelLayout kLayout{
    Slot(&CRuvoinputch::Level, kLevelBlock, kLevelWord),
    Slot(&CRuvoinputch::Routing, kRoutingBlock, kRoutingWord),
    Slot(&CRuvoinputch::Vum, kMeterBlock, kMeterWord),
    Slot(&CRuvoinputch::Comp, kCompBlock, kComp),
    Slot(&CRuvoinputch::StaticEq, kStaticEqBlock, kStaticEq),
    Slot(&CRuvoinputch::Delay, kDelayBlock, kDelay),
};
} // namespace

CRuvoinputch::CRuvoinputch(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
                           const CLevel& level, const CRouting& routing, const CVum& vum, const CComp& comp,
                           const CStaticEq& staticEq, const CDelay& delay)
{
    Set(header, display, name, level, routing, vum, comp, staticEq, delay);
}

void CRuvoinputch::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
                       const CLevel& level, const CRouting& routing, const CVum& vum, const CComp& comp,
                       const CStaticEq& staticEq, const CDelay& delay)
{
    GlobalInfo = header;
    GraphInfo = display;
    Name.Copy(name);
    Level.Copy(level);
    Routing.Copy(routing);
    Vum.Copy(vum);
    Comp.Copy(comp);
    StaticEq.Copy(staticEq);
    Delay.Copy(delay);
}

void CRuvoinputch::Copy(const CRuvoinputch& other)
{
    if (&other == this)
        return;
    Name.Copy(other.Name);
    kLayout.Copy(*this, other);
}

void CRuvoinputch::CopyValues(const CRuvoinputch& other)
{
    // The routing code belongs to the channel, not to the values a gang copies.
    const int32_t routing = Routing.Routing.value;
    kLayout.CopyValues(*this, other);
    Routing.Routing.value = routing;
}

void CRuvoinputch::SetModified(uint8_t flag)
{
    Name.GlobalInfo.modified = flag;
    kLayout.SetModified(*this, flag);
}

bool CRuvoinputch::ClampValues()
{
    bool changed = Level.ClampValues();
    changed = Routing.Routing.Clamp() || changed;
    changed = Comp.ClampValues() || changed;
    changed = StaticEq.ClampValues() || changed;
    changed = Delay.ClampValues() || changed;
    return changed;
}

void CRuvoinputch::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    kLayout.ApplyMessage(*this, msg);
}

void CRuvoinputch::PackSetup(Record record) const
{
    std::memcpy(record.data(), Name.text, sonvia::kNameLength);
    kLayout.PackSetup(*this, record);
}

void CRuvoinputch::UnpackSetup(ConstRecord record)
{
    std::memcpy(Name.text, record.data(), sonvia::kNameLength);
    kLayout.UnpackSetup(*this, record);
}

void CRuvoinputch::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    Name.Save(out);
    kLayout.ForEachBlock(*this, [&](const auto& block) { block.Save(out); });
}

void CRuvoinputch::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    Name.Load(in);
    kLayout.ForEachBlock(*this, [&](auto& block) { block.Load(in); });
}

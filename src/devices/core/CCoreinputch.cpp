#include "devices/core/CCoreinputch.h"

#include <wx/txtstrm.h>

#include "devices/core/ChannelParts.h"

using namespace sonvia::core;
using sonvia::GetLe32;

wxIMPLEMENT_DYNAMIC_CLASS(CCoreinputch, wxObject);

namespace {
// Offsets inside the input record.
constexpr size_t kRoutingWord = 0;
constexpr size_t kLevelWord = 4;
constexpr size_t kMeterWord = 8;
constexpr size_t kComp = 12;
constexpr size_t kDynamicEq = 40;
constexpr size_t kStaticEq = 92;
constexpr size_t kDelay = 152;

static_assert(kComp + CComp::kRecordSize <= 24);
static_assert(kDynamicEq + CDynamicEq::kRegionSize == kStaticEq);
static_assert(kStaticEq + CStaticEq::kSetupSize == kDelay);
static_assert(kDelay + 12 == CCoreinputch::kRecordSize);

enum Block { kLevelBlock = 0, kRoutingBlock = 1, kDelayBlock = 2, kMeterBlock = 3, kCompBlock = 6,
             kStaticEqBlock = 8, kDynamicEqBlock = 9 };
} // namespace

CCoreinputch::CCoreinputch(const CGlobalInfo& header, const CGraphInfo& display, const CLevel& level,
                           const CRouting& routing, const CVum& vum, const CComp& comp, const CStaticEq& staticEq,
                           const CDynamicEq& dynamicEq, const CDelay& delay)
{
    Set(header, display, level, routing, vum, comp, staticEq, dynamicEq, delay);
}

void CCoreinputch::Set(const CGlobalInfo& header, const CGraphInfo& display, const CLevel& level,
                       const CRouting& routing, const CVum& vum, const CComp& comp, const CStaticEq& staticEq,
                       const CDynamicEq& dynamicEq, const CDelay& delay)
{
    GlobalInfo = header;
    GraphInfo = display;
    Level.Copy(level);
    Routing.Copy(routing);
    Vum.Copy(vum);
    Comp.Copy(comp);
    StaticEq.Copy(staticEq);
    DynamicEq.Copy(dynamicEq);
    Delay.Copy(delay);
}

void CCoreinputch::Copy(const CCoreinputch& other)
{
    if (&other != this)
        Set(other.GlobalInfo, other.GraphInfo, other.Level, other.Routing, other.Vum, other.Comp, other.StaticEq,
            other.DynamicEq, other.Delay);
}

void CCoreinputch::CopyValues(const CCoreinputch& other)
{
    CopyLevelValues(Level, other.Level);
    Routing.Routing.value = other.Routing.Routing.value;
    Vum.CopyValues(other.Vum);
    Comp.CopyValues(other.Comp);
    StaticEq.CopyValues(other.StaticEq);
    DynamicEq.CopyValues(other.DynamicEq);
    CopyDelayValues(Delay, other.Delay);
}

void CCoreinputch::SetModified(uint8_t flag)
{
    GlobalInfo.modified = flag;
    Level.SetModified(flag);
    Routing.SetModified(flag);
    Vum.SetModified(flag);
    Comp.SetModified(flag);
    StaticEq.SetModified(flag);
    DynamicEq.SetModified(flag);
    Delay.SetModified(flag);
}

bool CCoreinputch::ClampValues()
{
    bool changed = Level.ClampValues();
    changed = Routing.Routing.Clamp() || changed;
    changed = Comp.ClampValues() || changed;
    changed = StaticEq.ClampValues() || changed;
    changed = DynamicEq.ClampValues() || changed;
    changed = Delay.ClampValues() || changed;
    return changed;
}

void CCoreinputch::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    switch (msg.Block()) {
    case kLevelBlock: Level.ApplyMessage(msg); break;
    case kRoutingBlock:
        if (msg.Reg() == 0)
            Routing.Routing.value = msg.Byte();
        break;
    case kDelayBlock: Delay.ApplyMessage(msg); break;
    case kMeterBlock: Vum.ApplyMessage(msg); break;
    case kCompBlock: Comp.ApplyMessage(msg); break;
    case kStaticEqBlock: StaticEq.ApplyMessage(msg); break;
    case kDynamicEqBlock: DynamicEq.ApplyMessage(msg); break;
    default: break;
    }
}

void CCoreinputch::PackSetup(Record record) const
{
    uint8_t* r = record.data();
    PackWordAt(r + kRoutingWord, [&](uint32_t& w) { Routing.PackWord(w); });
    PackWordAt(r + kLevelWord, [&](uint32_t& w) { Level.PackWord(w); });
    PackWordAt(r + kMeterWord, [&](uint32_t& w) { Vum.PackWord(w); });
    Comp.PackSetup(r + kComp);
    DynamicEq.PackRegion(r + kDynamicEq);
    StaticEq.PackSetup(r + kStaticEq);
    PackDelayAt(Delay, r + kDelay);
}

void CCoreinputch::UnpackSetup(ConstRecord record)
{
    const uint8_t* r = record.data();
    Routing.UnpackWord(GetLe32(r + kRoutingWord));
    Level.UnpackWord(GetLe32(r + kLevelWord));
    Vum.UnpackWord(GetLe32(r + kMeterWord));
    Comp.UnpackSetup(r + kComp);
    DynamicEq.UnpackRegion(r + kDynamicEq);
    StaticEq.UnpackSetup(r + kStaticEq);
    UnpackDelayAt(Delay, r + kDelay);
}

void CCoreinputch::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    Level.Save(out);
    Routing.Save(out);
    Vum.Save(out);
    Comp.Save(out);
    StaticEq.Save(out);
    DynamicEq.Save(out);
    Delay.Save(out);
}

void CCoreinputch::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    CLevel level(Level);
    level.Load(in);
    Level.Level.Copy(level.Level);
    Level.Mute.Copy(level.Mute);
    Level.Pol.Copy(level.Pol);
    Routing.Load(in);
    Vum.Load(in);
    Comp.Load(in);
    StaticEq.Load(in);
    DynamicEq.Load(in);
    Delay.Load(in);
}

void CCoreinputch::ExportSource(wxTextOutputStream& out) const
{
    const char* tabs = "\t\t\t\t";
    out << tabs;
    Routing.ExportSource(out);
    out << ",//Routing\n" << tabs;
    Level.ExportSource(out, 0);
    out << ",//Level:(Gain,Level,Mute,Pol)\n" << tabs << " //";
    Level.ExportSource(out, 1);
    out << ",//DSP Level: mute,phinv,gain,level\n" << tabs;
    Vum.ExportSource(out);
    out << ",//Vum\n" << tabs;
    Comp.ExportSource(out, 0);
    out << ",//Comp:(Atk,Rel,Ratio,MaxThresh,Thresh,Limiter,ThreshUnit,Vum)\n" << tabs << " //";
    Comp.ExportSource(out, 1);
    out << " //DSP Comp:(atk,rel,limit,ratio,thresh,maxthresh)\n";
    out << tabs << "NOISEDEFAULT" << ",\n";
    out << tabs << "HUMDEFAULT" << ",\n" << tabs;
    DynamicEq.ExportSource(out);
    out << ",\n" << tabs;
    StaticEq.ExportSource(out);
    out << ",\n" << tabs;
    Delay.ExportSource(out);
    out << " //Delay:(Dly,DUnit,Temp,TUnit,Hum,MaxDly)\n";
}

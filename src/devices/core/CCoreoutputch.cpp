#include "devices/core/CCoreoutputch.h"

#include <wx/txtstrm.h>

#include "devices/core/ChannelParts.h"

using namespace sonvia::core;
using sonvia::GetLe32;

wxIMPLEMENT_DYNAMIC_CLASS(CCoreoutputch, wxObject);

namespace {
// Offsets inside the output record.
constexpr size_t kRoutingWord = 0;
constexpr size_t kDelay = 4;
constexpr size_t kFilterWords = 16;
constexpr size_t kStaticEq = 24;
constexpr size_t kLevelWord = 84;
constexpr size_t kMeterWord = 88;
constexpr size_t kComp = 92;

static_assert(kFilterWords + 4 * CXover::kFilters == kStaticEq);
static_assert(kStaticEq + CStaticEq::kSetupSize == kLevelWord);
static_assert(kComp + CComp::kRecordSize == CCoreoutputch::kRecordSize);

enum Block { kLevelBlock = 0, kDelayBlock = 2, kMeterBlock = 3, kCompBlock = 6, kXoverBlock = 7,
             kStaticEqBlock = 8 };
} // namespace

CCoreoutputch::CCoreoutputch(const CGlobalInfo& header, const CGraphInfo& display, const CRouting& routing,
                             const CDelay& delay, CXover xover, const CStaticEq& staticEq, const CLevel& level,
                             const CVum& vum, const CComp& comp)
{
    Set(header, display, routing, delay, xover, staticEq, level, vum, comp);
}

void CCoreoutputch::Set(const CGlobalInfo& header, const CGraphInfo& display, const CRouting& routing,
                        const CDelay& delay, const CXover& xover, const CStaticEq& staticEq, const CLevel& level,
                        const CVum& vum, const CComp& comp)
{
    GlobalInfo = header;
    GraphInfo = display;
    Routing.Copy(routing);
    Delay.Copy(delay);
    Xover.Copy(xover);
    StaticEq.Copy(staticEq);
    Level.Copy(level);
    Vum.Copy(vum);
    Comp.Copy(comp);
}

void CCoreoutputch::Copy(const CCoreoutputch& other)
{
    if (&other != this)
        Set(other.GlobalInfo, other.GraphInfo, other.Routing, other.Delay, other.Xover, other.StaticEq, other.Level,
            other.Vum, other.Comp);
}

void CCoreoutputch::CopyValues(const CCoreoutputch& other)
{
    Routing.Routing.value = other.Routing.Routing.value;
    CopyDelayValues(Delay, other.Delay);
    Xover.CopyValues(other.Xover);
    StaticEq.CopyValues(other.StaticEq);
    CopyLevelValues(Level, other.Level);
    Vum.CopyValues(other.Vum);
    Comp.CopyValues(other.Comp);
}

void CCoreoutputch::SetModified(uint8_t flag)
{
    GlobalInfo.modified = flag;
    Routing.SetModified(flag);
    Delay.SetModified(flag);
    Xover.SetModified(flag);
    StaticEq.SetModified(flag);
    Level.SetModified(flag);
    Vum.SetModified(flag);
    Comp.SetModified(flag);
}

bool CCoreoutputch::ClampValues()
{
    bool changed = Routing.Routing.Clamp();
    changed = Delay.ClampValues() || changed;
    changed = Xover.ClampValues() || changed;
    changed = StaticEq.ClampValues() || changed;
    Level.Level.Clamp();
    changed = Level.ClampValues() || changed;
    changed = Comp.ClampValues() || changed;
    return changed;
}

void CCoreoutputch::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    switch (msg.Block()) {
    case kLevelBlock: Level.ApplyMessage(msg); break;
    case kDelayBlock: Delay.ApplyMessage(msg); break;
    case kMeterBlock: Vum.ApplyMessage(msg); break;
    case kCompBlock: Comp.ApplyMessage(msg); break;
    case kXoverBlock: Xover.ApplyMessage(msg); break;
    case kStaticEqBlock: StaticEq.ApplyMessage(msg); break;
    default: break;
    }
}

void CCoreoutputch::PackSetup(Record record) const
{
    uint8_t* r = record.data();
    PackWordAt(r + kRoutingWord, [&](uint32_t& w) { Routing.PackWord(w); });
    PackDelayAt(Delay, r + kDelay);
    for (int i = 0; i < CXover::kFilters; ++i)
        PackWordAt(r + kFilterWords + 4 * i, [&](uint32_t& w) { Xover.Filters[i].PackWord(w); });
    StaticEq.PackSetup(r + kStaticEq);
    PackWordAt(r + kLevelWord, [&](uint32_t& w) { Level.PackWord(w); });
    PackWordAt(r + kMeterWord, [&](uint32_t& w) { Vum.PackWord(w); });
    Comp.PackSetup(r + kComp);
}

void CCoreoutputch::UnpackSetup(ConstRecord record)
{
    const uint8_t* r = record.data();
    Routing.UnpackWord(GetLe32(r + kRoutingWord));
    UnpackDelayAt(Delay, r + kDelay);
    for (int i = 0; i < CXover::kFilters; ++i)
        Xover.Filters[i].UnpackWord(GetLe32(r + kFilterWords + 4 * i));
    StaticEq.UnpackSetup(r + kStaticEq);
    Level.UnpackWord(GetLe32(r + kLevelWord));
    Vum.UnpackWord(GetLe32(r + kMeterWord));
    Comp.UnpackSetup(r + kComp);
}

void CCoreoutputch::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    Routing.Save(out);
    Delay.Save(out);
    Xover.Save(out);
    StaticEq.Save(out);
    Level.Save(out);
    Vum.Save(out);
    Comp.Save(out);
}

void CCoreoutputch::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    Routing.Load(in);
    Delay.Load(in);
    Xover.Load(in);
    StaticEq.Load(in);
    Level.Load(in);
    Vum.Load(in);
    Comp.Load(in);
}

void CCoreoutputch::ExportSource(wxTextOutputStream& out) const
{
    const char* tabs = "\t\t\t\t";
    out << tabs;
    Routing.ExportSource(out);
    out << ",//Routing\n" << tabs;
    Delay.ExportSource(out);
    out << ",//Delay:(Dly,DUnit,Temp,TUnit,Hum,MaxDly)\n";
    out << tabs << "{" << "\n";
    out << tabs << "\t";
    Xover.Filters[0].ExportSource(out);
    out << ",//Xover0:(Type,Freq,Byp)\n" << tabs << "\t";
    Xover.Filters[1].ExportSource(out);
    out << " //Xover1:(Type,Freq,Byp)\n";
    out << tabs << "}," << "\n" << tabs;
    StaticEq.ExportSource(out);
    out << ",\n" << tabs;
    Level.ExportSource(out, 0);
    out << ",//Level:(Gain,Level,Mute,Pol)\n" << tabs << " //";
    Level.ExportSource(out, 2);
    out << ",//DSP Level: phinv,gain,level\n" << tabs;
    Vum.ExportSource(out);
    out << ",//Vum\n" << tabs;
    Comp.ExportSource(out, 0);
    out << " //Comp:(Atk,Rel,Ratio,MaxThresh,Thresh,Limiter,ThreshUnit,Vum)\n" << tabs << " //";
    Comp.ExportSource(out, 1);
    out << " //DSP Comp:Atk,Rel,Ratio,MaxThresh,Thresh,Limiter,ThreshUnit \n";
}

/*
 * Ties the blocks of an input channel to their message block numbers and their places in the
 * 164-byte setup record. The table kLayout holds this mapping once; construction and stream
 * loading go through it, and Layout() hands it to other code. Clamping and the source export call
 * the blocks one by one instead, so a new block has to be added there by hand.
 */
#include "devices/core/CCoreinputch.h"

#include <type_traits>

#include <wx/txtstrm.h>

#include "devices/common/ChannelLayout.h"

using sonvia::Slot;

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

// CComp packs into 12 bytes, as the output record shows (92 + 12 = 104), so it ends at byte 24
// here. The later blocks must join without a gap: 40 + 52 = 92, 92 + 60 = 152, 152 + 12 = 164.
static_assert(kComp + CComp::kImageBytes <= 24);
static_assert(kDynamicEq + CDynamicEq::kImageBytes == kStaticEq);
static_assert(kStaticEq + CStaticEq::kImageBytes == kDelay);
static_assert(kDelay + CDelay::kImageBytes == CCoreinputch::kRecordSize);

enum Block { kLevelBlock = 0, kRoutingBlock = 1, kDelayBlock = 2, kMeterBlock = 3, kCompBlock = 6,
             kStaticEqBlock = 8, kDynamicEqBlock = 9 };

// Member order; the routing block takes messages at register 0 only.
constexpr CCoreinputch::BlockLayout kLayout{
    Slot(&CCoreinputch::Level, kLevelBlock, kLevelWord),
    Slot(&CCoreinputch::Routing, kRoutingBlock, kRoutingWord),
    Slot(&CCoreinputch::Vum, kMeterBlock, kMeterWord),
    Slot(&CCoreinputch::Comp, kCompBlock, kComp),
    Slot(&CCoreinputch::StaticEq, kStaticEqBlock, kStaticEq),
    Slot(&CCoreinputch::DynamicEq, kDynamicEqBlock, kDynamicEq),
    Slot(&CCoreinputch::Delay, kDelayBlock, kDelay),
};
} // namespace

CCoreinputch::CCoreinputch(const CGlobalInfo& header, const CGraphInfo& display, const CLevel& level,
                           const CRouting& routing, const CVum& vum, const CComp& comp, const CStaticEq& staticEq,
                           const CDynamicEq& dynamicEq, const CDelay& delay)
{
    kLayout.Set(*this, header, display, level, routing, vum, comp, staticEq, dynamicEq, delay);
}

const CCoreinputch::BlockLayout& CCoreinputch::Layout()
{
    return kLayout;
}

bool CCoreinputch::ClampValues()
{
    // Each call stands before the "or changed" part, since the reverse order would skip the
    // remaining blocks after the first change. Vum is left out.
    bool changed = Level.ClampValues();
    changed = Routing.Routing.Clamp() || changed;
    changed = Comp.ClampValues() || changed;
    changed = StaticEq.ClampValues() || changed;
    changed = DynamicEq.ClampValues() || changed;
    changed = Delay.ClampValues() || changed;
    return changed;
}

void CCoreinputch::Load(wxInputStream& in)
{
    kLayout.Load(*this, in, [&](auto& block) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(block)>, CLevel>) {
            // Gain is the analog input gain: it and the level's header stay.
            CLevel level(block);
            // Reads the whole block, dropped parts included, so that the stream stands at the
            // start of the routing block for the next call.
            level.Load(in);
            block.Level.Copy(level.Level);
            block.Mute.Copy(level.Mute);
            block.Pol.Copy(level.Pol);
        } else {
            block.Load(in);
        }
    });
}

void CCoreinputch::ExportSource(wxTextOutputStream& out) const
{
    const char* tabs = "\t\t\t\t";
    out << tabs;
    // Blocks go out by rising record offset, which puts DynamicEq (40) before StaticEq (92),
    // unlike the member order.
    Routing.ExportSource(out);
    out << ",//Routing\n" << tabs;
    Level.ExportSource(out, 0);
    // The trailing slashes turn the second form, written next, into a comment of the exported
    // text.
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

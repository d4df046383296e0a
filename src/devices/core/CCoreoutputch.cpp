/*
 * Describes an output channel as seven blocks at fixed places in a 104-byte setup record, with the
 * block number under which messages reach six of them. Members, record and source export share one
 * order, from routing to Comp. Construction goes through kLayout, while clamping and export name
 * each block themselves.
 */
#include "devices/core/CCoreoutputch.h"

#include <wx/txtstrm.h>

#include "devices/common/ChannelLayout.h"

using sonvia::Slot;
using sonvia::kNoMessages;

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

// The two filter words fill bytes 16 to 23 and StaticEq 24 to 83; a block that changes its size
// breaks the build here instead of overlapping its neighbour.
static_assert(kFilterWords + CXover::kImageBytes == kStaticEq);
static_assert(kStaticEq + CStaticEq::kImageBytes == kLevelWord);
static_assert(kComp + CComp::kImageBytes == CCoreoutputch::kRecordSize);

// Kinds found in both channels have the same numbers as in the input channel; 7 exists on outputs
// and 9 (DynamicEq) on inputs.
enum Block { kLevelBlock = 0, kDelayBlock = 2, kMeterBlock = 3, kCompBlock = 6, kXoverBlock = 7,
             kStaticEqBlock = 8 };

// Member order; no message addresses the routing block.
constexpr CCoreoutputch::BlockLayout kLayout{
    Slot(&CCoreoutputch::Routing, kNoMessages, kRoutingWord),
    Slot(&CCoreoutputch::Delay, kDelayBlock, kDelay),
    Slot(&CCoreoutputch::Xover, kXoverBlock, kFilterWords),
    Slot(&CCoreoutputch::StaticEq, kStaticEqBlock, kStaticEq),
    Slot(&CCoreoutputch::Level, kLevelBlock, kLevelWord),
    Slot(&CCoreoutputch::Vum, kMeterBlock, kMeterWord),
    Slot(&CCoreoutputch::Comp, kCompBlock, kComp),
};
} // namespace

CCoreoutputch::CCoreoutputch(const CGlobalInfo& header, const CGraphInfo& display, const CRouting& routing,
                             const CDelay& delay, CXover xover, const CStaticEq& staticEq, const CLevel& level,
                             const CVum& vum, const CComp& comp)
{
    kLayout.Set(*this, header, display, routing, delay, xover, staticEq, level, vum, comp);
}

const CCoreoutputch::BlockLayout& CCoreoutputch::Layout()
{
    return kLayout;
}

bool CCoreoutputch::ClampValues()
{
    bool changed = Routing.Routing.Clamp();
    changed = Delay.ClampValues() || changed;
    changed = Xover.ClampValues() || changed;
    changed = StaticEq.ClampValues() || changed;
    // Runs before Level.ClampValues with its result dropped, so that call already finds the value
    // within limits. Swapped, the correction could count as a change.
    Level.Level.Clamp();
    changed = Level.ClampValues() || changed;
    changed = Comp.ClampValues() || changed;
    return changed;
}

void CCoreoutputch::ExportSource(wxTextOutputStream& out) const
{
    const char* tabs = "\t\t\t\t";
    out << tabs;
    Routing.ExportSource(out);
    out << ",//Routing\n" << tabs;
    Delay.ExportSource(out);
    out << ",//Delay:(Dly,DUnit,Temp,TUnit,Hum,MaxDly)\n";
    // Opens a nested brace group, since the crossover is written as its two filters rather than by
    // a call of its own.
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
    // Form 2 is labelled without the mute that form 1 lists for inputs.
    Level.ExportSource(out, 2);
    out << ",//DSP Level: phinv,gain,level\n" << tabs;
    Vum.ExportSource(out);
    out << ",//Vum\n" << tabs;
    Comp.ExportSource(out, 0);
    out << " //Comp:(Atk,Rel,Ratio,MaxThresh,Thresh,Limiter,ThreshUnit,Vum)\n" << tabs << " //";
    Comp.ExportSource(out, 1);
    out << " //DSP Comp:Atk,Rel,Ratio,MaxThresh,Thresh,Limiter,ThreshUnit \n";
}

/*
 * Builds the six factory parameter sets as trees of blocks and hands them out by reference. Row
 * tables give the registers of each kind of block, and InputChannel, OutputChannel and Set1Tree
 * assemble them into the tree of set 1. Every other set is a copy of set 1 or set 3 with lists of
 * patches applied, each patch naming its target by a dotted path. The first call of
 * CoreFactoryTree builds all sets together; later calls only look one up.
 */
#include "devices/core/CoreFactoryTables.h"

#include <map>

#include "devices/common/FactoryBlocks.h"

namespace sonvia {

namespace {

using Rows = std::vector<ParamRow>;

// Block numbers inside a channel's page, and the device-level pages.
enum BlockNo { kLevel = 0, kRouting = 1, kDelay = 2, kMeter = 3, kComp = 6, kXover = 7, kStaticEq = 8, kDynEq = 9 };
// A page number is the channel in the high byte and the block in the low byte. These three pages
// have channel 0, while the crossover of the first output is (17 << 8) | 7 = 0x1107.
constexpr int kConfigPage = 0x0001;
constexpr int kDeviceRegPage = 0x0002;
constexpr int kPowerPage = 0x0003;
constexpr int kInputChannel = 1;
constexpr int kFirstOutputChannel = 17;

// The same rows with another kind, for blocks whose input and output rows differ in
// nothing else.
Rows WithKind(Rows rows, ParamKind kind)
{
    // The rows arrived by value, so the table given as the argument keeps its own kinds.
    for (ParamRow& r : rows)
        r.kind = kind;
    return rows;
}

// Columns: name, reg, size, kind, visible, editable, min, max, default[, reserved].
const Rows kInputLevel = {
    {"Gain", 0, 1, kKindInputChain, 0, 0, 0, 150, 150},
    {"Level", 1, 1, kKindInputChain, 1, 1, 0, 180, 150},
    {"Mute", 2, 1, kKindSwitch, 1, 1, 0, 1, 0},
    {"Pol", 3, 1, kKindInputChain, 0, 0, 0, 1, 0},
};
// The range of Level, 15 to 45, is the narrow one of sets 1 to 3; kOutputLevelWide opens it to 0
// to 60 for the others.
const Rows kOutputLevel = {
    {"Gain", 0, 1, kKindSpeakerOutput, 0, 1, 0, 225, 0},
    {"Level", 1, 1, kKindOutputChain, 1, 1, 15, 45, 30},
    {"Mute", 2, 1, kKindOutputChain, 1, 1, 0, 1, 0},
    {"Pol", 3, 1, kKindSpeakerOutput, 0, 1, 0, 1, 0},
};
// A limit a device report can exceed would make every read-up look corrupted: values that
// a record, image or live word carries are bounded by their widest field.
constexpr int kRoutingMax = 7;  // routing word bits 0-2
constexpr int kFlagMax = 1;     // one-bit fields
constexpr int kNibbleMax = 15;  // four-bit fields

const Rows kRoutingRows = {
    {"Routing", 0, 1, kKindReadOnly, 1, 1, 0, kRoutingMax, 0},
};
// The register numbers are relative to a base, which lets the same three rows serve as a channel
// meter at register 0 and as a compressor meter at register 7.
const Rows kMeterRows = {
    {"Reading", 0, 1, kKindReadOnly, 1, 1, 0, 0, 0},
    {"VumParam1", 1, 1, kKindReadOnly, 1, 1, 0, 0, 0},
    {"VumParam2", 2, 1, kKindReadOnly, 1, 1, 0, 0, 0},
};
// Rows stand in member order, not register order: Limiter is register 3 but follows Thresh at
// register 5. Sorting them by register would change the order of the parameters in the tree. The
// lowest MaxThresh equals the highest Thresh, 45, so the two ranges meet without overlapping
// further.
const Rows kInputComp = {
    {"Atk", 0, 1, kKindInputChain, 0, 1, 0, 99, 8},
    {"Rel", 1, 1, kKindInputChain, 0, 1, 0, 99, 8},
    {"Ratio", 2, 1, kKindInputChain, 0, 1, 0, 14, 11},
    {"MaxThresh", 4, 1, kKindInputChain, 0, 1, 45, 220, 150},
    {"Thresh", 5, 1, kKindInputChain, 0, 0, 0, 45, 45},
    {"Limiter", 3, 1, kKindInputChain, 0, 1, 0, kFlagMax, 0},
    {"ThreshUnit", 6, 1, kKindInputChain, 0, 1, 0, 0, 0},
};
// Same registers and ranges as the input compressor. The kinds differ, with Thresh alone in the
// output chain, Thresh is editable here, and Atk fills the reserved column with 100.
const Rows kOutputComp = {
    {"Atk", 0, 1, kKindSpeakerOutput, 0, 1, 0, 99, 8, 100},
    {"Rel", 1, 1, kKindSpeakerOutput, 0, 1, 0, 99, 8},
    {"Ratio", 2, 1, kKindSpeakerOutput, 0, 1, 0, 14, 11},
    {"MaxThresh", 4, 1, kKindSpeakerOutput, 0, 1, 45, 220, 150},
    {"Thresh", 5, 1, kKindOutputChain, 0, 1, 0, 45, 45},
    {"Limiter", 3, 1, kKindSpeakerOutput, 0, 1, 0, kFlagMax, 0},
    {"ThreshUnit", 6, 1, kKindSpeakerOutput, 0, 1, 0, 0, 0},
};
// First register after the compressor's own parameters, which take 0 to 6.
constexpr int kCompMeterReg = 7;
// Dly and MaxDly are four registers wide, so DUnit starts at 4 and the block ends at register 11.
const Rows kInputDelay = {
    {"Dly", 0, 4, kKindInputChain, 1, 1, 0, 57600, 0},
    {"DUnit", 4, 1, kKindInputChain, 1, 1, 0, 6, 0},
    {"Temp", 5, 1, kKindInputChain, 1, 1, 0, 90, 50},
    {"TUnit", 6, 1, kKindInputChain, 1, 1, 0, 2, 0},
    {"Hum", 7, 1, kKindInputChain, 1, 1, 0, 0, 0},
    {"MaxDly", 8, 4, kKindInputChain, 1, 1, 0, 0, 0},
};
// Same registers as the input delay, but the longest delay is a third of it (19200 against 57600)
// and DUnit starts at 2 instead of 0.
const Rows kOutputDelay = {
    {"Dly", 0, 4, kKindSpeakerOutput, 1, 1, 0, 19200, 0},
    {"DUnit", 4, 1, kKindSpeakerOutput, 1, 1, 0, 6, 2},
    {"Temp", 5, 1, kKindSpeakerOutput, 1, 1, 0, 90, 50},
    {"TUnit", 6, 1, kKindSpeakerOutput, 1, 1, 0, 2, 0},
    {"Hum", 7, 1, kKindSpeakerOutput, 1, 1, 0, 0, 0},
    {"MaxDly", 8, 4, kKindSpeakerOutput, 1, 1, 0, 0, 0},
};

// Static EQ: bank parameters, then one band in member order; band b adds 6 b.
constexpr int kStaticEqBands = 5;
// The last parameter of the last band, Slope of b4, lands on 6 * 4 + 5 = 29, well below the bank
// parameters at 42 and 43.
constexpr int kStaticEqStride = 6;
const Rows kInputStaticEqBank = {
    {"BankParam1", 42, 1, kKindSwitch, 1, 1, 0, 0, 0},
    {"BankParam2", 43, 1, kKindSwitch, 1, 1, 0, 0, 0},
};
// Initialised from the table above it, so it has to stay below that table: constants of one file
// are set up in the order of their definitions, and a copy made too early would be empty.
const Rows kOutputStaticEqBank = WithKind(kInputStaticEqBank, kKindSpeakerOutput);
// Freq, Band and Gain are listed against their register order (3, 2, 1) because the rows follow
// the members. The default Gain of 76 is the middle of 0 to 152.
const Rows kInputStaticEqBand = {
    {"Type", 0, 1, kKindInputChain, 1, 1, 0, 13, 0},
    {"Freq", 3, 1, kKindInputChain, 1, 1, 0, 220, 120},
    {"Band", 2, 1, kKindInputChain, 1, 1, 0, 59, 19},
    {"Gain", 1, 1, kKindInputChain, 1, 1, 0, 152, 76},
    {"Flat", 4, 1, kKindInputChain, 1, 1, 0, 1, 0},
    {"Slope", 5, 1, kKindInputChain, 1, 1, 0, 12, 0},
};
const Rows kOutputStaticEqBand = WithKind(kInputStaticEqBand, kKindSpeakerOutput);

// Dynamic EQ of the input: block parameters, then one band; band b adds 17 b.
// Register 10 of a band carries nothing.
constexpr int kDynEqBands = 3;
// A band fills its stride: parameters at 0 to 9, the unused register 10, the input meter at 11 to
// 13 and the gain meter at 14 to 16.
constexpr int kDynEqStride = 17;
// These follow directly after the bands, since 3 * 17 = 51. Another band count or stride would
// make the bands collide with them or leave a gap.
const Rows kDynEqBank = {
    {"BlockParam1", 51, 1, kKindInputChain, 1, 1, 0, 0, 0},
    {"BlockParam2", 52, 1, kKindInputChain, 1, 1, 0, 0, 0},
};
const Rows kDynEqBand = {
    {"Type", 0, 1, kKindInputChain, 1, 1, 0, 3, 0},
    {"Freq", 3, 1, kKindInputChain, 1, 1, 0, 221, 120},
    {"Band", 2, 1, kKindInputChain, 1, 1, 0, 59, 19},
    {"Gain", 1, 1, kKindInputChain, 1, 1, 1, 151, 76},
    {"Atk", 4, 1, kKindInputChain, 1, 1, 0, 99, 0},
    {"Rel", 5, 1, kKindInputChain, 1, 1, 0, 99, 0},
    {"Thr", 6, 1, kKindInputChain, 1, 1, 0, 220, 220},
    {"Inv", 8, 1, kKindInputChain, 1, 1, 0, 1, 0},
    {"Side", 7, 1, kKindInputChain, 1, 1, 0, 1, 0},
    {"Byp", 9, 1, kKindInputChain, 1, 1, 0, 1, 0},
};
// The band meters are the channel meter rows with kind 2.
const Rows kDynEqMeter = WithKind(kMeterRows, kKindInputChain);
constexpr int kDynEqInputMeterReg = 11;
constexpr int kDynEqGainMeterReg = 14;

// Crossover of the outputs: two filters, filter f adds 3 f; the two bank parameters
// have no address.
constexpr int kXoverFilters = 2;
// Filter f1 therefore has Type at 3, Freq at 4 and Byp at 5.
constexpr int kXoverStride = 3;
// Register 0 is only a filler in these two rows; OutputChannel builds them on page 0 so that they
// don't claim the address of the first filter's Type.
const Rows kXoverBank = {
    {"BankParam1", 0, 1, kKindSpeakerOutput, 1, 1, 0, 0, 0},
    {"BankParam2", 0, 1, kKindSpeakerOutput, 1, 1, 0, 0, 0},
};
const Rows kXoverFilter = {
    {"Type", 0, 1, kKindSpeakerOutput, 1, 1, 0, 25, 0},
    {"Freq", 1, 1, kKindSpeakerOutput, 1, 1, 0, 220, 120},
    {"Byp", 2, 1, kKindSpeakerOutput, 1, 1, 0, 1, 1},
};

// Configuration (page 0x0001) in member order; the name and password are 4-byte words.
const Rows kConfigTexts = {
    {"Name", 0, 4, kKindInputChain, 1, 1, 0, 0, 0},
    {"Password", 12, 4, kKindInputChain, 1, 1, 0, 0, 0},
};
// Registers jump where member order differs from device order, as with CfgPwrProt at 37 before
// CfgAmpTemp at 35. CfgPresetNumber is two registers wide, hence 47 for the next row. New rows
// must keep the member order, whatever their register.
const Rows kConfigParams = {
    {"CfgType", 24, 1, kKindReadOnly, 1, 1, 0, 255, 0},
    {"CfgFwRelease", 25, 1, kKindReadOnly, 1, 1, 0, 99, 0},
    {"CfgGroup", 26, 1, kKindInputChain, 1, 1, 0, 32, 0},
    {"Cfg27", 27, 1, kKindInputChain, 0, 0, 0, 0, 0},
    {"CfgLockState", 28, 1, kKindReadOnly, 1, 1, 0, 1, 0},
    {"CfgLockLevel", 29, 1, kKindReadOnly, 1, 1, 0, 16, 3},
    {"Cfg30", 30, 1, kKindReadOnly, 1, 1, 0, 0, 0},
    {"Cfg31", 31, 1, kKindReadOnly, 1, 1, 0, 0, 0},
    {"Cfg32", 32, 1, kKindReadOnly, 1, 1, 0, 1, 0},
    {"Cfg33", 33, 1, kKindReadOnly, 1, 1, 0, 0, 0},
    {"CfgPwrProt", 37, 1, kKindReadOnly, 1, 1, 0, 1, 0},
    {"CfgAmpTemp", 35, 1, kKindReadOnly, 1, 1, 0, 16, 0},
    {"CfgOverload", 36, 1, kKindReadOnly, 1, 1, 0, 1, 0},
    {"CfgSupply", 34, 1, kKindReadOnly, 1, 1, 0, 16, 0},
    {"Cfg39", 39, 1, kKindReadOnly, 1, 1, 0, 6, 0},
    {"Cfg40", 40, 1, kKindReadOnly, 1, 1, 0, 6, 0},
    {"CfgAirTemp", 41, 1, kKindInputChain, 1, 1, 0, 90, 50},
    {"CfgAirTempUnit", 42, 1, kKindInputChain, 1, 1, 0, 1, 0},
    {"Cfg43", 43, 1, kKindInputChain, 1, 1, 0, 0, 0},
    {"Cfg44", 44, 1, kKindInputChain, 1, 1, 0, 2, 0},
    {"CfgPresetNumber", 45, 2, kKindInputChain, 1, 1, 0, 32, 0},
    {"CfgUserPreset", 47, 1, kKindInputChain, 1, 1, 0, 1, 0},
    {"CfgDeviceId", 48, 1, kKindInputChain, 1, 1, 0, 255, 0},
};

// Device registers (page 0x0002).
const Rows kDeviceRegisters = {
    {"PresetName", 0, 4, kKindReadOnly, 1, 1, 0, 0, 0},
    {"PresetModified", 12, 1, kKindReadOnly, 1, 1, 0, 2, 0},
    {"PresetKind", 13, 1, kKindReadOnly, 1, 1, 0, 16, 3},
};

// Power protection (page 0x0003) in member order: four pairs.
const Rows kPowerProtection = {
    {"ReductThresh0", 0, 1, kKindReadOnly, 1, 1, 1, 150, 150},
    {"ReductThresh1", 1, 1, kKindReadOnly, 1, 1, 1, 150, 150},
    {"Reduction0", 2, 1, kKindReadOnly, 1, 1, 1, 150, 150},
    {"Reduction1", 3, 1, kKindReadOnly, 1, 1, 1, 150, 150},
    {"MaxCntr0", 4, 1, kKindReadOnly, 1, 1, 1, 100, 10},
    {"MaxCntr1", 5, 1, kKindReadOnly, 1, 1, 1, 100, 10},
    {"Byp0", 6, 1, kKindReadOnly, 1, 1, 1, 1, 1},
    {"Byp1", 7, 1, kKindReadOnly, 1, 1, 1, 1, 1},
};

// Lies outside the graph channels of the audio channels, which are 0 for the input and 128 and 129
// for the outputs.
constexpr int kDeviceGraphChannel = 256;

// Block headers below: kind and flags of the block, then its display record.
BlockNode InputChannel()
{
    // The channel moves to the high byte, giving 0x0100; or-ing in a block number completes the
    // page, for example 0x0109 for the dynamic EQ.
    const int ch = kInputChannel << 8;
    auto graph = [](int stage) { return CGraphInfo(0, 0, stage, 0); };
    BlockNode in{"in", Header(kKindSwitch), graph(0), {}, {}};
    in.blocks.push_back(MakeBlock("level", ch | kLevel, Header(kKindSwitch), graph(0), kInputLevel));
    in.blocks.push_back(MakeBlock("routing", ch | kRouting, Header(kKindReadOnly), graph(1), kRoutingRows));
    in.blocks.push_back(MakeBlock("meter", ch | kMeter, Header(kKindReadOnly), graph(2), kMeterRows));
    in.blocks.push_back(Compressor(ch | kComp, Header(kKindInputChain), graph(3), kInputComp, kMeterRows, kKindReadOnly,
                                   kCompMeterReg));
    in.blocks.push_back(Bank("seq", ch | kStaticEq, Header(kKindInputChain), graph(4), kInputStaticEqBank,
                             kInputStaticEqBand, Header(kKindInputChain), "b", kStaticEqBands, kStaticEqStride));
    BlockNode deq = Bank("deq", ch | kDynEq, Header(kKindInputChain), graph(5), kDynEqBank, kDynEqBand,
                         Header(kKindInputChain), "b", kDynEqBands, kDynEqStride);
    // Bank has created the bands with their parameters only, so the meters are hung into each one
    // here. This must happen before deq is pushed into the channel, because push_back stores a
    // copy and later changes to deq would be lost.
    for (int b = 0; b < kDynEqBands; ++b) {
        const int base = kDynEqStride * b;
        // The meters share the page of the EQ and are told apart by register alone: for band b1
        // the input meter starts at 17 + 11 = 28 and the gain meter at 17 + 14 = 31.
        deq.blocks[b].blocks.push_back(MakeBlock("inmeter", ch | kDynEq, Header(kKindInputChain), graph(5), kDynEqMeter,
                                                 base + kDynEqInputMeterReg));
        deq.blocks[b].blocks.push_back(MakeBlock("gainmeter", ch | kDynEq, Header(kKindInputChain), graph(5),
                                                 kDynEqMeter, base + kDynEqGainMeterReg));
    }
    in.blocks.push_back(deq);
    in.blocks.push_back(MakeBlock("delay", ch | kDelay, Header(kKindInputChain), graph(6), kInputDelay));
    return in;
}

// The index counts from 0 while the names count from 1. Index 1 gives the block "out2" with
// channel 18, pages from 0x1200 and graph channel 129. Patch paths use the names, so a change of
// naming here would leave them without a target.
BlockNode OutputChannel(int index)
{
    const int ch = (kFirstOutputChannel + index) << 8;
    const int graphChannel = 128 + index;
    auto graph = [graphChannel](int stage) { return CGraphInfo(0, graphChannel, stage, 0); };
    BlockNode out{Numbered("out", index + 1), Header(kKindReadOnly), graph(0), {}, {}};
    out.blocks.push_back(MakeBlock("routing", ch | kRouting, Header(kKindReadOnly, 0, 1), graph(0), kRoutingRows));
    out.blocks.push_back(MakeBlock("delay", ch | kDelay, Header(kKindSpeakerOutput, 0, 1), graph(0), kOutputDelay));
    // The bank rows are left empty here because Bank would place them on the crossover's page.
    BlockNode xover = Bank("xover", ch | kXover, Header(kKindSpeakerOutput), graph(1), {}, kXoverFilter,
                           Header(kKindSpeakerOutput), "f", kXoverFilters, kXoverStride);
    // Only the parameters of this temporary block are kept; its empty name and its header are
    // dropped. The assignment has to precede the push_back below, which copies xover.
    xover.params = MakeBlock("", 0, Header(kKindSpeakerOutput), graph(1), kXoverBank).params;
    out.blocks.push_back(xover);
    out.blocks.push_back(Bank("seq", ch | kStaticEq, Header(kKindSpeakerOutput), graph(2), kOutputStaticEqBank,
                              kOutputStaticEqBand, Header(kKindSpeakerOutput), "b", kStaticEqBands, kStaticEqStride));
    // Position in the list and display stage are separate things: level comes before meter here
    // although its stage is 4 and the meter's is 3.
    out.blocks.push_back(MakeBlock("level", ch | kLevel, Header(kKindSwitch), graph(4), kOutputLevel));
    out.blocks.push_back(MakeBlock("meter", ch | kMeter, Header(kKindReadOnly), graph(3), kMeterRows));
    out.blocks.push_back(
        Compressor(ch | kComp, Header(kKindSwitch), graph(5), kOutputComp, kMeterRows, kKindReadOnly, kCompMeterReg));
    return out;
}

BlockNode Set1Tree()
{
    const CGraphInfo deviceGraph(0, kDeviceGraphChannel, 0, 0);
    // The two text parameters are made first so that their indexes 0 and 1 are known when their
    // texts are set; the numeric parameters are appended after them. Both texts are 12 characters,
    // matching registers 0 to 11 and 12 to 23.
    BlockNode cfg = MakeBlock("cfg", kConfigPage, Header(kKindInputChain), deviceGraph, kConfigTexts);
    cfg.params[0].text = "-----       ";
    cfg.params[1].text = "            ";
    // The block made here only carries the parameters over into cfg, and its own header is not
    // used.
    for (const ParamNode& p : MakeBlock("", kConfigPage, Header(kKindInputChain), deviceGraph, kConfigParams).params)
        cfg.params.push_back(p);

    BlockNode dev = MakeBlock("dev", kDeviceRegPage, Header(kKindReadOnly), CGraphInfo(), kDeviceRegisters);
    dev.params[0].text = "------------";

    BlockNode device{"device", Header(kKindNone), CGraphInfo(), {}, {}};
    // The blocks are copied into the list, so cfg and dev must be complete by now.
    device.blocks = {cfg, dev, MakeBlock("pwr", kPowerPage, Header(kKindReadOnly), deviceGraph, kPowerProtection),
                     InputChannel(), OutputChannel(0), OutputChannel(1)};
    return device;
}

// Where the two outputs of set 1 differ from the common output rows.
const std::vector<Patch> kSet1Outputs = {
    {"out2.level.Pol", Field::Flags, 0, 0},
    {"out1.seq.b4.Slope", Field::Value, 12},
    {"out1.xover.f0.Freq", Field::Range, 18, 120},
    {"out2.comp.MaxThresh", Field::Value, 125},
};

// Block and parameter are patched separately: a path ending in "delay" addresses the block, one
// ending in "Dly" the row inside it. The second output is not named and keeps the values of set 1.
const std::vector<Patch> kSet2 = {
    {"out1.delay", Field::Kind, kKindSwitch},
    {"out1.delay", Field::Flags, 1, 1},
    {"out1.delay.Dly", Field::Kind, kKindOutputChain},
    {"out1.delay.DUnit", Field::Kind, kKindOutputChain},
};

// Set 3 starts from the patched set 1, so the range of 0 to 220 for the first filter's Freq is
// needed to take back the 18 to 120 set there. DUnit likewise returns from 2 to 0.
const std::vector<Patch> kSet3 = {
    {"in.level.Pol", Field::Flags, 1, 1},
    {"in.routing.Routing", Field::Range, 0, 2},
    {"in.meter", Field::Stage, 1},
    {"in.deq.b0.Atk", Field::Value, 7},
    {"in.deq.b0.Rel", Field::Value, 7},
    {"in.deq.b1.Atk", Field::Value, 7},
    {"in.deq.b1.Rel", Field::Value, 7},
    {"out1.delay.DUnit", Field::Value, 0},
    {"out1.xover.f0.Freq", Field::Range, 0, 220},
    {"out1.level.Mute", Field::Kind, kKindSpeakerOutput},
    {"out1.level.Mute", Field::Flags, 0, 1},
};

// Differences shared by the demonstration and line-2 sets.
const std::vector<Patch> kNoPresetRanges = {
    {"dev.PresetModified", Field::Range, 0, kNibbleMax},
    {"dev.PresetKind", Field::Range, 0, kNibbleMax},
};
// Thresh and ThreshUnit are left out on purpose of the list, so they keep the flags of kInputComp.
const std::vector<Patch> kOpenInputCompressor = {
    {"in.comp.Atk", Field::Flags, 1, 1},
    {"in.comp.Rel", Field::Flags, 1, 1},
    {"in.comp.Ratio", Field::Flags, 1, 1},
    {"in.comp.MaxThresh", Field::Flags, 1, 1},
    {"in.comp.Limiter", Field::Flags, 1, 1},
};
// The pattern covers the static EQ bands of the input and of both outputs. The bands of "deq" do
// not match and need no patch, as their Gain already starts at 1.
const std::vector<Patch> kStaticEqGainFrom1 = {
    {"*.seq.b*.Gain", Field::Range, 1, 152},
};
// Replaces kKindSwitch from the input table. The output bank was given its own kind by WithKind
// and is not matched.
const std::vector<Patch> kInputBankKind2 = {
    {"in.seq.BankParam*", Field::Kind, kKindInputChain},
};
// The default of 30 is the middle of the old range, 15 to 45, and of this one, so it stays as it
// is.
const std::vector<Patch> kOutputLevelWide = {
    {"out*.level.Level", Field::Range, 0, 60},
};
// The first filter keeps set 1's range of 18 to 120: its default of 120 lies within it, so
// that a device or a data file holding the factory value is not taken as corrupted.
const std::vector<Patch> kFirstFilterKind = {
    {"out1.xover.f0", Field::Kind, kKindOutputChain},
    {"out1.xover.f0.*", Field::Kind, kKindOutputChain},
};
// Line 2: the configuration members other than the air temperature and its unit are the
// device's to report; each is bounded by its record or status-word field.
const std::vector<Patch> kLine2Config = {
    {"cfg.CfgType", Field::Range, 0, 255},
    {"cfg.CfgFwRelease", Field::Range, 0, 255},
    {"cfg.CfgFwRelease", Field::Value, 10},
    {"cfg.CfgGroup", Field::Range, 0, 63},
    {"cfg.CfgLockState", Field::Range, 0, kFlagMax},
    {"cfg.CfgLockLevel", Field::Range, 0, kNibbleMax},
    {"cfg.CfgLockLevel", Field::Value, 0},
    {"cfg.Cfg32", Field::Range, 0, 7},
    {"cfg.CfgPwrProt", Field::Range, 0, 3},
    {"cfg.CfgAmpTemp", Field::Range, 0, kNibbleMax},
    {"cfg.CfgOverload", Field::Range, 0, kFlagMax},
    {"cfg.CfgSupply", Field::Range, 0, kNibbleMax},
    {"cfg.Cfg39", Field::Range, 0, kNibbleMax},
    {"cfg.Cfg40", Field::Range, 0, kNibbleMax},
    {"cfg.Cfg44", Field::Range, 0, 3},
    {"cfg.CfgPresetNumber", Field::Range, 0, 1023},
    {"cfg.CfgUserPreset", Field::Range, 0, 3},
    {"cfg.CfgDeviceId", Field::Range, 0, 255},
};

// MaxThresh goes back to 150 because set 1 has lowered it to 125. The new Type of band b4 joins
// the Slope of 12 that set 1 already gives that band.
const std::vector<Patch> kCoreDemo = {
    {"cfg.Name", Field::Text, 0, 0, "DEMO        "},
    {"cfg.CfgGroup", Field::Range, 0, 31},
    {"cfg.CfgLockLevel", Field::Value, 0},
    {"in.comp.Ratio", Field::Value, 7},
    {"out1.seq.b4.Type", Field::Value, 12},
    {"out2.comp.MaxThresh", Field::Value, 150},
};

// Nothing here touches MaxThresh of the second output, so this set inherits the 125 of set 1.
const std::vector<Patch> kLine2Virtual = {
    {"cfg.Name", Field::Text, 0, 0, "VIRTUAL     "},
    {"out2.level.Pol", Field::Value, 1},
};

// Based on set 3, whose Routing stops at 2; the full limit of 7 is restored here. It is the second
// filter whose kind changes in this set, not the first as in kFirstFilterKind.
const std::vector<Patch> kLine2Demo = {
    {"cfg.Name", Field::Text, 0, 0, "DEMO        "},
    {"in.routing.Routing", Field::Range, 0, kRoutingMax},
    {"in.seq.b0.Slope", Field::Range, 0, 19},
    {"out1.xover.f1", Field::Kind, kKindOutputChain},
    {"out1.xover.f1.*", Field::Kind, kKindOutputChain},
    {"out1.seq.b1.Flat", Field::Value, 1},
    {"out1.comp.Limiter", Field::Value, 1},
};

// The copy takes the channel counts along with the tree, and the base stays unchanged for further
// sets. Lists are applied from left to right on top of whatever the base already had patched. They
// are passed as pointers because an initializer list of vectors would copy each one.
CoreSetTree Derive(const CoreSetTree& base, std::initializer_list<const std::vector<Patch>*> lists)
{
    CoreSetTree s = base;
    for (const auto* list : lists)
        ApplyPatches(s.tree, *list);
    return s;
}

} // namespace

// The local static is initialised once, even if several threads arrive together, and the reference
// stays valid until the program ends. The tables above are themselves set up at program start, so
// a call from a static initialiser in another file could find them still empty.
const CoreSetTree& CoreFactoryTree(CoreSet set)
{
    static const std::map<CoreSet, CoreSetTree> sets = [] {
        std::map<CoreSet, CoreSetTree> m;
        // Set 1 must be patched before the other sets are derived, or they would miss its output
        // differences.
        CoreSetTree set1{Set1Tree(), 1, 2};
        ApplyPatches(set1.tree, kSet1Outputs);
        m[CoreSet::Set1] = set1;
        m[CoreSet::Set2] = Derive(set1, {&kSet2});
        CoreSetTree set3 = Derive(set1, {&kSet3});
        // Only the counts change: the tree still holds one "in" block and both outputs. A user of
        // the set has to go by the counts, not by the blocks present.
        set3.inputs = 2;
        set3.outputs = 1;
        m[CoreSet::Set3] = set3;
        m[CoreSet::CoreDemo] = Derive(set1, {&kCoreDemo, &kNoPresetRanges, &kOpenInputCompressor, &kInputBankKind2,
                                             &kStaticEqGainFrom1, &kFirstFilterKind, &kOutputLevelWide});
        m[CoreSet::Line2Virtual] =
            Derive(set1, {&kLine2Virtual, &kLine2Config, &kNoPresetRanges, &kOpenInputCompressor,
                          &kInputBankKind2, &kStaticEqGainFrom1, &kFirstFilterKind, &kOutputLevelWide});
        // Has to come after the counts of set 3 are assigned, since it takes over its 2 inputs and
        // 1 output through the copy.
        m[CoreSet::Line2Demo] = Derive(set3, {&kLine2Demo, &kLine2Config, &kNoPresetRanges,
                                              &kOpenInputCompressor, &kStaticEqGainFrom1, &kOutputLevelWide});
        return m;
    }();
    // A value outside the enumeration has no entry, and at() then throws std::out_of_range.
    return sets.at(set);
}

} // namespace sonvia

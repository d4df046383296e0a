/*
 * Builds the default parameter trees of the six amplifier sets from constant row tables. The rows
 * hold what channels have in common; Input and Output add the page, the display position, the name
 * and the values that differ by channel. BaseTree joins the configuration, the device registers
 * and the channels into one tree, and Derive copies it for each set and patches the output
 * compressors. RuvoFactoryTree runs this once, on first use, and then hands out references. Names
 * and row positions both matter, because the code that turns a tree into device data uses both.
 */
#include "devices/amp/RuvoFactoryTables.h"

#include <cstdint>
#include <limits>
#include <map>

#include "devices/common/FactoryBlocks.h"

namespace sonvia {

namespace {

using Rows = std::vector<ParamRow>;

// Block numbers inside a channel's page, and the device-level pages.
enum BlockNo { kLevel = 0, kRouting = 1, kDelay = 2, kMeter = 3, kComp = 6, kXover = 7, kStaticEq = 8, kDynEq = 9 };
// A page number has the channel in its high byte and the block number in its low byte. The
// configuration and the device registers use channel byte 0, which no input or output takes.
constexpr int kConfigPage = 0x0001;
constexpr int kDeviceRegPage = 0x0002;
// Outputs 1 to 4 get the channel bytes 17 to 20, so their pages start at 0x1100, 0x1200, 0x1300
// and 0x1400, clear of the inputs at 0x0100 to 0x0400.
constexpr int kFirstOutputChannel = 17;

// A value that a record, image or live word carries is bounded by its widest field
// (FieldMax), not by a range of 0 to 0: a device reporting such a value is not taken as
// corrupted.

// Columns: name, reg, size, kind, flag 1, flag 2, min, max, default[, reserved].
const Rows kConfigTexts = {
    {"Name", 0, 4, kKindInputChain, 1, 1, 0, 0, 0},
    {"Password", 12, 4, kKindInputChain, 1, 1, 0, 0, 0},
};
// Parameters 1 to 24 in member order.
const Rows kConfigParams = {
    {"CfgType", 24, 1, kKindReadOnly, 1, 1, 0, FieldMax(8), 0},
    {"CfgReadLock", 25, 1, kKindReadOnly, 1, 1, 0, FieldMax(8), 10},
    {"CfgGroup", 26, 1, kKindInputChain, 1, 1, 0, FieldMax(6), 0},
    {"Cfg27", 27, 1, kKindInputChain, 0, 0, 0, FieldMax(6), 0},
    {"CfgLockState", 28, 1, kKindReadOnly, 1, 1, 0, FieldMax(1), 0},
    {"CfgLockLevel", 29, 1, kKindReadOnly, 1, 1, 0, FieldMax(4), 0},
    {"Cfg30", 30, 1, kKindReadOnly, 1, 1, 0, FieldMax(2), 0},
    {"Cfg31", 31, 1, kKindReadOnly, 1, 1, 0, FieldMax(3), 0},
    {"Cfg32", 32, 1, kKindReadOnly, 1, 1, 0, FieldMax(3), 0},
    {"Cfg33", 33, 1, kKindReadOnly, 1, 1, 0, FieldMax(2), 0},
    {"Cfg37", 37, 1, kKindReadOnly, 1, 1, 0, FieldMax(4), 0},
    {"CfgTemp", 35, 1, kKindReadOnly, 1, 1, 0, FieldMax(4), 0},
    {"CfgOverloadA", 36, 1, kKindReadOnly, 1, 1, 0, FieldMax(1), 0},
    {"CfgOverloadB", 37, 1, kKindReadOnly, 1, 1, 0, FieldMax(1), 0},
    {"CfgSupply", 34, 1, kKindReadOnly, 1, 1, 0, FieldMax(4), 0},  // 2 bits in the record, 4 in the status word
    {"Cfg39", 39, 1, kKindReadOnly, 1, 1, 0, FieldMax(4), 0},
    {"Cfg40", 40, 1, kKindReadOnly, 1, 1, 0, FieldMax(4), 0},
    {"CfgAirTemp", 41, 1, kKindInputChain, 1, 1, 0, 90, 50},
    {"CfgAirTempUnit", 42, 1, kKindInputChain, 1, 1, 0, 1, 0},
    {"Cfg43", 43, 1, kKindInputChain, 1, 1, 0, FieldMax(6), 0},
    {"Cfg44", 44, 1, kKindInputChain, 1, 1, 0, FieldMax(2), 0},
    {"CfgPresetNumber", 45, 2, kKindInputChain, 1, 1, 0, FieldMax(10), 0},
    {"CfgUserPreset", 47, 1, kKindInputChain, 1, 1, 0, FieldMax(2), 0},
    {"CfgDeviceId", 48, 1, kKindInputChain, 1, 1, 0, FieldMax(8), 0},
};

// Device registers (page 0x0002): the preset's name, status and kind, then the
// channel-pair fields of the image's last word.
const Rows kDeviceRegisters = {
    {"PresetName", 0, 4, kKindInputChain, 1, 1, 0, 0, 0},
    {"PresetStatus", 12, 1, kKindOutputChain, 1, 1, 0, FieldMax(4), 0},
    {"PresetKind", 13, 1, kKindSpeakerOutput, 1, 1, 0, FieldMax(4), 3},
    {"Ch12Mode", 14, 1, kKindOutputChain, 1, 1, 0, FieldMax(4), 0},
    {"Ch12InGang", 15, 1, kKindInputChain, 1, 1, 0, FieldMax(2), 0},
    {"Ch12OutGang", 16, 1, kKindOutputChain, 1, 1, 0, FieldMax(2), 0},
    {"Ch34Mode", 17, 1, kKindOutputChain, 1, 1, 0, FieldMax(4), 0},
    {"Ch34InGang", 18, 1, kKindInputChain, 1, 1, 0, FieldMax(2), 0},
    {"Ch34OutGang", 19, 1, kKindOutputChain, 1, 1, 0, FieldMax(2), 0},
};

// Input channel rows.
const Rows kInputLevel = {
    {"Gain", 0, 1, kKindInputChain, 1, 0, 0, FieldMax(8), 61},
    {"Level", 1, 1, kKindInputChain, 1, 1, 0, 180, 150},
    {"Mute", 2, 1, kKindSwitch, 1, 1, 0, 1, 0},
    {"Pol", 3, 1, kKindInputChain, 1, 1, 0, 1, 0},
};
// The default of 0 is only a start value: Input replaces it with the channel's code from
// kChannelRows.
const Rows kRoutingRows = {
    {"Routing", 0, 1, kKindReadOnly, 1, 1, 0, FieldMax(3), 0},
};
// Meters are never clamped and keep their limits of 0 and 0.
const Rows kInputMeter = {
    {"Reading", 0, 1, kKindReadOnly, 1, 1, 0, 0, 0},
    {"VumParam1", 1, 1, kKindReadOnly, 1, 1, 0, 0, 1},
    {"VumParam2", 2, 1, kKindReadOnly, 1, 1, 0, 0, 0},
};
// Rows are not in register order: Limiter, register 3, comes after Thresh, register 5. Moving a
// row leaves its address alone but changes its position in the tree. MaxThresh starts at 45, where
// Thresh ends, so once both are within their limits Thresh cannot exceed MaxThresh.
const Rows kInputComp = {
    {"Atk", 0, 1, kKindInputChain, 1, 1, 0, 99, 7},
    {"Rel", 1, 1, kKindInputChain, 1, 1, 0, 99, 7},
    {"Ratio", 2, 1, kKindInputChain, 1, 1, 0, 14, 0},
    {"MaxThresh", 4, 1, kKindInputChain, 1, 1, 45, 220, 220},
    {"Thresh", 5, 1, kKindInputChain, 0, 0, 0, 45, 45},
    {"Limiter", 3, 1, kKindInputChain, 1, 1, 0, FieldMax(1), 1},
    {"ThreshUnit", 6, 1, kKindInputChain, 0, 1, 0, FieldMax(2), 0},
};
const Rows kInputCompMeter = {
    {"Reading", 0, 1, kKindReadOnly, 1, 1, 0, 0, 0},
    {"VumParam1", 1, 1, kKindReadOnly, 1, 1, 0, 0, 0},
    {"VumParam2", 2, 1, kKindReadOnly, 1, 1, 0, 0, 0},
};
// The compressor's own rows use registers 0 to 6, and the meter on the same page follows them.
constexpr int kCompMeterReg = 7;
// Bank parameters, then one band in member order; band b adds 6 b.
constexpr int kStaticEqBands = 5;
// Five bands of six registers fill 0 to 29: the last band has its Type at 24 and its Slope at 29.
// The bank parameters at 42 and 43 lie beyond them.
constexpr int kStaticEqStride = 6;
const Rows kInputStaticEqBank = {
    {"BankParam1", 42, 1, kKindInputChain, 1, 1, 0, FieldMax(4), 0},
    {"BankParam2", 43, 1, kKindInputChain, 1, 1, 0, FieldMax(2), 0},
};
// Freq's maximum is 210 here and 220 on inputs 2 and 4.
const Rows kInputStaticEqBand = {
    {"Type", 0, 1, kKindInputChain, 1, 1, 0, 13, 0},
    {"Freq", 3, 1, kKindInputChain, 1, 1, 0, 210, 120},
    {"Band", 2, 1, kKindInputChain, 1, 1, 0, 59, 19},
    {"Gain", 1, 1, kKindInputChain, 1, 1, 1, 152, 76},
    {"Flat", 4, 1, kKindInputChain, 1, 1, 0, 1, 1},
    {"Slope", 5, 1, kKindInputChain, 1, 1, 0, 12, 0},
};
// Dly and MaxDly are four bytes wide and cover registers 0 to 3 and 8 to 11, which leaves 4 to 7
// for the four one-byte fields.
const Rows kInputDelay = {
    {"Dly", 0, 4, kKindInputChain, 1, 1, 0, 28800, 0},
    {"DUnit", 4, 1, kKindInputChain, 1, 1, 0, 6, 3},
    {"Temp", 5, 1, kKindOutputChain, 1, 1, 0, 90, 50},
    {"TUnit", 6, 1, kKindInputChain, 1, 1, 0, 2, 0},
    {"Hum", 7, 1, kKindInputChain, 1, 1, 0, FieldMax(6), 0},
    {"MaxDly", 8, 4, kKindInputChain, 1, 1, 0, FieldMax(32), 0},
};

// Output channel rows; all of kind 3 unless a row says otherwise.
const Rows kOutputDelay = {
    {"Dly", 0, 4, kKindOutputChain, 1, 1, 0, 28800, 0},
    {"DUnit", 4, 1, kKindOutputChain, 1, 1, 0, 6, 2},
    {"Temp", 5, 1, kKindOutputChain, 1, 1, 0, 90, 50},
    {"TUnit", 6, 1, kKindOutputChain, 1, 1, 0, 2, 0},
    {"Hum", 7, 1, kKindOutputChain, 1, 1, 0, FieldMax(6), 0},
    {"MaxDly", 8, 4, kKindOutputChain, 1, 1, 0, FieldMax(32), 0},
};
// The crossover's bank parameters carry page 0, register 0 and travel in no image.
constexpr int kXoverFilters = 2;
// The first filter has registers 0 to 2, the second 3 to 5.
constexpr int kXoverStride = 3;
const Rows kXoverBank = {
    {"BankParam1", 0, 1, kKindOutputChain, 1, 1, 0, 0, 0},
    {"BankParam2", 0, 1, kKindOutputChain, 1, 1, 0, 0, 0},
};
const Rows kXoverFilter = {
    {"Type", 0, 1, kKindOutputChain, 1, 1, 0, 25, 0},
    {"Freq", 1, 1, kKindOutputChain, 1, 1, 0, 210, 120},
    {"Byp", 2, 1, kKindOutputChain, 1, 1, 0, 1, 1},
};
const Rows kOutputStaticEqBank = {
    {"BankParam1", 42, 1, kKindOutputChain, 1, 1, 0, FieldMax(4), 0},
    {"BankParam2", 43, 1, kKindOutputChain, 1, 1, 0, FieldMax(2), 0},
};
// These rows are used unchanged on each output, so Freq ends at 210 throughout, while Input sets
// that limit per channel.
const Rows kOutputStaticEqBand = {
    {"Type", 0, 1, kKindOutputChain, 1, 1, 0, 13, 0},
    {"Freq", 3, 1, kKindOutputChain, 1, 1, 0, 210, 120},
    {"Band", 2, 1, kKindOutputChain, 1, 1, 0, 59, 19},
    {"Gain", 1, 1, kKindOutputChain, 1, 1, 1, 152, 76},
    {"Flat", 4, 1, kKindOutputChain, 1, 1, 0, 1, 1},
    {"Slope", 5, 1, kKindOutputChain, 1, 1, 0, 12, 0},
};
// Band b adds 17 b; register 10 of a band carries nothing.
constexpr int kDynEqBands = 3;
// A band's own rows take registers 0 to 9 and its two meters 11 to 13 and 14 to 16. The third band
// starts at 34 and ends at 50, directly before the bank parameters at 51 and 52, so a longer
// stride or a fourth band would run into them.
constexpr int kDynEqStride = 17;
const Rows kDynEqBank = {
    {"BlockParam1", 51, 1, kKindOutputChain, 1, 1, 0, FieldMax(4), 0},
    {"BlockParam2", 52, 1, kKindOutputChain, 1, 1, 0, FieldMax(2), 0},
};
const Rows kDynEqBand = {
    {"Type", 0, 1, kKindOutputChain, 1, 1, 0, 3, 0},
    {"Freq", 3, 1, kKindOutputChain, 1, 1, 0, 221, 120},
    {"Band", 2, 1, kKindOutputChain, 1, 1, 0, 59, 19},
    {"Gain", 1, 1, kKindOutputChain, 1, 1, 1, 151, 76},
    {"Atk", 4, 1, kKindOutputChain, 1, 1, 0, 99, 7},
    {"Rel", 5, 1, kKindOutputChain, 1, 1, 0, 99, 7},
    {"Thr", 6, 1, kKindOutputChain, 1, 1, 0, 220, 220},
    {"Inv", 8, 1, kKindOutputChain, 1, 1, 0, 1, 0},
    {"Side", 7, 1, kKindOutputChain, 1, 1, 0, 1, 0},
    {"Byp", 9, 1, kKindOutputChain, 1, 1, 0, 1, 0},
};
// Both meters of a band are made from these rows; only the base register given to MakeBlock tells
// them apart.
const Rows kDynEqMeter = {
    {"Reading", 0, 1, kKindOutputChain, 1, 1, 0, 0, 0},
    {"VumParam1", 1, 1, kKindOutputChain, 1, 1, 0, 0, 1},
    {"VumParam2", 2, 1, kKindOutputChain, 1, 1, 0, 0, 0},
};
constexpr int kDynEqInputMeterReg = 11;
constexpr int kDynEqGainMeterReg = 14;
// Same registers as kInputLevel but other scales: Gain defaults to 150 of 225 and Level to 30 of
// 60, against 61 and 150 of 180 on an input. The two tables cannot stand in for each other.
const Rows kOutputLevel = {
    {"Gain", 0, 1, kKindOutputChain, 1, 1, 0, 225, 150},
    {"Level", 1, 1, kKindInputChain, 1, 1, 0, 60, 30},
    {"Mute", 2, 1, kKindSwitch, 1, 1, 0, 1, 0},
    {"Pol", 3, 1, kKindOutputChain, 1, 1, 0, 1, 0},
};
// Serves as the output's meter block and also as the rows of its compressor's meter, so a change
// here reaches both.
const Rows kOutputMeter = {
    {"Reading", 0, 1, kKindReadOnly, 1, 1, 0, 0, 0},
    {"VumParam1", 1, 1, kKindReadOnly, 1, 1, 0, 0, 1},
    {"VumParam2", 2, 1, kKindReadOnly, 1, 1, 0, 0, 0},
};
// MaxThresh and the second flag byte of Ratio and Limiter differ by set.
const Rows kOutputComp = {
    {"Atk", 0, 1, kKindOutputChain, 1, 1, 0, 99, 7, 100},
    {"Rel", 1, 1, kKindOutputChain, 1, 1, 0, 99, 7},
    {"Ratio", 2, 1, kKindOutputChain, 1, 0, 0, 14, 14},
    {"MaxThresh", 4, 1, kKindOutputChain, 1, 1, 45, 104, 104},
    {"Thresh", 5, 1, kKindOutputChain, 1, 1, 0, 45, 45},
    {"Limiter", 3, 1, kKindOutputChain, 1, 0, 0, FieldMax(1), 1},
    {"ThreshUnit", 6, 1, kKindOutputChain, 1, 1, 0, FieldMax(2), 0},
};

// What the channels of a set differ in, beyond their channel byte, display channel and name.
struct ChannelRow {
    int routing;
    int inputFreqMax;
};
// Row n - 1 belongs to input n; outputs do not read this table. The routing codes are not
// consecutive: inputs 1 to 4 get 0, 1, 3 and 4.
constexpr ChannelRow kChannelRows[kRuvoChannels] = {{0, 210}, {1, 220}, {3, 210}, {4, 220}};

// What the sets differ in: counts, the output compressors' MaxThresh (maximum and
// default) and the second flag byte of their Ratio and Limiter.
struct SetRow {
    RuvoSet set;
    // Derive uses this number for the inputs and for the outputs.
    int channels;
    int maxThresh;
    int compFlag;
};
// The sets come in pairs that differ only in compFlag, and RuvoSetFor chooses within a pair by
// access level. The Set1 row repeats what kOutputComp already holds, so a change to one of them
// has to be made in the other too.
constexpr SetRow kSetRows[] = {
    {RuvoSet::Set1, 2, 104, 0}, {RuvoSet::Set2, 2, 104, 1}, {RuvoSet::Set3, 4, 140, 0},
    {RuvoSet::Set4, 4, 140, 1}, {RuvoSet::Set5, 4, 120, 0}, {RuvoSet::Set6, 4, 120, 1},
};

// Builds a text parameter at register 0 with size 4, like the Name rows in the tables. Its numeric
// value and limits stay 0, as the content is carried in the separate text member.
ParamNode Text(const std::string& name, int page, ParamKind kind, const std::string& text)
{
    CGlobalInfo limits(1, 1, 1, kind, 0, 0);
    return {name, CBaseData(CVscpInfo(page, 0, 4), limits, 0), text};
}

// Block headers: modified 1, both flag bytes 1, limits 0, and the kind.
const CGlobalInfo kSwitchHead = Header(kKindSwitch);
const CGlobalInfo kInputHead = Header(kKindInputChain);
const CGlobalInfo kOutputHead = Header(kKindOutputChain);
const CGlobalInfo kReadOnlyHead = Header(kKindReadOnly);

// n must be 1 to 4, as it selects row n - 1 of kChannelRows. It also becomes the channel byte of
// the page, while the display channel counts from 0: input 3 has pages from 0x0300 and display
// channel 2.
BlockNode Input(int n)
{
    const int ch = n << 8;
    // The stage is the block's place within the channel: level 0, routing 1, meter 2, compressor
    // 3, static EQ 4 and delay 6. Inputs leave stage 5 out.
    auto graph = [n](int stage) { return CGraphInfo(0, n - 1, stage, 0); };
    const ChannelRow& row = kChannelRows[n - 1];
    BlockNode in{Numbered("in", n), kSwitchHead, graph(0), {}, {}};
    // The spaces pad the name to 12 characters, the length the default preset names have too.
    in.params.push_back(Text("Name", ch | kRouting, kKindInputChain, Numbered("INPUT ", n) + "     "));
    in.blocks.push_back(MakeBlock("level", ch | kLevel, kSwitchHead, graph(0), kInputLevel));
    BlockNode routing = MakeBlock("routing", ch | kRouting, kReadOnlyHead, graph(1), kRoutingRows);
    // This has to come before the push_back, which stores a copy of the block.
    routing.params[0].data.value = row.routing;
    in.blocks.push_back(routing);
    in.blocks.push_back(MakeBlock("meter", ch | kMeter, kReadOnlyHead, graph(2), kInputMeter));
    in.blocks.push_back(
        Compressor(ch | kComp, kInputHead, graph(3), kInputComp, kInputCompMeter, kKindReadOnly, kCompMeterReg));
    // Works on a copy because the row table is shared by the inputs. Only the upper limit of Freq
    // changes, to 210 on inputs 1 and 3 and 220 on inputs 2 and 4; the default of 120 fits both.
    Rows band = kInputStaticEqBand;
    for (ParamRow& r : band)
        if (std::string(r.name) == "Freq")
            r.max = row.inputFreqMax;
    in.blocks.push_back(Bank("seq", ch | kStaticEq, kInputHead, graph(4), kInputStaticEqBank, band, kInputHead, "b",
                             kStaticEqBands, kStaticEqStride));
    in.blocks.push_back(MakeBlock("delay", ch | kDelay, kInputHead, graph(6), kInputDelay));
    return in;
}

// Adds the blocks in the member order of CRuvooutputch, which is not the stage order: level is
// stage 4 and meter stage 3, though level is added first, and the dynamic EQ and the compressor
// share stage 5.
BlockNode Output(int n)
{
    const int ch = (kFirstOutputChannel + n - 1) << 8;
    // Outputs are displayed as channels 128 to 131, apart from the inputs at 0 to 3.
    const int display = 127 + n;
    auto graph = [display](int stage) { return CGraphInfo(0, display, stage, 0); };
    BlockNode out{Numbered("out", n), kSwitchHead, graph(0), {}, {}};
    // The name stays on block number 1 as on the inputs, although an output has no routing block.
    // Four spaces are enough here, as OUTPUT is one letter longer than INPUT.
    out.params.push_back(Text("Name", ch | kRouting, kKindOutputChain, Numbered("OUTPUT ", n) + "    "));
    out.blocks.push_back(MakeBlock("delay", ch | kDelay, kOutputHead, graph(0), kOutputDelay));
    // The crossover's bank parameters carry page 0; its filters the channel's page.
    BlockNode xover = Bank("xover", ch | kXover, kOutputHead, graph(1), {}, kXoverFilter, kOutputHead, "f",
                           kXoverFilters, kXoverStride);
    // Bank got an empty list for the bank rows above, so the parameters are put in here. The block
    // made for page 0 only supplies them; its name and header are dropped.
    xover.params = MakeBlock("", 0, kOutputHead, graph(1), kXoverBank).params;
    out.blocks.push_back(xover);
    out.blocks.push_back(Bank("seq", ch | kStaticEq, kOutputHead, graph(2), kOutputStaticEqBank, kOutputStaticEqBand,
                              kOutputHead, "b", kStaticEqBands, kStaticEqStride));
    BlockNode deq = Bank("deq", ch | kDynEq, kOutputHead, graph(5), kDynEqBank, kDynEqBand, kOutputHead, "b",
                         kDynEqBands, kDynEqStride);
    for (int b = 0; b < kDynEqBands; ++b) {
        // For b = 1 the base is 17, which puts the input meter at 28 to 30 and the gain meter at
        // 31 to 33.
        const int base = kDynEqStride * b;
        // A reference is needed so that the meters land in deq itself. The push_back after the
        // loop copies deq, so they must be in place by then.
        BlockNode& band = deq.blocks[static_cast<size_t>(b)];
        band.blocks.push_back(
            MakeBlock("inmeter", ch | kDynEq, kOutputHead, graph(5), kDynEqMeter, base + kDynEqInputMeterReg));
        band.blocks.push_back(
            MakeBlock("gainmeter", ch | kDynEq, kOutputHead, graph(5), kDynEqMeter, base + kDynEqGainMeterReg));
    }
    out.blocks.push_back(deq);
    out.blocks.push_back(MakeBlock("level", ch | kLevel, kSwitchHead, graph(4), kOutputLevel));
    out.blocks.push_back(MakeBlock("meter", ch | kMeter, kReadOnlyHead, graph(3), kOutputMeter));
    out.blocks.push_back(
        Compressor(ch | kComp, kOutputHead, graph(5), kOutputComp, kOutputMeter, kKindReadOnly, kCompMeterReg));
    return out;
}

// Set 1: every channel of all four, whatever the counts.
BlockNode BaseTree()
{
    BlockNode cfg = MakeBlock("cfg", kConfigPage, kInputHead, CGraphInfo(0, 256, 0, 0), kConfigTexts);
    // Indexes 0 and 1 follow the row order of kConfigTexts, name before password.
    cfg.params[0].text = "VIRTUAL     ";
    cfg.params[1].text = "            ";
    // The block is built only to turn the rows into parameters. The loop runs over a data member
    // of that temporary, which keeps the temporary alive until the loop ends. Appending behind the
    // two texts puts parameter 1 at index 2, where the conversion to CRuvoconfig expects it.
    for (const ParamNode& p : MakeBlock("", kConfigPage, kInputHead, CGraphInfo(), kConfigParams).params)
        cfg.params.push_back(p);

    BlockNode dev = MakeBlock("dev", kDeviceRegPage, Header(kKindNone), CGraphInfo(), kDeviceRegisters);
    // PresetName is the first row of kDeviceRegisters; entry 0 of the preset table carries the
    // same text.
    dev.params[0].text = "------------";

    BlockNode device{"device", Header(kKindNone), CGraphInfo(), {}, {}};
    device.blocks = {cfg, dev};
    for (int n = 1; n <= kRuvoChannels; ++n)
        device.blocks.push_back(Input(n));
    for (int n = 1; n <= kRuvoChannels; ++n)
        device.blocks.push_back(Output(n));
    return device;
}

// Patches a copy of the base tree, so one base can serve the six sets. For Set3 the output
// compressors' MaxThresh gets the range 45 to 140 and the default 140, and the second flag of
// Ratio and Limiter becomes 0.
RuvoSetTree Derive(const BlockNode& base, const SetRow& row)
{
    RuvoSetTree s{base, row.channels, row.channels};
    // Maximum and default are patched as a pair; with the range alone, Set3 would keep the old
    // default of 104.
    const std::vector<Patch> patches = {
        {"out*.comp.MaxThresh", Field::Range, 45, row.maxThresh},
        {"out*.comp.MaxThresh", Field::Value, row.maxThresh},
        {"out*.comp.Ratio", Field::Flags, 1, row.compFlag},
        {"out*.comp.Limiter", Field::Flags, 1, row.compFlag},
    };
    ApplyPatches(s.tree, patches);
    return s;
}

} // namespace

// Not to be called while another file's globals are being initialised: the row tables and headers
// above are built at start-up themselves, and the language leaves the order between files open.
const RuvoSetTree& RuvoFactoryTree(RuvoSet set)
{
    // The lambda runs once, on the first call, and the base tree is gone when it returns, since
    // each set holds its own copy. The map is const from then on, so returned references stay
    // valid.
    static const std::map<RuvoSet, RuvoSetTree> sets = [] {
        const BlockNode base = BaseTree();
        std::map<RuvoSet, RuvoSetTree> m;
        for (const SetRow& row : kSetRows)
            m[row.set] = Derive(base, row);
        return m;
    }();
    // A value without a row in kSetRows makes at() throw std::out_of_range, so a new set needs its
    // row there.
    return sets.at(set);
}

} // namespace sonvia

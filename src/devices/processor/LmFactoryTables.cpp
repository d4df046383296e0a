/*
 * Builds the four factory parameter trees from constant row tables, each row giving one parameter
 * its register, limits and default. Input, Output and Utility turn the rows into blocks with
 * MakeBlock, Bank and Compressor, and BaseTree joins those blocks into one device tree. Derive
 * then copies that tree for each row of kSetRows and patches the points that differ between the
 * sets. LmFactoryTree runs this chain once, on its first call, and keeps the results. Patches find
 * their targets by dotted path, such as "cfg.P8", so renaming a block or parameter also means
 * changing the paths.
 */
#include "devices/processor/LmFactoryTables.h"

#include <map>

#include "devices/common/FactoryBlocks.h"

namespace sonvia {

namespace {

using Rows = std::vector<ParamRow>;

// Block numbers inside a channel's page, and the device-level pages.
enum BlockNo { kLevel = 0, kRouting = 1, kDelay = 2, kMeter = 3, kOutComp = 6, kXover = 7, kStaticEq = 8, kDynEq = 9,
               kGeq = 10, kInComp = 11 };
// A page number has the channel in its high byte and the block in its low byte. These two pages
// therefore belong to channel 0 and stay clear of the inputs, whose pages start at 0x0100.
constexpr int kConfigPage = 0x0001;
constexpr int kDeviceRegPage = 0x0002;
// Output n uses channel 0x11 + n - 1, so outputs 1 to 6 take channels 0x11 to 0x16, and the delay
// page of output 1 is 0x1102.
constexpr int kFirstOutputChannel = 0x11;
constexpr int kUtilityChannel = 0xFA;
enum UtilityBlock { kRta = 12, kAse = 13, kInGang = 14, kOutGang = 15, kMute1 = 16, kMute2 = 17 };
// The shift binds tighter than the bitwise or, so kRta (12) gives page 0xFA0C.
constexpr int UtilityPage(int block)
{
    return kUtilityChannel << 8 | block;
}

// Display owners of the configuration and utility blocks, and of the utility's members.
constexpr int kDeviceDisplay = 256;
constexpr int kUtilityDisplay = 257;

// Columns: name, reg, size, kind, flag 2, flag 3, min, max, default[, reserved]. A range of
// 0 to 0 around a value that a record or image carries is that field's range (FieldMax):
// a device reporting such a value is not taken as corrupted. Meters keep 0 to 0 and are
// never clamped.
const Rows kConfigTexts = {
    {"Name", 0, 4, kKindInputChain, 1, 1, 0, 0, 0},
    {"Password", 12, 4, kKindInputChain, 1, 1, 0, 0, 0},
};
// Parameters 0 to 20 in member order; the flags of 2 and 14 and the kind of 8 differ by type.
const Rows kConfigParams = {
    {"P0", 24, 1, kKindReadOnly, 1, 1, 0, FieldMax(8), 0},
    {"P1", 25, 1, kKindReadOnly, 1, 1, 0, FieldMax(8), 10},
    {"P2", 26, 1, kKindInputChain, 1, 1, 0, FieldMax(6), 0},
    {"P3", 27, 1, kKindInputChain, 0, 0, 0, FieldMax(6), 0},
    {"P4", 28, 1, kKindReadOnly, 1, 1, 0, FieldMax(1), 0},
    {"P5", 29, 1, kKindReadOnly, 1, 1, 0, FieldMax(4), 0},
    {"P6", 49, 1, kKindReadOnly, 1, 1, 0, FieldMax(2), 1},
    {"P7", 50, 1, kKindInputChain, 1, 1, 0, FieldMax(2), 1},
    {"P8", 32, 1, kKindReadOnly, 1, 1, 0, FieldMax(3), 0},
    {"P9", 33, 1, kKindReadOnly, 1, 1, 0, FieldMax(2), 0},
    {"P10", 39, 1, kKindReadOnly, 1, 1, 0, FieldMax(4), 0},
    {"P11", 40, 1, kKindReadOnly, 1, 1, 0, FieldMax(4), 0},
    {"P12", 41, 1, kKindInputChain, 1, 1, 0, 90, 50},
    {"P13", 42, 1, kKindInputChain, 1, 1, 0, 1, 0},
    {"P14", 43, 1, kKindInputChain, 1, 1, 0, FieldMax(4), 12},
    {"P15", 52, 1, kKindInputChain, 1, 1, 0, FieldMax(2), 0},
    {"P16", 44, 1, kKindInputChain, 1, 1, 0, FieldMax(2), 0},
    {"P17", 51, 1, kKindInputChain, 1, 1, 0, FieldMax(6), 0},
    {"P18", 45, 2, kKindInputChain, 1, 1, 0, FieldMax(10), 0},
    {"P19", 47, 2, kKindInputChain, 1, 1, 0, FieldMax(2), 0},
    {"P20", 48, 1, kKindInputChain, 1, 1, 0, FieldMax(8), 0},
};

// Device registers (page 0x0002): the current preset's name, status and kind.
const Rows kDeviceRegisters = {
    {"PresetName", 0, 4, kKindInputChain, 1, 1, 0, 0, 0},
    {"PresetStatus", 12, 1, kKindOutputChain, 1, 1, 0, FieldMax(4), 0},
    {"PresetKind", 13, 1, kKindSpeakerOutput, 1, 1, 0, FieldMax(4), 3},
};

// Input channel rows.
const Rows kInputLevel = {
    {"Gain", 0, 1, kKindInputChain, 1, 0, 0, FieldMax(8), 150},
    {"Level", 1, 1, kKindInputChain, 1, 1, 0, 180, 150},
    {"Mute", 2, 1, kKindSwitch, 1, 1, 0, 1, 0},
    {"Pol", 3, 1, kKindInputChain, 1, 1, 0, 1, 0},
};
// The kind here is only a starting value: Derive sets the kind of this parameter and of its block
// for each set, for example to kKindInputChain in sets 3 and 4.
const Rows kInputRouting = {
    {"Routing", 0, 1, kKindReadOnly, 0, 0, 0, FieldMax(3), 0},
};
// Shared by the channel meters and the compressor meters of inputs and outputs, so a change here
// reaches all of them. The registers count from the start of the meter, which inside a compressor
// is not the start of the page.
const Rows kMeterRows = {
    {"Reading", 0, 1, kKindReadOnly, 1, 1, 0, 0, 0},
    {"VumParam1", 1, 1, kKindReadOnly, 1, 1, 0, 0, 1},
    {"VumParam2", 2, 1, kKindReadOnly, 1, 1, 0, 0, 0},
};
// The rows are not in register order: Limiter has register 4 but stands before Ratio with register
// 2. The address comes from the second column, so moving a row does not move its register.
const Rows kInputComp = {
    {"Atk", 0, 1, kKindInputChain, 1, 1, 0, 99, 7},
    {"Rel", 1, 1, kKindInputChain, 1, 1, 0, 99, 7},
    {"Limiter", 4, 1, kKindInputChain, 1, 1, 0, FieldMax(1), 1},
    {"Ratio", 2, 1, kKindInputChain, 1, 1, 0, 14, 14},
    {"Knee", 3, 1, kKindInputChain, 1, 1, 0, 2, 0},
    {"Threshold", 5, 1, kKindInputChain, 1, 1, 45, 220, 220},
    {"Makeup", 7, 1, kKindInputChain, 1, 1, 0, 60, 30},
    {"Flag8", 8, 1, kKindInputChain, 1, 1, 0, FieldMax(1), 1},
};
// The meter's three registers follow the last compressor register, which is 8.
constexpr int kInCompMeterReg = 9;
const Rows kGeqBank = {
    {"Type", 0, 1, kKindInputChain, 1, 1, 0, 2, 0},
    {"Bypass", 1, 1, kKindInputChain, 1, 1, 0, 1, 1},
    {"Flat", 2, 1, kKindInputChain, 1, 1, 0, 1, 0},
};
// The gain of band k is register 3 + k, so the 28 gains fill registers 3 to 30, straight after the
// three bank registers.
constexpr int kGeqFirstGainReg = 3;
// Bank parameters, then one band in member order; band b adds 6 b.
constexpr int kStaticEqBands = 5;
// Five bands of six registers fill 0 to 29, with band 4 starting at 24. The bank parameters at 42
// and 43 lie above them, outside the stride.
constexpr int kStaticEqStride = 6;
Rows StaticEqBank(ParamKind kind)
{
    return {{"BankParam1", 42, 1, kind, 1, 1, 0, FieldMax(4), 0}, {"BankParam2", 43, 1, kind, 1, 1, 0, FieldMax(2), 0}};
}
// Registers are relative to the band. The frequency limit is an argument because input B allows
// 220, while input A and the outputs stop at 210.
Rows StaticEqBand(ParamKind kind, int freqMax)
{
    return {
        {"Type", 0, 1, kind, 1, 1, 0, 13, 0}, {"Freq", 3, 1, kind, 1, 1, 0, freqMax, 120},
        {"Band", 2, 1, kind, 1, 1, 0, 59, 19}, {"Gain", 1, 1, kind, 1, 1, 1, 152, 76},
        {"Flat", 4, 1, kind, 1, 1, 0, 1, 1},  {"Slope", 5, 1, kind, 1, 1, 0, 12, 0},
    };
}
// Band b adds 17 b; register 10 of a band carries nothing.
constexpr int kDynEqBands = 3;
// The three bands start at registers 0, 17 and 34 and end at 50, so the bank parameters at 51 and
// 52 follow directly. More bands or a wider stride would run into them.
constexpr int kDynEqStride = 17;
const Rows kDynEqBank = {
    {"BlockParam1", 51, 1, kKindInputChain, 1, 1, 0, FieldMax(4), 0},
    {"BlockParam2", 52, 1, kKindInputChain, 1, 1, 0, FieldMax(2), 0},
};
Rows DynEqBand(int freqMax)
{
    return {
        {"Type", 0, 1, kKindInputChain, 1, 1, 0, 3, 0},    {"Freq", 3, 1, kKindInputChain, 1, 1, 0, freqMax, 120},
        {"Band", 2, 1, kKindInputChain, 1, 1, 0, 59, 19},  {"Gain", 1, 1, kKindInputChain, 1, 1, 1, 151, 76},
        {"Atk", 4, 1, kKindInputChain, 1, 1, 0, 99, 7},    {"Rel", 5, 1, kKindInputChain, 1, 1, 0, 99, 7},
        {"Thr", 6, 1, kKindInputChain, 1, 1, 0, 220, 220}, {"Inv", 8, 1, kKindInputChain, 1, 1, 0, 1, 0},
        {"Side", 7, 1, kKindInputChain, 1, 1, 0, 1, 0},    {"Byp", 9, 1, kKindInputChain, 1, 1, 0, 1, 0},
    };
}
// Has the registers and defaults of kMeterRows but the input chain kind instead of read-only,
// which is why the dynamic EQ does not share that table.
const Rows kDynEqMeter = {
    {"Reading", 0, 1, kKindInputChain, 1, 1, 0, 0, 0},
    {"VumParam1", 1, 1, kKindInputChain, 1, 1, 0, 0, 1},
    {"VumParam2", 2, 1, kKindInputChain, 1, 1, 0, 0, 0},
};
// Each meter takes three registers, 11 to 13 and 14 to 16, and the second one ends the 17
// registers of a band.
constexpr int kDynEqInputMeterReg = 11;
constexpr int kDynEqGainMeterReg = 14;
// The kind and the default of DUnit depend on the channel: inputs pass 3 and outputs pass 2. Temp
// keeps its own kind whatever the caller passes.
Rows DelayRows(ParamKind kind, int unit)
{
    return {
        {"Dly", 0, 4, kind, 1, 1, 0, 28800, 0},
        {"DUnit", 4, 1, kind, 1, 1, 0, 6, unit},
        {"Temp", 5, 1, kKindOutputChain, 1, 1, 0, 90, 50},
        {"TUnit", 6, 1, kind, 1, 1, 0, 2, 0},
        {"Hum", 7, 1, kind, 1, 1, 0, FieldMax(6), 0},
        {"MaxDly", 8, 4, kind, 1, 1, 0, FieldMax(32), 0},
    };
}

// Output channel rows; all of kind 3 unless a row says otherwise.
const Rows kOutputRouting = {
    {"Routing", 0, 1, kKindOutputChain, 1, 1, 0, FieldMax(3), 0},
};
// The crossover's bank parameters carry page 0, register 0 and travel in no image.
constexpr int kXoverFilters = 2;
// Filter 0 uses registers 0 to 2 and filter 1 uses 3 to 5.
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
const Rows kOutputLevel = {
    {"Gain", 0, 1, kKindOutputChain, 1, 1, 0, 225, 150},
    {"Level", 1, 1, kKindInputChain, 1, 1, 0, 60, 30},
    {"Mute", 2, 1, kKindSwitch, 1, 1, 0, 1, 0},
    {"Pol", 3, 1, kKindOutputChain, 1, 1, 0, 1, 0},
};
// The two threshold ranges meet at 45: MaxThresh cannot go below it and Thresh cannot go above it.
// Atk is the only row in these tables that fills the reserved tenth column.
const Rows kOutputComp = {
    {"Atk", 0, 1, kKindOutputChain, 1, 1, 0, 99, 7, 100},
    {"Rel", 1, 1, kKindOutputChain, 1, 1, 0, 99, 7},
    {"Ratio", 2, 1, kKindOutputChain, 1, 1, 0, 14, 14},
    {"MaxThresh", 4, 1, kKindOutputChain, 1, 1, 45, 220, 220},
    {"Thresh", 5, 1, kKindOutputChain, 1, 1, 0, 45, 45},
    {"Limiter", 3, 1, kKindOutputChain, 1, 1, 0, FieldMax(1), 1},
    {"ThreshUnit", 6, 1, kKindOutputChain, 1, 1, 0, FieldMax(2), 0},
};
constexpr int kOutCompMeterReg = 7;

// Utility rows.
const Rows kRtaRows = {
    {"RtaParam1", 0, 1, kKindSwitch, 1, 1, 0, 2, 0},
    {"MicGain", 1, 1, kKindSwitch, 1, 1, 0, 60, 2},
    {"RtaParam3", 2, 1, kKindSwitch, 1, 1, 0, 1, 0},
};
// The 31 band indexes take registers 3 to 33 and the 31 levels take 34 to 64. The second base
// depends on the number of bands, so both must change together.
constexpr int kRtaFirstIndexReg = 3;
constexpr int kRtaFirstLevelReg = 34;
const Rows kAseRows = {
    {"AseActive", 0, 1, kKindOutputChain, 1, 1, 0, 8, 0},
    {"AseSceneActive", 1, 1, kKindOutputChain, 1, 1, 0, 1, 0},
    {"ClockHour", 1, 1, kKindOutputChain, 1, 1, 0, 8, 0},
    {"ClockMinute", 1, 1, kKindOutputChain, 1, 1, 0, 1, 0},
    {"ClockDay", 1, 1, kKindOutputChain, 1, 1, 0, 8, 0},
    {"ClockMonth", 1, 1, kKindOutputChain, 1, 1, 0, 1, 0},
    {"ClockYear", 1, 1, kKindOutputChain, 1, 1, 0, 1, 0},
};
// These defaults and limits are not final: Utility gives each scene its own number and active
// state, and Derive sets the number range of scenes 0 and 3.
const Rows kSceneRows = {
    {"ProgramIndex", 0, 1, kKindOutputChain, 1, 1, 0, 8, 0},
    {"SceneActive", 0, 1, kKindOutputChain, 1, 1, 0, 1, 0},
};
// Target, setting, value and flag carry their image fields' ranges.
const Rows kEventRows = {
    {"Day", 0, 1, kKindOutputChain, 1, 1, 0, 8, 0},
    {"TimeHH", 0, 1, kKindOutputChain, 1, 1, 0, 23, 0},
    {"TimeMM", 0, 1, kKindOutputChain, 1, 1, 0, 59, 0},
    {"Chan", 0, 1, kKindOutputChain, 1, 1, 0, FieldMax(8), 0},
    {"Par", 0, 1, kKindOutputChain, 1, 1, 0, FieldMax(8), 0},
    {"Val", 0, 1, kKindOutputChain, 1, 1, 0, FieldMax(8), 0},
    {"En", 0, 1, kKindOutputChain, 1, 1, 0, FieldMax(2), 0},
};
// The eight switch rows all start out with the name Mute1, and Utility renames them afterwards.
// Row 0 is the selector, so switch k is both row k and register k.
Rows MuteRows(int select)
{
    Rows rows = {{"MuteSelect", 0, 1, kKindSwitch, 1, 1, 0, 8, select}};
    for (int k = 1; k <= 8; ++k)
        rows.push_back({"Mute1", k, 1, kKindSwitch, 1, 1, 0, 1, 0});
    return rows;
}
// Entry k - 1 names switch k, because the row list has the selector in front.
const char* const kMuteNames[] = {"Mute1", "Mute2", "Mute3", "Mute4", "Mute5", "Mute6", "Mute7", "Mute8"};
const char* const kMaskNames[] = {"GangMask0", "GangMask1", "GangMask2", "GangMask3",
                                  "GangMask4", "GangMask5", "GangMask6", "GangMask7"};
// Gangings keep their table limits: they are never clamped.
Rows GangRows(ParamKind kind, int side, int active, const int (&masks)[8])
{
    Rows rows = {{"GangSide", 0, 1, kind, 1, 1, 0, 8, side}, {"GangActive", 1, 1, kind, 1, 1, 0, 8, active}};
    for (int k = 0; k < 8; ++k)
        rows.push_back({kMaskNames[k], 2 + k, 1, kind, 1, 1, 0, 1, masks[k]});
    return rows;
}
// Entry k has just bit k set for the two inputs, giving 1 and 2, and the remaining entries are 0.
// The output table follows the same pattern through all eight entries, although there are six
// outputs.
constexpr int kInMasks[8] = {1, 2, 0, 0, 0, 0, 0, 0};
constexpr int kOutMasks[8] = {1, 2, 4, 8, 16, 32, 64, 128};
constexpr int kCopyMasks[8] = {255, 255, 255, 255, 255, 255, 255, 255};

// Register 0 and size 4 are fixed for a text node, and only the page varies. The characters are
// kept in the node's text, apart from its numeric data.
ParamNode Text(const std::string& name, int page, ParamKind kind, const std::string& text)
{
    CGlobalInfo limits(1, 1, 1, kind, 0, 0);
    return {name, CBaseData(CVscpInfo(page, 0, 4), limits, 0), text};
}

// Makes the text exactly 12 characters long: "LM 24" gets seven blanks, and anything beyond the
// twelfth character is cut off.
std::string Pad12(std::string text)
{
    text.resize(12, ' ');
    return text;
}

const CGlobalInfo kSwitchHead = Header(kKindSwitch);
const CGlobalInfo kInputHead = Header(kKindInputChain);
const CGlobalInfo kOutputHead = Header(kKindOutputChain);
const CGlobalInfo kReadOnlyHead = Header(kKindReadOnly);

// Builds input n, counted from 1. The number is also the channel, so the graphic EQ of input 2 is
// on page 0x020A, while the graph position counts from 0.
BlockNode Input(int n)
{
    const int ch = n << 8;
    auto graph = [n](int stage) { return CGraphInfo(0, n - 1, stage, 0); };
    // Input B differs in its name and in two frequency limits: 220 instead of 210 in the static
    // EQ, and 221 instead of 210 in the dynamic EQ.
    const bool inputB = n == 2;
    BlockNode in{Numbered("in", n), kSwitchHead, graph(0), {}, {}};
    in.params.push_back(Text("Name", ch | kRouting, kKindInputChain, Pad12(inputB ? "INPUT B" : "INPUT A")));
    in.blocks.push_back(MakeBlock("level", ch | kLevel, kSwitchHead, graph(0), kInputLevel));
    in.blocks.push_back(MakeBlock("routing", ch | kRouting, kReadOnlyHead, graph(1), kInputRouting));
    in.blocks.push_back(MakeBlock("meter", ch | kMeter, kReadOnlyHead, graph(2), kMeterRows));
    in.blocks.push_back(
        Compressor(ch | kInComp, kInputHead, graph(3), kInputComp, kMeterRows, kKindReadOnly, kInCompMeterReg));

    // The bands are made one by one because the Freq default, the Gain register and the graph
    // index all depend on k.
    BlockNode geq = MakeBlock("geq", ch | kGeq, kInputHead, graph(4), kGeqBank);
    for (int k = 0; k < 28; ++k) {
        CGraphInfo g = graph(4);
        g.index = k;
        // Freq defaults run from 2 in band 0 to 29 in band 27, exactly the allowed range. Gain
        // starts at 76, the middle of 16 to 136, and is the only row here with a register of its
        // own for each band.
        const Rows band = {
            {"Type", 0, 1, kKindInputChain, 1, 1, 0, 2, 0},
            {"Freq", 0, 1, kKindInputChain, 1, 1, 2, 29, k + 2},
            {"Gain", kGeqFirstGainReg + k, 1, kKindInputChain, 1, 1, 16, 136, 76},
            {"Active", 0, 1, kKindInputChain, 1, 1, 0, 1, 1},
        };
        geq.blocks.push_back(MakeBlock(Numbered("b", k), ch | kGeq, kInputHead, g, band));
    }
    in.blocks.push_back(geq);

    in.blocks.push_back(Bank("seq", ch | kStaticEq, kInputHead, graph(4), StaticEqBank(kKindInputChain),
                             StaticEqBand(kKindInputChain, inputB ? 220 : 210), kInputHead, "b", kStaticEqBands,
                             kStaticEqStride));
    BlockNode deq = Bank("deq", ch | kDynEq, kInputHead, graph(5), kDynEqBank, DynEqBand(inputB ? 221 : 210),
                         kInputHead, "b", kDynEqBands, kDynEqStride);
    // Adds the two meters to each finished band at absolute registers of the page. For band 2 the
    // base is 34, so the meters start at 45 and 48 and end at 50.
    for (int b = 0; b < kDynEqBands; ++b) {
        const int base = kDynEqStride * b;
        // This refers to an element inside deq.blocks, so nothing may be added to that list while
        // the reference is in use.
        BlockNode& band = deq.blocks[static_cast<size_t>(b)];
        band.blocks.push_back(
            MakeBlock("inmeter", ch | kDynEq, kInputHead, graph(5), kDynEqMeter, base + kDynEqInputMeterReg));
        band.blocks.push_back(
            MakeBlock("gainmeter", ch | kDynEq, kInputHead, graph(5), kDynEqMeter, base + kDynEqGainMeterReg));
    }
    // Stores a copy, so the meters have to be in the bands before this line; later changes to deq
    // would not reach the input.
    in.blocks.push_back(deq);
    in.blocks.push_back(MakeBlock("delay", ch | kDelay, kInputHead, graph(6), DelayRows(kKindInputChain, 3)));
    return in;
}

// Builds output n, counted from 1. All six outputs have the same structure and differ in page,
// graph position, name and routing default.
BlockNode Output(int n)
{
    const int ch = (kFirstOutputChannel + n - 1) << 8;
    // Outputs take display numbers 128 to 133, away from 0 and 1 of the inputs and from 256 and
    // 257 of the device and utility.
    const int display = 127 + n;
    auto graph = [display](int stage) { return CGraphInfo(0, display, stage, 0); };
    BlockNode out{Numbered("out", n), kSwitchHead, graph(0), {}, {}};
    out.params.push_back(Text("Name", ch | kRouting, kKindOutputChain, Pad12(Numbered("OUTPUT ", n))));
    BlockNode routing = MakeBlock("routing", ch | kRouting, kOutputHead, graph(0), kOutputRouting);
    // Odd outputs start with routing 0 and even ones with 1, so outputs 1 to 4 get 0, 1, 0, 1.
    routing.params[0].data.value = n % 2 == 0 ? 1 : 0;
    out.blocks.push_back(routing);
    out.blocks.push_back(MakeBlock("delay", ch | kDelay, kOutputHead, graph(0), DelayRows(kKindOutputChain, 2)));
    BlockNode xover = Bank("xover", ch | kXover, kOutputHead, graph(1), {}, kXoverFilter, kOutputHead, "f",
                           kXoverFilters, kXoverStride);
    // The bank rows come from a temporary block on page 0, since the Bank call above works with
    // the crossover's own page. Only the parameters are taken over; the filters that Bank made
    // stay.
    xover.params = MakeBlock("", 0, kOutputHead, graph(1), kXoverBank).params;
    out.blocks.push_back(xover);
    out.blocks.push_back(Bank("seq", ch | kStaticEq, kOutputHead, graph(2), StaticEqBank(kKindOutputChain),
                              StaticEqBand(kKindOutputChain, 210), kOutputHead, "b", kStaticEqBands,
                              kStaticEqStride));
    out.blocks.push_back(MakeBlock("level", ch | kLevel, kSwitchHead, graph(4), kOutputLevel));
    out.blocks.push_back(MakeBlock("meter", ch | kMeter, kReadOnlyHead, graph(3), kMeterRows));
    out.blocks.push_back(
        Compressor(ch | kOutComp, kOutputHead, graph(5), kOutputComp, kMeterRows, kKindReadOnly, kOutCompMeterReg));
    return out;
}

BlockNode Utility()
{
    auto graph = [](int stage, int index = 0) { return CGraphInfo(0, kUtilityDisplay, stage, index); };
    BlockNode util{"util", kSwitchHead, CGraphInfo(0, kDeviceDisplay, 0, 0), {}, {}};

    BlockNode rta = MakeBlock("rta", UtilityPage(kRta), kSwitchHead, graph(1), kRtaRows);
    for (int k = 0; k < 31; ++k) {
        // The default index equals the position of the band, from 0 to 30. Band 30 has its index
        // in register 33 and its level in register 64.
        const Rows band = {
            {"BandIndex", kRtaFirstIndexReg + k, 1, kKindSwitch, 1, 1, 0, 30, k},
            {"BandLevel", kRtaFirstLevelReg + k, 1, kKindSwitch, 1, 1, 0, 31, 0},
        };
        rta.blocks.push_back(MakeBlock(Numbered("b", k), UtilityPage(kRta), kSwitchHead, graph(1, k), band));
    }
    util.blocks.push_back(rta);

    BlockNode ase = MakeBlock("ase", UtilityPage(kAse), kOutputHead, graph(0), kAseRows);
    for (int p = 0; p < 4; ++p) {
        BlockNode scene = MakeBlock(Numbered("s", p), UtilityPage(kAse), kOutputHead, graph(0), kSceneRows);
        // Puts the name in front of the table rows, which moves ProgramIndex to position 1 and
        // SceneActive to position 2. The next two assignments rely on that order.
        scene.params.insert(scene.params.begin(), Text("Name", 0, kKindOutputChain, Pad12("Program")));
        scene.params[1].data.value = p;
        // Only scene 0 starts active.
        scene.params[2].data.value = p == 0 ? 1 : 0;
        for (int e = 0; e < 16; ++e)
            scene.blocks.push_back(
                MakeBlock(Numbered("e", e), UtilityPage(kAse), kOutputHead, graph(2), kEventRows));
        ase.blocks.push_back(scene);
    }
    util.blocks.push_back(ase);

    // Both mute blocks have the same rows; they differ in name, page and the default of the
    // selector, 0 for the first and 1 for the second.
    for (int m = 0; m < 2; ++m) {
        Rows rows = MuteRows(m);
        for (int k = 1; k <= 8; ++k)
            rows[static_cast<size_t>(k)].name = kMuteNames[k - 1];
        util.blocks.push_back(MakeBlock(m == 0 ? "mute1" : "mute2", UtilityPage(m == 0 ? kMute1 : kMute2), kSwitchHead,
                                        graph(0), rows));
    }
    util.blocks.push_back(
        MakeBlock("ingang", UtilityPage(kInGang), kInputHead, graph(0), GangRows(kKindInputChain, 0, 1, kInMasks)));
    util.blocks.push_back(MakeBlock("outgang", UtilityPage(kOutGang), kOutputHead, graph(0),
                                    GangRows(kKindOutputChain, 1, 1, kOutMasks)));
    return util;
}

// Every point the sets share; the type-dependent points as set 4 has them.
BlockNode BaseTree()
{
    BlockNode cfg = MakeBlock("cfg", kConfigPage, kInputHead, CGraphInfo(0, kDeviceDisplay, 0, 0), kConfigTexts);
    // Position 1 is Password, as in kConfigTexts. Name gets no text here because Derive fills it
    // with the model name of the set.
    cfg.params[1].text = Pad12("");
    // The numbered parameters are built in a temporary block and appended after the two texts, so
    // P0 is at position 2 of the block.
    for (const ParamNode& p : MakeBlock("", kConfigPage, kInputHead, CGraphInfo(), kConfigParams).params)
        cfg.params.push_back(p);

    BlockNode dev = MakeBlock("dev", kDeviceRegPage, Header(kKindNone), CGraphInfo(), kDeviceRegisters);
    dev.params[0].text = Pad12("FLAT");

    BlockNode device{"device", Header(kKindNone), CGraphInfo(), {}, {}};
    // The third ganging uses the page of the output ganging, but starts inactive and with all
    // eight bits set in every mask.
    device.blocks = {cfg, dev, Utility(),
                     MakeBlock("gang3", UtilityPage(kOutGang), kOutputHead, CGraphInfo(0, kUtilityDisplay, 0, 0),
                               GangRows(kKindOutputChain, 1, 0, kCopyMasks))};
    for (int n = 1; n <= kLmInputs; ++n)
        device.blocks.push_back(Input(n));
    // All six outputs are built for every set. For type 64 the tree still holds "out5" and "out6",
    // and the outputs count of 4 tells a reader how many are in use.
    for (int n = 1; n <= kLmOutputs; ++n)
        device.blocks.push_back(Output(n));
    return device;
}

// One row per set; what its patches change is the table of differences between the sets.
struct SetRow {
    LmSet set;
    int type;
    int outputs;
    const char* modelName;
    int group2Flags;      // second and third flag of configuration parameter 2
    int param8Kind;
    int param14Visible;   // second flag of configuration parameter 14
    int routingKind;      // the inputs' routing block and parameter
    int program0Max;      // maximum of the number of scene program 0
    int program3Max;
    int factoryPresets;
    int flatKind3Last;
    std::vector<Patch> meters;  // the dynamic-EQ second band meters that are not 0, 1, 0
};

// Sets of the same type differ only in their meter patches. Each LmSet value needs a row here,
// because LmFactoryTree looks its result up by that value.
const SetRow kSetRows[] = {
    {LmSet::Set1, 64, 4, "LM 24", 0, kKindReadOnly, 0, kKindReadOnly, 4, 8, 14, 0,
     {{"in2.deq.b2.gainmeter.Reading", Field::Value, 1}, {"in2.deq.b2.gainmeter.VumParam1", Field::Value, 0}}},
    {LmSet::Set2, 64, 4, "LM 24", 0, kKindReadOnly, 0, kKindReadOnly, 4, 8, 14, 0, {}},
    {LmSet::Set3, 65, 6, "LMX 26", 1, kKindInputChain, 1, kKindInputChain, 8, 4, 28, 63,
     {{"in1.deq.b2.gainmeter.Reading", Field::Value, 1},
      {"in1.deq.b2.gainmeter.VumParam1", Field::Value, 0},
      {"in2.deq.b1.gainmeter.VumParam1", Field::Value, 0}}},
    {LmSet::Set4, 65, 6, "LMX 26", 1, kKindInputChain, 1, kKindInputChain, 8, 4, 28, 63, {}},
};

// Works on its own copy of the base tree, so one set's patches cannot reach another set.
LmSetTree Derive(const BlockNode& base, const SetRow& row)
{
    // The values are matched by position, so their order must follow the members of LmSetTree.
    LmSetTree s{base, row.type, row.outputs, row.factoryPresets, row.flatKind3Last};
    // Parameter 2 gets the same value for both flags, while parameter 14 keeps its third flag at
    // 1. Scene 0 is limited to 4 in sets 1 and 2 and to 8 in sets 3 and 4; scene 3 has these
    // limits the other way round.
    std::vector<Patch> patches = {
        {"cfg.Name", Field::Text, 0, 0, nullptr},
        {"cfg.P2", Field::Flags, row.group2Flags, row.group2Flags},
        {"cfg.P8", Field::Kind, row.param8Kind},
        {"cfg.P14", Field::Flags, row.param14Visible, 1},
        {"in*.routing", Field::Kind, row.routingKind},
        {"in*.routing.Routing", Field::Kind, row.routingKind},
        {"util.ase.s0.ProgramIndex", Field::Range, 0, row.program0Max},
        {"util.ase.s3.ProgramIndex", Field::Range, 0, row.program3Max},
    };
    // The patch holds only a pointer to these characters, so the string must stay alive and
    // unchanged until ApplyPatches has run.
    const std::string name = Pad12(row.modelName);
    patches[0].text = name.c_str();
    patches.insert(patches.end(), row.meters.begin(), row.meters.end());
    ApplyPatches(s.tree, patches);
    return s;
}

} // namespace

// The static map is filled once even if several threads call at the same time, and is not changed
// afterwards, so returned references stay valid. The row tables are themselves globals set up at
// start-up, so the initialiser of a global in another source file must not call this.
const LmSetTree& LmFactoryTree(LmSet set)
{
    static const std::map<LmSet, LmSetTree> sets = [] {
        const BlockNode base = BaseTree();
        std::map<LmSet, LmSetTree> m;
        for (const SetRow& row : kSetRows)
            m[row.set] = Derive(base, row);
        return m;
    }();
    // Throws std::out_of_range for a value that has no row in kSetRows.
    return sets.at(set);
}

} // namespace sonvia

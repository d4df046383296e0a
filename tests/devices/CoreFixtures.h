/*
 * Builds ready-made core device objects with known registers, limits and values, so that tests can
 * start from a complete state. Small builders for a single parameter and a display position feed
 * builders for the processing blocks; those feed the input and output channels, and SampleDevice
 * joins them with configuration, preset table and power protection. Nothing is shared between
 * calls, since the builders return fresh objects by value.
 */
#pragma once

#include <cstring>
#include <vector>

#include "devices/core/CCoreDeviceData.h"
#include "devices/core/CCoreconfig.h"
#include "devices/core/CCoreinputch.h"
#include "devices/core/CCoreoutputch.h"
#include "devices/core/CCoreprst.h"

namespace sonvia::test {

inline CBaseData ConfigParam(int reg, int max, int value, int size = 1)
{
    return CBaseData(CVscpInfo(0x0001, reg, size), CGlobalInfo(1, 1, 1, 2, max, 0), value);
}

// A configuration with the loudspeakers' factory registers, limits and defaults.
inline CCoreconfig FactoryConfig()
{
    const CBaseName name(CVscpInfo(0x0001, 0, 4), CGlobalInfo(1, 1, 1, 2, 0, 0), "Speaker     ");
    const CBasePwd pwd(CVscpInfo(0x0001, 12, 4), CGlobalInfo(1, 1, 1, 2, 0, 0));
    // Arguments follow the constructor's parameter order, which is not register order: 37 comes
    // after 33, and 34 after 36. Register 45 is two bytes wide, so it also takes 46 and the next
    // parameter is 47.
    return CCoreconfig(CGlobalInfo(), CGraphInfo(0, 256, 0, 0), name, pwd, ConfigParam(24, 255, 0),
                       ConfigParam(25, 99, 0), ConfigParam(26, 32, 0), ConfigParam(27, 0, 0), ConfigParam(28, 1, 0),
                       ConfigParam(29, 16, 3), ConfigParam(30, 0, 0), ConfigParam(31, 0, 0), ConfigParam(32, 1, 0),
                       ConfigParam(33, 0, 0), ConfigParam(37, 1, 0), ConfigParam(35, 16, 0), ConfigParam(36, 1, 0),
                       ConfigParam(34, 16, 0), ConfigParam(39, 6, 0), ConfigParam(40, 6, 0), ConfigParam(41, 90, 50),
                       ConfigParam(42, 1, 0), ConfigParam(43, 0, 0), ConfigParam(44, 2, 0),
                       ConfigParam(45, 32, 0, 2), ConfigParam(47, 1, 0), ConfigParam(48, 255, 0));
}

// The loudspeakers' factory preset table: 3 factory and 16 user entries named with dashes.
inline CCoreprst FactoryPresets()
{
    CSinglePrst entries[CCoreprst::kEntryCount];
    // Every slot of the table gets dashes and status 0; indices 0 to 2 get kind 3, the others kind
    // 0.
    for (int i = 0; i < CCoreprst::kEntryCount; ++i)
        entries[i] = CSinglePrst("------------", 0, i < 3 ? 3 : 0);
    return CCoreprst(0, 0, 0, entries);
}

// A 16-byte name record.
inline void PutNameRecord(uint8_t* at, const char* twelve, uint8_t nibbles)
{
    // Twelve characters are copied without a terminator, so the source must hold at least that
    // many, padded with spaces if shorter. Bytes 13 to 15 are not written and keep what the caller
    // put there.
    std::memcpy(at, twelve, 12);
    at[12] = nibbles;
}

// Channel blocks with their register pages (channel << 8 | block) and ranges wide enough
// that the sample values below are in range.
inline CBaseData P(int page, int reg, int max, int value = 0, int size = 1)
{
    return CBaseData(CVscpInfo(page, reg, size), CGlobalInfo(1, 1, 1, 2, max, 0), value);
}
inline int Page(int channel, int block)
{
    // Channel 17, block 1 gives 17 * 256 + 1 = 0x1101. Blocks must stay below 256 or they would
    // run into the channel number.
    return channel * 256 + block;
}
inline CGraphInfo Display(int channel, int stage, int index = 0)
{
    return CGraphInfo(0, channel, stage, index);
}
inline CLevel SampleLevel(int ch)
{
    const int pg = Page(ch, 0);
    return CLevel(CGlobalInfo(), Display(ch, 0), P(pg, 0, 180, 150), P(pg, 1, 180, 150), P(pg, 2, 1), P(pg, 3, 1));
}
inline CRouting SampleRouting(int ch)
{
    return CRouting(CGlobalInfo(), Display(ch, 1), P(Page(ch, 1), 0, 7));
}
// Takes a page instead of a channel because meters also sit inside other blocks, at three
// consecutive registers from reg0.
inline CVum SampleVum(int page, int reg0)
{
    return CVum(CGlobalInfo(), CGraphInfo(), P(page, reg0, 0), P(page, reg0 + 1, 0), P(page, reg0 + 2, 0));
}
inline CComp SampleComp(int ch)
{
    const int pg = Page(ch, 6);
    return CComp(CGlobalInfo(), Display(ch, 3), P(pg, 0, 127), P(pg, 1, 127), P(pg, 2, 31), P(pg, 4, 255),
                 P(pg, 5, 45), P(pg, 3, 1), P(pg, 6, 2), SampleVum(pg, 7));
}
inline CStaticEq SampleStaticEq(int ch)
{
    const int pg = Page(ch, 8);
    std::vector<CParEq> bands;
    for (int b = 0; b < 5; ++b) {
        // Bands are six registers apart: band 4 starts at 24 and ends at 29, below the block's own
        // parameters at 42 and 43.
        const int r = 6 * b;
        bands.emplace_back(CGlobalInfo(), Display(ch, 4, b), P(pg, r, 31), P(pg, r + 3, 220), P(pg, r + 2, 255),
                           P(pg, r + 1, 255), P(pg, r + 4, 3), P(pg, r + 5, 63));
    }
    return CStaticEq(CGlobalInfo(), Display(ch, 4), P(pg, 42, 15), P(pg, 43, 3), bands);
}
inline CDynamicEq SampleDynamicEq(int ch)
{
    const int pg = Page(ch, 9);
    std::vector<CDynEq> bands;
    for (int b = 0; b < 3; ++b) {
        // A band fills its 16 registers completely: ten parameters, then two meters of three
        // registers each at r + 10 and r + 13. Band 2 ends at 47, right before the block
        // parameters at 48 and 49.
        const int r = 16 * b;
        bands.emplace_back(CGlobalInfo(), Display(ch, 5, b), P(pg, r, 15), P(pg, r + 1, 220), P(pg, r + 2, 255),
                           P(pg, r + 3, 255), P(pg, r + 4, 127), P(pg, r + 5, 127), P(pg, r + 6, 255),
                           P(pg, r + 7, 1), P(pg, r + 8, 1), P(pg, r + 9, 1), SampleVum(pg, r + 10),
                           SampleVum(pg, r + 13));
    }
    return CDynamicEq(CGlobalInfo(), Display(ch, 5), 3, P(pg, 48, 15), P(pg, 49, 3), bands);
}
inline CDelay SampleDelay(int ch)
{
    const int pg = Page(ch, 2);
    // Channels from 17 up are outputs, where the delay is displayed at stage 0 instead of 6. The
    // value at register 0 is four bytes wide and covers 0 to 3, so the next parameter is at 4.
    return CDelay(CGlobalInfo(), Display(ch, ch >= 17 ? 0 : 6), P(pg, 0, 96000, 0, 4), P(pg, 4, 5), P(pg, 5, 90, 50),
                  P(pg, 6, 1), P(pg, 7, 63), P(pg, 8, 96000, 96000, 4));
}
inline CXover SampleXover(int ch)
{
    const int pg = Page(ch, 7);
    const CXovEq filters[2] = {
        CXovEq(CGlobalInfo(), Display(ch, 1, 0), P(pg, 0, 31), P(pg, 1, 220), P(pg, 2, 1)),
        CXovEq(CGlobalInfo(), Display(ch, 1, 1), P(pg, 3, 31), P(pg, 4, 220), P(pg, 5, 1))};
    return CXover(CGlobalInfo(), Display(ch, 1), P(pg, 60, 15), P(pg, 61, 3), filters);
}

// Input on channel 1, outputs on channels 17 and 18.
inline CCoreinputch SampleInput()
{
    return CCoreinputch(CGlobalInfo(), Display(0, 0), SampleLevel(1), SampleRouting(1), SampleVum(Page(1, 3), 0),
                        SampleComp(1), SampleStaticEq(1), SampleDynamicEq(1), SampleDelay(1));
}
inline CCoreoutputch SampleOutput(int index)
{
    const int ch = 17 + index;
    return CCoreoutputch(CGlobalInfo(), Display(128 + index, 0), SampleRouting(ch), SampleDelay(ch),
                         SampleXover(ch), SampleStaticEq(ch), SampleLevel(ch), SampleVum(Page(ch, 3), 0),
                         SampleComp(ch));
}

inline CPwrprotect SamplePwrProtect()
{
    const int pg = 0x0003;
    // Registers are numbered by kind, with both members of a pair side by side, so the first
    // reduction is register 2.
    const CBaseData thresh[2] = {P(pg, 0, 255, 150), P(pg, 1, 255, 140)};
    const CBaseData reduction[2] = {P(pg, 2, 255, 6), P(pg, 3, 255, 6)};
    const CBaseData maxCntr[2] = {P(pg, 4, 255, 20), P(pg, 5, 255, 20)};
    const CBaseData byp[2] = {P(pg, 6, 1), P(pg, 7, 1)};
    return CPwrprotect(CGlobalInfo(), Display(256, 0), thresh, reduction, maxCntr, byp);
}

// A loudspeaker with the given channel counts, built through the table constructor.
inline CCoreDeviceData SampleDevice(int inputs = 2, int outputs = 2)
{
    const CBaseName name(CVscpInfo(0x0002, 0, 4), CGlobalInfo(1, 1, 1, 2, 0, 0), "Default     ");
    // Both arrays are filled whatever the counts say, so the counts may be 1 or 2 but not more.
    // The two inputs are identical and both carry the registers of channel 1.
    const CCoreinputch ins[2] = {SampleInput(), SampleInput()};
    const CCoreoutputch outs[2] = {SampleOutput(0), SampleOutput(1)};
    return CCoreDeviceData(FactoryConfig(), FactoryPresets(), inputs, outputs, name,
                           CBaseData(CVscpInfo(0x0002, 12, 1), CGlobalInfo(1, 1, 1, 2, 1, 0), 0),
                           CBaseData(CVscpInfo(0x0002, 13, 1), CGlobalInfo(1, 1, 1, 2, 15, 0), 3), ins, outs,
                           SamplePwrProtect());
}

} // namespace sonvia::test

/*
 * Builds amplifier test data and reads it back in bulk. AmpFactory makes a loaded device object,
 * AmpMsg a register message, and VectorOutputStream catches what a save writes. Params lists the
 * parameters of a channel by address and Values turns that list into plain numbers, so whole
 * channels can be marked or compared without naming the fields in each test.
 */
#pragma once

#include <cstdint>
#include <vector>

#include <wx/stream.h>

#include "devices/amp/CRuvoDeviceData.h"
#include "devices/amp/RuvoFactorySets.h"
#include "model/BlockIo.h"

namespace sonvia::test {

// Collects written bytes in a vector (a growing memory stream copies itself on every write).
class VectorOutputStream : public wxOutputStream {
public:
    std::vector<uint8_t> bytes;

private:
    // wxOutputStream calls this from its public Write. Returning the full size reports that all
    // bytes were taken; a smaller number would count as a short write.
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        const auto* p = static_cast<const uint8_t*>(buffer);
        bytes.insert(bytes.end(), p, p + size);
        return size;
    }
};

// A register write: channel, block, register, then the value bytes.
inline RegisterMessage AmpMsg(uint8_t channel, uint8_t block, uint8_t reg, uint8_t b4, uint8_t b5 = 0,
                              uint8_t b6 = 0, uint8_t b7 = 0)
{
    // The bytes b5 to b7 default to 0, so a small value goes in b4 alone.
    const uint8_t d[8] = {9, channel, block, reg, b4, b5, b6, b7};
    return RegisterMessage::From(d);
}

// The factory set of a type at an access level, as a device node would load it.
inline CRuvoDeviceData AmpFactory(int type, int level = 0)
{
    // Starts from a default-constructed object, so the channels a type does not use keep their
    // default state. On a type 70 these are inputs and outputs 3 and 4.
    CRuvoDeviceData d;
    d.LoadFactoryDefaults(type, false, level);
    return d;
}

// The configuration block every factory set has.
inline const CRuvoconfig& AmpFactoryConfig()
{
    return RuvoFactorySet(RuvoSet::Set1).Config;
}

// Every parameter of a channel, in member order, for whole-channel comparisons.
inline std::vector<const CBaseData*> Params(const CRuvoinputch& c)
{
    // The pointers lead into c, so c must outlive the list. A parameter missing here is neither
    // marked nor compared by the exchange tests, which means that a new member has to be added by
    // hand.
    std::vector<const CBaseData*> p = {&c.Level.Gain, &c.Level.Level, &c.Level.Mute, &c.Level.Pol,
                                       &c.Routing.Routing, &c.Vum.Reading, &c.Vum.VumParam1, &c.Vum.VumParam2,
                                       &c.Comp.Atk, &c.Comp.Rel, &c.Comp.Ratio, &c.Comp.MaxThresh, &c.Comp.Thresh,
                                       &c.Comp.Limiter, &c.Comp.ThreshUnit, &c.Comp.Vum.Reading,
                                       &c.Comp.Vum.VumParam1, &c.Comp.Vum.VumParam2, &c.StaticEq.BankParam1,
                                       &c.StaticEq.BankParam2};
    for (const CParEq& b : c.StaticEq.Bands)
        for (const CBaseData* q : {&b.Type, &b.Freq, &b.Band, &b.Gain, &b.Flat, &b.Slope})
            p.push_back(q);
    for (const CBaseData* q : {&c.Delay.Dly, &c.Delay.DUnit, &c.Delay.Temp, &c.Delay.TUnit, &c.Delay.Hum,
                               &c.Delay.MaxDly})
        p.push_back(q);
    return p;
}

// The order is free as long as both sides of a comparison use the same one, which holds because
// they go through this function. The exchange tests also derive their markers from the position in
// this list.
inline std::vector<const CBaseData*> Params(const CRuvooutputch& c)
{
    std::vector<const CBaseData*> p = {&c.Delay.Dly, &c.Delay.DUnit, &c.Delay.Temp, &c.Delay.TUnit,
                                       &c.Delay.Hum, &c.Delay.MaxDly, &c.Xover.BankParam1, &c.Xover.BankParam2};
    for (const CXovEq& f : c.Xover.Filters)
        for (const CBaseData* q : {&f.Type, &f.Freq, &f.Byp})
            p.push_back(q);
    p.push_back(&c.StaticEq.BankParam1);
    p.push_back(&c.StaticEq.BankParam2);
    for (const CParEq& b : c.StaticEq.Bands)
        for (const CBaseData* q : {&b.Type, &b.Freq, &b.Band, &b.Gain, &b.Flat, &b.Slope})
            p.push_back(q);
    p.push_back(&c.DynamicEq.BankParam1);
    p.push_back(&c.DynamicEq.BankParam2);
    for (const CDynEq& b : c.DynamicEq.Bands) {
        for (const CBaseData* q : {&b.Type, &b.Freq, &b.Band, &b.Gain, &b.Atk, &b.Rel, &b.Thr, &b.Inv, &b.Side,
                                   &b.Byp, &b.InputVum.Reading, &b.InputVum.VumParam1, &b.InputVum.VumParam2,
                                   &b.GainVum.Reading, &b.GainVum.VumParam1, &b.GainVum.VumParam2})
            p.push_back(q);
    }
    for (const CBaseData* q : {&c.Level.Gain, &c.Level.Level, &c.Level.Mute, &c.Level.Pol, &c.Vum.Reading,
                               &c.Vum.VumParam1, &c.Vum.VumParam2, &c.Comp.Atk, &c.Comp.Rel, &c.Comp.Ratio,
                               &c.Comp.MaxThresh, &c.Comp.Thresh, &c.Comp.Limiter, &c.Comp.ThreshUnit,
                               &c.Comp.Vum.Reading, &c.Comp.Vum.VumParam1, &c.Comp.Vum.VumParam2})
        p.push_back(q);
    return p;
}

template <typename Ch>
std::vector<int32_t> Values(const Ch& c)
{
    std::vector<int32_t> v;
    for (const CBaseData* p : Params(c))
        v.push_back(p->value);
    return v;
}

} // namespace sonvia::test

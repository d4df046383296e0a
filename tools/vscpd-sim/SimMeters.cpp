/*
 * Makes up the meter readings a simulated device reports and packs them into 32-bit words. The
 * entry point finds the concrete family of the device data and hands over to that family's packing
 * function, which asks one reader object for the values and puts them at the bit positions of its
 * own layout. Nothing is kept between calls: a reading follows from the nickname, the meter
 * number, the kind and the moment. Measurement types that use the same meter number therefore
 * agree, so the channel flags match the level meters of the same millisecond.
 */
#include "vscpd-sim/SimMeters.h"

#include <cmath>

#include "devices/amp/CRuvoDeviceData.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "util/Bits.h"

namespace sonvia {

namespace {

// Width of a packed reading, 0 to 31; the analyser's overdriven swing already reaches 31, so a
// higher bound would not fit its field.
constexpr int kMeterBits = 5;
// A level at or above it lights "Clip" or "limit".
constexpr uint32_t kLevelMark = 16;
constexpr double kTwoPi = 6.283185307179586;

enum class MeterKind { Level, Reduction, BandLevel, BandGain, Analyser };

struct MeterSwing {
    int low;
    int high;
};

// The bounds a meter of the kind swings between. Normally every level stays below the mark,
// a dynamic-EQ band's gain around 8 and 9 (the smallest cut and boost) and the reductions
// shallow.
MeterSwing SwingOf(MeterKind kind, bool overdriven)
{
    switch (kind) {
    case MeterKind::Level: return overdriven ? MeterSwing{8, 22} : MeterSwing{3, 12};
    case MeterKind::Reduction: return overdriven ? MeterSwing{2, 12} : MeterSwing{0, 3};
    case MeterKind::BandLevel: return overdriven ? MeterSwing{8, 22} : MeterSwing{2, 11};
    case MeterKind::BandGain: return overdriven ? MeterSwing{2, 15} : MeterSwing{6, 10};
    case MeterKind::Analyser: return overdriven ? MeterSwing{10, 31} : MeterSwing{3, 20};
    }
    return {0, 0};
}

// A number per meter of a device, for its period and phase.
int InLevel(int i) { return i; }
// The ranges start 8 apart for channels and 32 apart for bands, so with up to eight channels no
// two meters of a device share a number and move in step.
int InReduction(int i) { return 8 + i; }
int OutLevel(int j) { return 16 + j; }
int OutReduction(int j) { return 24 + j; }
int BandLevel(int channel, int band) { return 32 + 3 * channel + band; }
int BandGain(int channel, int band) { return 64 + 3 * channel + band; }
int AnalyserBand(int n) { return 96 + n; }

class Meters {
public:
    Meters(int nickname, const MeterMoment& at) : m_nickname(nickname), m_at(at) {}

    uint32_t Read(MeterKind kind, int meter, bool present) const
    {
        if (!present)
            return 0;
        const MeterSwing swing = SwingOf(kind, m_at.overdriven);
        // Device 1, meter 0 gives 37: 37 % 9 = 1 makes the period 4500 ms, and 37 % 16 = 5 starts
        // the meter 5/16 of a turn in.
        const auto seed = static_cast<uint32_t>(m_nickname * 37 + meter * 11);
        const int64_t period = 4000 + 500 * static_cast<int64_t>(seed % 9);
        // The second remainder keeps the result within 0 to period - 1 for a negative clock too,
        // as % takes the sign of the dividend: -100 with a period of 4500 becomes 4400.
        const int64_t into = (m_at.ms % period + period) % period;
        const double turn = static_cast<double>(seed % 16) / 16.0 + static_cast<double>(into) / static_cast<double>(period);
        // Maps the sine from -1..1 to 0..1, so the rounded result stays within the swing, both
        // ends included. For device 1, meter 0 at 0 ms the turn is 0.3125 and the height about
        // 0.96; a normal level then reads 3 + round(9 * 0.96) = 12.
        const double height = (1.0 + std::sin(kTwoPi * turn)) / 2.0;
        return static_cast<uint32_t>(swing.low + std::lround((swing.high - swing.low) * height));
    }
    uint32_t Level(int meter, bool present) const { return Read(MeterKind::Level, meter, present); }
    uint32_t Reduction(int meter, bool present) const { return Read(MeterKind::Reduction, meter, present); }
    // A channel's two flags in the two bits from pos: signal, and its level at the mark.
    uint32_t Flags(uint32_t word, int pos, int meter, bool present) const
    {
        const uint32_t level = Level(meter, present);
        // Both swings of a level start above 0, so this bit is set for a present channel at any
        // moment and clear for an absent one. The normal swing ends at 12, so the next bit needs
        // an overdriven device.
        word = PackBits(word, pos, 1, level > 0 ? 1 : 0);
        return PackBits(word, pos + 1, 1, level >= kLevelMark ? 1 : 0);
    }
    // Level and gain of the three dynamic-EQ bands of a channel, from bit pos.
    uint32_t Bands(uint32_t word, int pos, int channel, bool present) const
    {
        for (int b = 0; b < 3; ++b) {
            // Ten bits a band, level below gain, so the three bands take 30 bits; pos can be 2 at
            // most in a 32-bit word.
            word = PackBits(word, pos + 10 * b, kMeterBits, Read(MeterKind::BandLevel, BandLevel(channel, b), present));
            word = PackBits(word, pos + 10 * b + 5, kMeterBits, Read(MeterKind::BandGain, BandGain(channel, b), present));
        }
        return word;
    }
    uint32_t Round() const { return m_at.round; }

private:
    int m_nickname;
    MeterMoment m_at;
};

std::vector<uint32_t> CoreWords(const CCoreDeviceData& d, int type, const Meters& m)
{
    const int inputs = d.UsedInputs();
    const int outputs = d.UsedOutputs();
    if (type == 50) {
        uint32_t w0 = 0;
        uint32_t w1 = 0;
        for (int c = 0; c < CCoreDeviceData::kMaxChannels; ++c) {
            // Word 0 holds input levels from bit 0, output levels from 10 and input reductions
            // from 20, word 1 the output reductions from 0. Ten bits a group leave room for two
            // channels.
            w0 = PackBits(w0, 5 * c, kMeterBits, m.Level(InLevel(c), c < inputs));
            w0 = PackBits(w0, 10 + 5 * c, kMeterBits, m.Level(OutLevel(c), c < outputs));
            w0 = PackBits(w0, 20 + 5 * c, kMeterBits, m.Reduction(InReduction(c), c < inputs));
            w1 = PackBits(w1, 5 * c, kMeterBits, m.Reduction(OutReduction(c), c < outputs));
        }
        w1 = PackBits(w1, 10, 8, static_cast<uint32_t>(d.Inputs[0].Level.Gain.value));
        return {w0, w1};
    }
    if (type == 53)
        return {m.Bands(0, 0, 0, inputs > 0), m.Bands(0, 0, 1, inputs > 1)};
    return {};
}

std::vector<uint32_t> RuvoWords(const CRuvoDeviceData& d, int type, const Meters& m)
{
    const int inputs = d.UsedInputs();
    const int outputs = d.UsedOutputs();
    switch (type) {
    case 50:
    case 55: {
        // Inputs and outputs share one layout: four levels and the first two reductions fill 30
        // bits of word 0, and the other two reductions start word 1.
        const bool in = type == 50;
        const int count = in ? inputs : outputs;
        const auto level = [&](int c) { return m.Level(in ? InLevel(c) : OutLevel(c), c < count); };
        const auto reduction = [&](int c) { return m.Reduction(in ? InReduction(c) : OutReduction(c), c < count); };
        uint32_t w0 = 0;
        for (int c = 0; c < CRuvoDeviceData::kMaxChannels; ++c)
            w0 = PackBits(w0, 5 * c, kMeterBits, level(c));
        w0 = PackBits(w0, 20, kMeterBits, reduction(0));
        w0 = PackBits(w0, 25, kMeterBits, reduction(1));
        uint32_t w1 = PackBits(0, 0, kMeterBits, reduction(2));
        w1 = PackBits(w1, 5, kMeterBits, reduction(3));
        return {w0, w1};
    }
    case 53: {
        // Two outputs a page, after the page number in w0's low bits.
        const uint32_t pages = outputs > 2 ? 2 : 1;
        // With three outputs there are two pages: round 5 gives page 1, which starts at output 2,
        // and the word of the absent fourth output is 0. The page number takes bits 0 and 1, the
        // bands bits 2 to 31.
        const uint32_t page = m.Round() % pages;
        const int first = static_cast<int>(2 * page);
        return {m.Bands(page, 2, first, first < outputs), m.Bands(0, 0, first + 1, first + 1 < outputs)};
    }
    case 57: {
        uint32_t flags = 0;
        for (int c = 0; c < CRuvoDeviceData::kMaxChannels; ++c) {
            flags = m.Flags(flags, 2 * c, InLevel(c), c < inputs);
            flags = m.Flags(flags, 8 + 2 * c, OutLevel(c), c < outputs);
        }
        return {flags, 0};
    }
    default: return {};
    }
}

std::vector<uint32_t> LmWords(const CLmDeviceData& d, int type, const Meters& m)
{
    const int inputs = d.UsedInputs();
    const int outputs = d.UsedOutputs();
    switch (type) {
    case 50: {
        uint32_t w0 = 0;
        for (int i = 0; i < CLmDeviceData::kMaxInputs; ++i) {
            w0 = PackBits(w0, 5 * i, kMeterBits, m.Level(InLevel(i), i < inputs));
            w0 = PackBits(w0, 10 + 5 * i, kMeterBits, m.Reduction(InReduction(i), i < inputs));
        }
        return {w0, 0};
    }
    case 55: {
        uint32_t w0 = 0;
        uint32_t w1 = 0;
        for (int j = 0; j < CLmDeviceData::kMaxOutputs; ++j) {
            w0 = PackBits(w0, 5 * j, kMeterBits, m.Level(OutLevel(j), j < outputs));
            w1 = PackBits(w1, 5 * j, kMeterBits, m.Reduction(OutReduction(j), j < outputs));
        }
        return {w0, w1};
    }
    case 53: return {m.Bands(0, 0, 0, inputs > 0), m.Bands(0, 0, 1, inputs > 1)};
    case 56: {
        // Twelve bands a page, six in each word, after the page number in w0's low bits.
        constexpr int kPageBands = 12;
        // Rounds up so that a partly filled last page counts: 30 bands, for example, would need
        // (30 + 11) / 12 = 3 pages.
        constexpr int kPages = (CRta::kBands + kPageBands - 1) / kPageBands;
        const auto page = static_cast<int>(m.Round() % kPages);
        uint32_t w[2] = {static_cast<uint32_t>(page), 0};
        for (int f = 0; f < kPageBands && page * kPageBands + f < CRta::kBands; ++f) {
            const int n = page * kPageBands + f;
            // Band 5 of a page ends word 0 at bits 27 to 31; band 7 goes to word 1 at bit 5.
            // Positions past the last band stay 0.
            const int pos = f < 6 ? 2 + 5 * f : 5 * (f - 6);
            w[f < 6 ? 0 : 1] = PackBits(w[f < 6 ? 0 : 1], pos, kMeterBits, m.Read(MeterKind::Analyser, AnalyserBand(n), true));
        }
        return {w[0], w[1]};
    }
    case 57: {
        uint32_t flags = 0;
        for (int i = 0; i < CLmDeviceData::kMaxInputs; ++i)
            flags = m.Flags(flags, 2 * i, InLevel(i), i < inputs);
        for (int j = 0; j < CLmDeviceData::kMaxOutputs; ++j)
            flags = m.Flags(flags, 4 + 2 * j, OutLevel(j), j < outputs);
        return {flags, 0};
    }
    default: return {};
    }
}

} // namespace

std::vector<uint32_t> MeterWords(const CDeviceData& data, int nickname, int measurementType, const MeterMoment& at)
{
    const Meters meters(nickname, at);
    if (const auto* lm = dynamic_cast<const CLmDeviceData*>(&data))
        return LmWords(*lm, measurementType, meters);
    if (const auto* ruvo = dynamic_cast<const CRuvoDeviceData*>(&data))
        return RuvoWords(*ruvo, measurementType, meters);
    if (const auto* core = dynamic_cast<const CCoreDeviceData*>(&data))
        return CoreWords(*core, measurementType, meters);
    return {};
}

} // namespace sonvia

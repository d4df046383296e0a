/*
 * Builds the response of a crossover filter from table lookups. CalcResponse turns the block's
 * type into one or two stages, CalcSections designs two biquads for each active stage, and the
 * collected sections go to the response engine as one cascade. Filters needing four sections run a
 * second stage under an internal type from 25 to 30. The stage and section members are overwritten
 * by each calculation.
 */
#include "widgets/response/zwxGraphicXover.h"

#include "model/CXovEq.h"
#include "widgets/response/ResponseTables.h"

wxIMPLEMENT_DYNAMIC_CLASS(zwxGraphicXover, wxObject);

namespace {

using sonvia::Biquad;
using Table = double (*)(int, int, double);

// (b0, b1, b2, a1, a2) from five consecutive table columns.
Biquad Columns(Table table, int freq, int first, double rate)
{
    // Serves the Bessel tables, whose rows store complete sections because low and high pass have
    // different poles there.
    return {table(freq, first, rate), table(freq, first + 1, rate), table(freq, first + 2, rate),
            table(freq, first + 3, rate), table(freq, first + 4, rate)};
}

// Butterworth gain g as (g, 2g, g) or (g, -2g, g) over the table's a1 and a2.
Biquad Butterworth(Table table, int freq, int gainColumn, int a1Column, bool high, double rate)
{
    // The Butterworth tables keep only gain and poles, so the numerator is rebuilt here; a2 must
    // sit in the column right after a1.
    const double g = table(freq, gainColumn, rate);
    return {g, high ? -2.0 * g : 2.0 * g, g, table(freq, a1Column, rate), table(freq, a1Column + 1, rate)};
}

Biquad FirstOrderBw6(int freq, bool high, double rate)
{
    const double a = XoverTableBw6(freq, rate);
    if (high) {
        const double h = (1.0 - a) / 2.0;
        return {h, -h, 0.0, a, 0.0};
    }
    const double g = (1.0 + a) / 2.0;
    return {g, g, 0.0, a, 0.0};
}

Biquad SecondOrderBw12(int freq, bool high, double rate)
{
    const double a1 = XoverTableBw12(freq, 0, rate);
    const double a2 = XoverTableBw12(freq, 1, rate);
    if (high) {
        const double h = (1.0 - a1 + a2) / 4.0;
        return {h, -2.0 * h, h, a1, a2};
    }
    const double g = (1.0 + a1 + a2) / 4.0;
    return {g, 2.0 * g, g, a1, a2};
}

} // namespace

void zwxGraphicXover::CalcSections(int type, int freq, int highPass, Biquad& a, Biquad& b, double rate)
{
    // Types 1 to 12 share their cases with 13 to 24, twelve apart. The flag alone decides between
    // low and high pass, so callers must pass one that fits the type.
    const bool high = highPass != 0;
    switch (type) {
    case 0:
        a = Biquad{};
        b = Biquad{};
        break;
    case 1:
    case 13:
        a = FirstOrderBw6(freq, high, rate);
        b = Biquad{};
        break;
    case 2:
    case 14:
        a = SecondOrderBw12(freq, high, rate);
        b = Biquad{};
        break;
    case 3:
    case 15:
        a = Columns(XoverTableBessel12, freq, high ? 5 : 0, rate);
        b = Biquad{};
        break;
    case 4:
    case 16:
        a = FirstOrderBw6(freq, high, rate);
        // Two equal first-order sections square the response, which puts the crossover point at -6
        // dB instead of -3 dB.
        b = a;
        break;
    case 5:
    case 17: {
        // Column 5 or 6 replaces the low-pass gain for a high pass, while the pole columns 1, 3
        // and 4 serve both.
        const double g = XoverTableBw18(freq, high ? 5 : 0, rate);
        a = {g, high ? -g : g, 0.0, XoverTableBw18(freq, 1, rate), 0.0};
        b = Butterworth(XoverTableBw18, freq, high ? 6 : 2, 3, high, rate);
        break;
    }
    case 6:
    case 18: {
        // Each half of the row is eight columns wide: three for the first-order section, then five
        // for the second-order one.
        const int c = high ? 8 : 0;
        a = {XoverTableBessel18(freq, c, rate), XoverTableBessel18(freq, c + 1, rate), 0.0,
             XoverTableBessel18(freq, c + 2, rate), 0.0};
        b = Columns(XoverTableBessel18, freq, c + 3, rate);
        break;
    }
    case 7:
    case 19:
    case 12:
    case 24:
    case 27:
    case 30:
        // Types 12 and 24 return here for their second stage as 27 and 30, so the fourth-order
        // filter is applied twice.
        a = Butterworth(XoverTableBw24, freq, high ? 6 : 0, 1, high, rate);
        b = Butterworth(XoverTableBw24, freq, high ? 7 : 3, 4, high, rate);
        break;
    case 8:
    case 20:
        a = Columns(XoverTableBessel24, freq, high ? 10 : 0, rate);
        b = Columns(XoverTableBessel24, freq, high ? 15 : 5, rate);
        break;
    case 9:
    case 21:
        a = SecondOrderBw12(freq, high, rate);
        b = a;
        break;
    case 10:
    case 22:
        // This stage takes the first two of the four eighth-order sections; types 25 and 28 below
        // take the other two. Leaving either stage out would give neither the slope nor the shape
        // of the full filter.
        a = Butterworth(XoverTableBw48, freq, high ? 12 : 0, 1, high, rate);
        b = Butterworth(XoverTableBw48, freq, high ? 13 : 3, 4, high, rate);
        break;
    case 25:
    case 28:
        a = Butterworth(XoverTableBw48, freq, high ? 14 : 6, 7, high, rate);
        b = Butterworth(XoverTableBw48, freq, high ? 15 : 9, 10, high, rate);
        break;
    case 11:
    case 23:
        a = Columns(XoverTableBessel48, freq, high ? 20 : 0, rate);
        b = Columns(XoverTableBessel48, freq, high ? 25 : 5, rate);
        break;
    case 26:
    case 29:
        a = Columns(XoverTableBessel48, freq, high ? 30 : 10, rate);
        b = Columns(XoverTableBessel48, freq, high ? 35 : 15, rate);
        break;
    // Both sections keep what they held before. CalcResponse never gets here, since it activates
    // only stages with types 0 to 30.
    default:
        break;
    }
}

void zwxGraphicXover::CalcResponse(zwxGraphicDataArray& magnitude, zwxGraphicDataArray& phase, double sampleRate)
{
    const int type = m_block ? m_block->Type.value : 0;
    const int freq = m_block ? m_block->Freq.value : 0;
    // Both stages are reset first, so a second stage left by an earlier type cannot stay active.
    m_stage1 = Stage{type, freq, 0, false};
    m_stage2 = Stage{0, freq, 0, false};

    if (type == 0) {
        m_stage1.active = true;
    } else if (type >= 1 && type <= 24) {
        m_stage1.active = true;
        m_stage1.highPass = type >= 13 ? 1 : 0;
        // The 48 dB/oct types take a second pass of their own.
        static constexpr int kSecondPass[25] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25, 26, 27,
                                                0, 0, 0, 0, 0, 0, 0, 0, 0, 28, 29, 30};
        // Type 10 continues as 25 and type 22 as 28; a zero entry means that one stage is enough.
        // The range test above keeps the index inside the 25 entries.
        if (kSecondPass[type] != 0)
            m_stage2 = Stage{kSecondPass[type], freq, m_stage1.highPass, true};
    }

    // Two stages of two sections each fill this array at most.
    Biquad sections[4];
    int count = 0;
    for (const Stage* stage : {&m_stage1, &m_stage2}) {
        if (!stage->active)
            continue;
        CalcSections(stage->type, stage->freq, stage->highPass, m_sectionA, m_sectionB, sampleRate);
        // The sections are copied at once because the next stage writes into the same two members.
        sections[count++] = m_sectionA;
        sections[count++] = m_sectionB;
    }
    if (count > 0) {
        sonvia::FillCascadeResponse(magnitude, phase, sections, count, sampleRate);
    } else {
        magnitude.Clear();
        phase.Clear();
    }
}

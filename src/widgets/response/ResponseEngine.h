#pragma once

#include <complex>
#include <span>

#include "widgets/response/zwxGraphicData.h"

namespace sonvia {

// Points of the plot grid: 20 per octave from 10.3087 Hz to 32000.14 Hz; point n + 12
// lies on frequency index n of the frequency scale.
inline constexpr int kPlotPoints = 233;

// One second-order section, H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
// A first-order section has b2 = a2 = 0. The default is the identity.
struct Biquad {
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;

    static Biquad Zero() { return {0.0, 0.0, 0.0, 0.0, 0.0}; }
};

// Appends the response of the cascade of `count` sections at every grid point: the
// sections are multiplied as complex numbers, so each point takes one logarithm and one
// arc tangent however many sections there are. Phase lies in -180..+180 degrees; a
// response that is exactly real and negative gives -180.
void AppendCascadeResponse(zwxGraphicDataArray& magnitude, zwxGraphicDataArray& phase, const Biquad* sections,
                           int count, double sampleRate);

// As AppendCascadeResponse, but replaces the curves: afterwards each holds exactly the
// 233 grid points. Reuses the points already there.
void FillCascadeResponse(zwxGraphicDataArray& magnitude, zwxGraphicDataArray& phase, const Biquad* sections,
                         int count, double sampleRate);

// H(e^jw) of one section at any frequency (for checks away from the grid).
std::complex<double> BiquadAt(const Biquad& section, double frequency, double sampleRate);

// Brings a phase sum back into -180..+180; exactly -180 and +180 stay.
double WrapPhase(double degrees);

} // namespace sonvia

// Frequency of plot grid point i (0..232) in Hz.
double PlotFrequency(int i);

// Appends 233 points (F(i), dB) to `magnitude` and (F(i), degrees) to `phase`.
void CalcBiquadResponse(zwxGraphicDataArray& magnitude, zwxGraphicDataArray& phase, double b0, double b1, double b2,
                        double a1, double a2, double sampleRate);

// Adds the source values onto the target values of the same index when both arrays hold
// the same number of points, above 0; otherwise changes nothing.
void AddCurve(const zwxGraphicDataArray& source, zwxGraphicDataArray& target);

// As AddCurve, each sum then brought back into -180..+180 degrees.
void AddPhaseCurve(const zwxGraphicDataArray& source, zwxGraphicDataArray& target);

// Replaces `total` by a copy of the first curve and adds the others in order (AddCurve, or
// AddPhaseCurve for phases): a curve of another length adds nothing. No curves: empty.
void SumCurves(std::span<const zwxGraphicDataArray* const> curves, zwxGraphicDataArray& total, bool phase);

#pragma once

#include "widgets/response/ResponseEngine.h"

class CParEq;
class CDynEq;

namespace sonvia {

// Bilinear transform of H(s) = (c2 s^2 + c1 s + c0) / (d2 s^2 + d1 s + d0), s normalised to
// the frequency whose prewarped value is `omega` (EqTableOmega).
Biquad Bilinear(double omega, double c2, double c1, double c0, double d2, double d1, double d0);

// The section of an EQ band as its curve shows it: the designed filter when the band is
// not flat or `force` is set, else the identity. Types without a design (13, and values
// outside 0..25) and a missing band give the identity too.
Biquad EqBandBiquad(const CParEq* band, double sampleRate, bool force);

// The same for a dynamic-EQ band: designed when the band is active (Byp 1) or forced.
Biquad DynEqBandBiquad(const CDynEq* band, double sampleRate, bool force);

} // namespace sonvia

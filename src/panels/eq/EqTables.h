#pragma once

// The tables the EQ and crossover rows decide by: what a type change or a clear sets and
// how crossover codes map to list positions. Which controls a type enables is
// devices/EqTypeCapability.h, shared with the reports.
#include <wx/string.h>

namespace sonvia {

// Values a type change (or a clear) sets; the frequency only where `setsFreq`.
struct EqTypeDefaults {
    int gain;
    int band;
    int slope;
    bool setsFreq;
};

EqTypeDefaults GetEqTypeDefaults(int type, bool clear);

// Crossover codes 1 to 12 are low-pass kinds, 13 to 24 the same kinds as high-pass; the
// type list shows the kind. Every other code shows as position 0 ("Flat (Not Active)").
int XoverTypeToListIndex(int code);
// The code of list position `position` on a row of kind 0 (low-pass) or 1 (high-pass).
int XoverListIndexToType(int position, int rowKind);

// The shape of a band of filter type `type` read back from its text (FormatShape): a Q or
// octaves for types 0, 1 and 9 by the shape option, a Q for 8, 10, 12 and 13, degrees for
// 11. Other types, a Q of zero or below, a number that is not finite and text that is no
// number are refused; the index is not clamped.
bool ParseBandShape(int type, wxString& text, int shapeOption, int& index);

} // namespace sonvia

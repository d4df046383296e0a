#pragma once

#include <wx/string.h>

// The value scales of the parameter panels: raw device indices to physical values and to
// the texts of edit fields, and typed texts back to indices. Numbers are printed and read
// in the C locale whatever the user's locale. Parsers never clamp; every caller clamps the
// index to its own limits.
namespace sonvia {

// What an index conversion gives for a value that is not a number: the smallest int,
// which every caller's clamp turns into its minimum. Values beyond an int, infinities
// included, give the nearer end of int.
constexpr int kIndexOutOfRange = -2147483647 - 1;

// EQ-shape option of the settings.
constexpr int kEqShapeQ = 0;
constexpr int kEqShapeOctaves = 1;

// Frequency: one index is 1/20 octave from 15.625 Hz (120 = 1000 Hz).
double FreqIndexToHz(int n);
int HzToFreqIndex(double hz);
// EQ gain: 0.2 dB steps, 76 = 0 dB.
double GainIndexToDb(int n);
int DbToGainIndex(double db);
// Bandwidth index n is 0.05 x (n + 1) octaves; its Q.
double BandwidthIndexToQ(int n);

wxString FormatFreq(int n);
wxString FormatGain(int n);
wxString FormatLevel(int n);
wxString FormatSlope(int n);
// The shape of an EQ band of filter type `type` (0 to 25) at bandwidth index n; empty for
// types without a shape and for an unknown option.
wxString FormatShape(int type, int n, int shapeOption);

// Each reads `text` (changed in place: callers pass a copy) and, only when a number was
// read, writes the index and returns true.
bool ParseFreq(wxString& text, int& index);
bool ParseGain(wxString& text, int& index);
bool ParseLevel(wxString& text, int& index);
bool ParseSlope(wxString& text, int& index);
// A typed shape is never taken.
bool ParseShape(wxString& text, int& index);

// The steps every parser shares: an empty text fails; lower case, the first occurrence of
// the unit (when given) taken out, blanks removed, then the whole rest read as a number
// in the C locale (beyond a double's range: the infinity of its sign; too small: 0).
// `text` is changed in place.
bool ReadNumber(wxString& text, const char* unit, double& value);
// printf of one number in the C locale.
wxString PrintNumber(const char* format, double value);
// An index from a double that may lie beyond an int: the nearer end of int, NaN the
// smallest int.
int SaturatedIndex(double x);

} // namespace sonvia

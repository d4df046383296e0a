#pragma once

#include <wx/string.h>

// The texts of report cells: raw parameter indices with their units. No state, no clamping;
// a unit, type, option or kind outside its table gives an empty text. The editor's own
// formatters (FormatFreq, FormatGain, FormatLevel, FormatSlope) are used unchanged.
namespace sonvia {

// Delay of s samples at temperature index i in unit u (0 us .. 5 ft) at sample rate fs.
wxString FormatDelay(int samples, int temperatureIndex, int unit, double sampleRate);
wxString FormatThresholdMinus44(int n);
wxString FormatThresholdMinus23(int n);
wxString FormatAttack(int n);
wxString FormatRelease(int n);
wxString GetRatioLabel(int n);
wxString GetKneeLabel(int n);
// Shape of an EQ band of filter type t with the Q-or-octaves option q.
wxString FormatEqShape(int n, int type, int shapeOption);
// Shape of a dynamic-EQ band of type t (0 parametric, 1 and 2 shelves).
wxString FormatDynEqShape(int n, int type, int shapeOption);
wxString FormatDynEqThreshold(int n);
// Index into the dynamic-EQ time labels for an attack index.
int DynEqTimeClass(int n);
wxString FormatLevelTrim(int n);
// Temperature index i in unit 0 (°C) or 1 (°F).
wxString FormatTemperature(int i, int unit);
wxString FormatGeqGain(int n);
// Value v of a scheduled scene event of parameter kind p on channel selector c.
wxString FormatSceneValue(int v, int kind, int channel);

} // namespace sonvia

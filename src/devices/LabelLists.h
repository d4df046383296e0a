#pragma once

#include <array>
#include <span>

#include <wx/arrstr.h>
#include <wx/string.h>

// The texts of coded parameter values (filter types, slopes, units, readings, ...) that
// panels, pages, device data, dialogs and reports share. Entry i is the text of code i;
// blanks inside the entries are part of them.
namespace sonvia {

template <std::size_t N>
using LabelList = std::array<const wchar_t*, N>;

extern const LabelList<2> ShapeModeLabels;
extern const LabelList<26> EqTypeLabels;
extern const LabelList<25> XoverTypeLabels;
extern const LabelList<25> XoverShortTypeLabels;
extern const LabelList<2> XoverSideLabels;
extern const LabelList<3> DynEqShapeLabels;
extern const LabelList<7> DynEqTimeLabels;
extern const LabelList<16> RatioLabels;
extern const LabelList<3> KneeLabels;
extern const LabelList<31> ThirdOctaveLabels;
extern const LabelList<3> GeqCurveLabels;
extern const LabelList<6> DelayUnitLabels;
extern const LabelList<2> TemperatureUnitLabels;
// Two columns of one table: entry 2r is the Celsius text of reading r, 2r + 1 Fahrenheit.
extern const LabelList<32> TemperatureLabels;
extern const LabelList<16> SupplyPercentLabels;
extern const LabelList<16> SupplyVoltLabels;
extern const LabelList<8> InputLetterLabels;
extern const LabelList<8> ChannelNumberLabels;
extern const LabelList<6> InputGainLabels;
extern const LabelList<8> DayLabels;
extern const LabelList<11> SceneTargetLabels;
extern const LabelList<4> SceneParamLabels;
// Report-only: a processor's input source kind, an output's source, the analyser's
// microphone gain.
extern const LabelList<3> InputSourceKindLabels;
extern const LabelList<3> OutputSourceLabels;
extern const LabelList<6> RtaMicGainLabels;

// The text of a code; empty for a code outside the list.
wxString LabelText(std::span<const wchar_t* const> list, int code);

// The entries of the codes first up to (not including) limit, clipped to the list: item j
// of the result stands for code first + j when first is inside the list.
wxArrayString LabelRange(std::span<const wchar_t* const> list, int first, int limit);

// Every entry of the list.
inline wxArrayString LabelRange(std::span<const wchar_t* const> list)
{
    return LabelRange(list, 0, static_cast<int>(list.size()));
}

} // namespace sonvia

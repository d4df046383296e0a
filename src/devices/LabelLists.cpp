/*
 * Holds the display texts of coded values and turns codes into text or into item lists. A code is
 * the index of its entry, so inserting or reordering entries changes what existing codes show. The
 * arrays hold only pointers to literals and are set up before any dynamic initialisation runs. The
 * header has to come first: its extern declarations give these const arrays external linkage. An
 * initialiser shorter than the declared size compiles and leaves null pointers at the end, which
 * LabelText shows as empty text.
 */
#include "devices/LabelLists.h"

#include <algorithm>

namespace sonvia {

const LabelList<2> ShapeModeLabels = {L"Q (Quality factor) bandwidth", L"Bw-oct. Fractional octave bandwidth"};

// Codes 0 to 13 are the types that GetEqTypeCapability knows; the filter cells from 14 on get no
// capabilities there.
const LabelList<26> EqTypeLabels = {
    L"Param. Eq.",        L"Notch",          L"Low Sh.  6dB/oct", L"Low Sh. 12dB/oct", L"Low Sh. var.",
    L"High Sh.  6dB/oct", L"High Sh. 12dB/oct", L"High Sh. var.", L"Res. Lowpass",     L"Bandpass",
    L"Res. Highpass",     L"Allpass 1st ord.", L"Allpass 2nd ord.", L"Allpass var.",   L"lpbut4 cell1",
    L"lpbut4 cell2",      L"lpbut8 cell1",   L"lpbut8 cell2",     L"lpbes8 cell1",     L"lpbes8 cell2",
    L"hpbut4 cell1",      L"hpbut4 cell2",   L"hpbut8 cell1",     L"hpbut8 cell2",     L"hpbes8 cell1",
    L"hpbes8 cell2",
};

// Low-pass types are codes 1 to 12 and high-pass types 13 to 24 in the same order, so adding 12
// gives the counterpart: 9 is LP Link. 24dB/oct and 21 is HP Link. 24dB/oct.
const LabelList<25> XoverTypeLabels = {
    L"Flat (Not Active)", L"LP Butt.  6dB/oct", L"LP Butt. 12dB/oct", L"LP Bess. 12dB/oct", L"LP Link. 12dB/oct",
    L"LP Butt. 18dB/oct", L"LP Bess. 18dB/oct", L"LP Butt. 24dB/oct", L"LP Bess. 24dB/oct", L"LP Link. 24dB/oct",
    L"LP Butt. 48dB/oct", L"LP Bess. 48dB/oct", L"LP Link. 48dB/oct", L"HP Butt.  6dB/oct", L"HP Butt. 12dB/oct",
    L"HP Bess. 12dB/oct", L"HP Link. 12dB/oct", L"HP Butt. 18dB/oct", L"HP Bess. 18dB/oct", L"HP Butt. 24dB/oct",
    L"HP Bess. 24dB/oct", L"HP Link. 24dB/oct", L"HP Butt. 48dB/oct", L"HP Bess. 48dB/oct", L"HP Link. 48dB/oct",
};

// Keeps the code order of XoverTypeLabels but drops the side, so codes 9 and 21 read alike and a
// text cannot be turned back into its code.
const LabelList<25> XoverShortTypeLabels = {
    L"Flat (Not Active)", L"Butt.  6dB/oct", L"Butt. 12dB/oct", L"Bess. 12dB/oct", L"Link. 12dB/oct",
    L"Butt. 18dB/oct",    L"Bess. 18dB/oct", L"Butt. 24dB/oct", L"Bess. 24dB/oct", L"Link. 24dB/oct",
    L"Butt. 48dB/oct",    L"Bess. 48dB/oct", L"Link. 48dB/oct", L"Butt.  6dB/oct", L"Butt. 12dB/oct",
    L"Bess. 12dB/oct",    L"Link. 12dB/oct", L"Butt. 18dB/oct", L"Bess. 18dB/oct", L"Butt. 24dB/oct",
    L"Bess. 24dB/oct",    L"Link. 24dB/oct", L"Butt. 48dB/oct", L"Bess. 48dB/oct", L"Link. 48dB/oct",
};

const LabelList<2> XoverSideLabels = {L"LP", L"HP"};

const LabelList<3> DynEqShapeLabels = {L"Parametric", L"Low  Shelf", L"High Shelf"};

const LabelList<7> DynEqTimeLabels = {L"Fast 1",   L"Fast 2", L"Medium 1", L"Medium 2",
                                      L"Medium 3", L"Slow 1", L"Slow 2"};

const LabelList<16> RatioLabels = {L"1.0:1", L"1.1:1", L"1.3:1", L"1.5:1", L"1.7:1",  L"2.0:1",  L"2.5:1", L"3.0:1",
                                   L"3.5:1", L"4.0:1", L"5.0:1", L"6.0:1", L"8.0:1", L"10.0:1", L"20.0:1", L"limiter"};

const LabelList<3> KneeLabels = {L"Hard", L"Soft1", L"Soft2"};

// Ten entries span a decade: code 7 is 100, code 17 is 1k0 and code 27 is 10k0.
const LabelList<31> ThirdOctaveLabels = {
    L"20",  L"25",  L"31.5", L"40",  L"50",   L"63",  L"80",  L"100",  L"125",  L"160", L"200",
    L"250", L"315", L"400",  L"500", L"630",  L"800", L"1k0", L"1k25", L"1k6",  L"2k0", L"2k5",
    L"3k15", L"4k0", L"5k0", L"6k3", L"8k0", L"10k0", L"12k5", L"16k0", L"20k0",
};

const LabelList<3> GeqCurveLabels = {L"EZCurve", L"Type 1", L"Type 2"};

const LabelList<6> DelayUnitLabels = {L"microsec.", L"millisec.", L"millimeters", L"meters", L"inches", L"feet"};

const LabelList<2> TemperatureUnitLabels = {L"\u00B0C", L"\u00B0F"};

// Reading 4 takes entries 8 and 9, "36" and "97". The end readings 0 and 15 carry their limit sign
// in the Celsius column only.
const LabelList<32> TemperatureLabels = {
    L"<20", L"68",  L"24", L"75",  L"28", L"82",  L"32",  L"90",  L"36",  L"97",  L"40",  L"104", L"45",   L"113", L"50",  L"122",
    L"55",  L"131", L"60", L"140", L"70", L"158", L"80",  L"176", L"90",  L"194", L"100", L"212", L"110", L"230", L">120", L"248",
};

// Runs parallel to SupplyVoltLabels with one entry per reading; reading 10 is "100" here and "225"
// there.
const LabelList<16> SupplyPercentLabels = {L"<43", L"50", L"54",  L"60",  L"65",  L"70",  L"76",  L"82",
                                           L"87",  L"93", L"100", L"103", L"110", L"115", L"120", L">125"};

const LabelList<16> SupplyVoltLabels = {L"\u226465", L"75",  L"87",  L"100", L"115", L"132", L"150", L"167",
                                        L"185",      L"205", L"225", L"240", L"260", L"280", L"295", L"\u2265310"};

const LabelList<8> InputLetterLabels = {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H"};

const LabelList<8> ChannelNumberLabels = {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"};

// The gain falls as the code rises, and the last step is 8 dB instead of 6, so the value cannot be
// computed from the code by a fixed step.
const LabelList<6> InputGainLabels = {L"Gain +12dB", L"Gain + 6dB", L"Gain   0dB",
                                      L"Gain - 6dB", L"Gain -12dB", L"Gain -20dB"};

const LabelList<8> DayLabels = {L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat", L"Sun", L"All"};

// Output n has code 3 + n, so "Out 1" is 4 and "Out 6" is 9.
const LabelList<11> SceneTargetLabels = {L"In All", L"In A",  L"In B",  L"Out All", L"Out 1", L"Out 2",
                                         L"Out 3",  L"Out 4", L"Out 5", L"Out 6",   L"Preset"};

const LabelList<4> SceneParamLabels = {L"Mute", L"Level", L"Thresh", L"Number"};

const LabelList<3> InputSourceKindLabels = {L"Analog input", L"Digital input", L"An+Dig input"};

const LabelList<3> OutputSourceLabels = {L"Input A", L"Input B", L"Input A+B"};

const LabelList<6> RtaMicGainLabels = {L"+12 dB", L"+6 dB", L"+0 dB", L"-6 dB", L"-12 dB", L"-20 dB"};

wxString LabelText(std::span<const wchar_t* const> list, int code)
{
    // The negative test comes first because the cast would turn a negative code into a huge index.
    if (code < 0 || static_cast<std::size_t>(code) >= list.size() || !list[code])
        return wxString();
    return wxString(list[code]);
}

wxArrayString LabelRange(std::span<const wchar_t* const> list, int first, int limit)
{
    wxArrayString items;
    const int size = static_cast<int>(list.size());
    // Clipping both ends makes an empty or reversed range give no items. XoverTypeLabels from 13
    // to 25 yields the twelve high-pass texts, item 0 being code 13; a negative first starts at
    // code 0 instead.
    for (int code = std::max(first, 0); code < std::min(limit, size); ++code)
        items.Add(wxString(list[code]));
    return items;
}

} // namespace sonvia

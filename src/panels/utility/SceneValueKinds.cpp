/*
 * Turns the raw integer of a scheduled event into text, range and default, and typed text back
 * into the integer. RowOf maps a (parameter, channel) pair to one row of kKinds, and the event
 * functions read their limits, default or function pointers from that row. Parsing does not clamp,
 * so a caller passes the result through ClampEventValue before relying on its range. Time parsing
 * and the list texts stand apart from the table and keep no state.
 */
#include "panels/utility/SceneValueKinds.h"

#include <cmath>

namespace sonvia {

namespace {

// A finite number within the range an int holds comfortably.
bool ReadNumber(const wxString& text, double& number)
{
    // ToCDouble reads a decimal point in any locale and fails on trailing characters. The 1e6
    // bound keeps the scaled results of the parsers, at most about five million, inside an int.
    return !text.empty() && text.ToCDouble(&number) && std::isfinite(number) && std::fabs(number) < 1e6;
}

wxString FormatMute(int value)
{
    return value == 1 ? "On" : "Off";
}

bool ParseMute(const wxString& text, int& value)
{
    if (text != "on" && text != "off")
        return false;
    value = text == "on" ? 1 : 0;
    return true;
}

wxString FormatLevel(int value)
{
    // Steps of 0.2 dB from -30 dB: 0 shows -30.0, 150 shows +0.0, 180 shows +6.0 and 225 shows
    // +15.0.
    return wxString::Format("%+2.1f dB", value * 0.2 - 30.0);
}

bool ParseLevel(const wxString& text, int& value)
{
    double t = 0;
    if (!ReadNumber(text, t))
        return false;
    // Adding 0.5 before floor rounds to the nearest step, so "6" gives 36 / 0.2 = 180 despite
    // floating-point error.
    value = static_cast<int>(std::floor((t + 30.0) / 0.2 + 0.5));
    return true;
}

wxString FormatThresh(int value)
{
    // Same step as the level but offset by 23: the range 45 to 220 shows -14.0 to +21.0 dB.
    return wxString::Format("%+3.1f dB", value * 0.2 - 23.0);
}

bool ParseThresh(const wxString& text, int& value)
{
    double t = 0;
    if (!ReadNumber(text, t))
        return false;
    value = static_cast<int>(std::floor((t + 23.0) / 0.2 + 0.5));
    return true;
}

wxString FormatNumber(int value)
{
    return wxString::Format("%2d", value + 1);
}

bool ParseNumber(const wxString& text, int& value)
{
    double t = 0;
    if (!ReadNumber(text, t))
        return false;
    // Shown numbers count from 1 and raw ones from 0; a fraction is dropped first, so "5.7" gives
    // 4.
    value = static_cast<int>(std::floor(t)) - 1;
    return true;
}

wxString FormatNothing(int)
{
    return wxString();
}

enum KindRow { kMute, kInLevel, kOutLevel, kThresh, kPresetNumber, kPresetOther, kNumberElsewhere, kNone };

// Indexed by KindRow, so the rows must stay in the order of that enum. Fields are min, max,
// default, format and parse.
const EventValueKind kKinds[] = {
    {0, 1, 0, FormatMute, ParseMute},          // Mute, any channel
    {0, 180, 0, FormatLevel, ParseLevel},      // Level of an input
    {0, 225, 0, FormatLevel, ParseLevel},      // Level of an output
    {45, 220, 45, FormatThresh, ParseThresh},  // Thresh of an input or output
    {0, 79, 0, FormatNumber, ParseNumber},     // Number of the preset
    {0, 79, 0, FormatNumber, nullptr},         // Level or Thresh of the preset
    {0, 0, 0, FormatNumber, nullptr},          // Number of another channel
    {0, 0, 0, FormatNothing, nullptr},         // anything else
};

// Channels 0 to 2 are inputs, 3 to 9 outputs and 10 the preset. Mute ignores the channel; an
// unknown parameter, or a level or threshold on any other channel, falls to kNone.
KindRow RowOf(int parameter, int channel)
{
    const bool input = channel >= 0 && channel <= 2;
    const bool output = channel >= 3 && channel <= 9;
    switch (parameter) {
    case kEventMute: return kMute;
    case kEventLevel:
        if (input)
            return kInLevel;
        if (output)
            return kOutLevel;
        return channel == kChannelPreset ? kPresetOther : kNone;
    case kEventThresh:
        if (input || output)
            return kThresh;
        return channel == kChannelPreset ? kPresetOther : kNone;
    case kEventNumber: return channel == kChannelPreset ? kPresetNumber : kNumberElsewhere;
    default: return kNone;
    }
}

} // namespace

const EventValueKind& EventKind(int parameter, int channel)
{
    return kKinds[RowOf(parameter, channel)];
}

wxString FormatEventValue(int value, int parameter, int channel)
{
    return EventKind(parameter, channel).format(value);
}

bool ParseEventValue(const wxString& text, int parameter, int channel, int& value)
{
    const EventValueKind& kind = EventKind(parameter, channel);
    wxString clean = text.Lower();
    const int db = clean.Find("db");
    // Only the first "db" goes, so "-6.0 dB" becomes "-6.0" and reads as raw 120, while a second
    // "db" makes the number unreadable.
    if (db != wxNOT_FOUND)
        clean.erase(static_cast<size_t>(db), 2);
    clean.Replace(" ", "");
    return !clean.empty() && kind.parse && kind.parse(clean, value);
}

int ClampEventValue(int value, int parameter, int channel)
{
    const EventValueKind& kind = EventKind(parameter, channel);
    return value > kind.max ? kind.max : (value < kind.min ? kind.min : value);
}

int DefaultEventValue(int parameter, int channel)
{
    return EventKind(parameter, channel).def;
}

bool ParseTime(const wxString& text, int& value)
{
    wxString clean = text;
    clean.Replace(" ", "");
    double t = 0;
    if (!ReadNumber(clean, t))
        return false;
    // No hour or minute limit is applied here: "7.9" gives 7 and "-0.5" gives -1.
    value = static_cast<int>(std::floor(t));
    return true;
}

wxString FormatTime(int value)
{
    return wxString::Format("%2d", value);
}

wxArrayString EventDayTexts()
{
    wxArrayString texts;
    for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "All"})
        texts.Add(day);
    return texts;
}

wxArrayString EventChannelTexts(int outputs)
{
    wxArrayString texts;
    for (const char* channel : {"In All", "In A", "In B", "Out All"})
        texts.Add(channel);
    // "Preset" lands at entry 4 + outputs, which equals kChannelPreset only with six outputs; with
    // four it is entry 8, so an entry is not in general a channel number.
    for (int k = 1; k <= outputs; ++k)
        texts.Add(wxString::Format("Out %d", k));
    texts.Add("Preset");
    return texts;
}

wxArrayString EventParameterTexts(bool preset)
{
    wxArrayString texts;
    for (const char* parameter : {"Mute", "Level", "Thresh"})
        texts.Add(parameter);
    // "Number" comes last, so leaving it out keeps the other entries equal to their EventParameter
    // values.
    if (preset)
        texts.Add("Number");
    return texts;
}

} // namespace sonvia

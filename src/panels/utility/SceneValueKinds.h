#pragma once

// What a scheduled event's value means: its kind is the pair (parameter, channel), which
// gives the value's range, the value an event takes when its channel or parameter
// changes, the text it shows and how a typed text reads back. Pure; no window.
#include <wx/arrstr.h>
#include <wx/string.h>

namespace sonvia {

enum EventParameter { kEventMute = 0, kEventLevel = 1, kEventThresh = 2, kEventNumber = 3 };
inline constexpr int kEventParameters = 4;
inline constexpr int kEventDays = 8;
inline constexpr int kChannelPreset = 10;

struct EventValueKind {
    int min;
    int max;
    int def;
    // The shown text of a raw value.
    wxString (*format)(int value);
    // The raw value of a cleaned text (lower case, first "db" and blanks removed), not
    // clamped; null: every text is refused.
    bool (*parse)(const wxString& text, int& value);
};

const EventValueKind& EventKind(int parameter, int channel);

wxString FormatEventValue(int value, int parameter, int channel);
// Lower case, the first "db" and every blank removed, then read by the kind; an empty
// text, or one the kind does not read, is refused.
bool ParseEventValue(const wxString& text, int parameter, int channel, int& value);
int ClampEventValue(int value, int parameter, int channel);
int DefaultEventValue(int parameter, int channel);

// An hour or minute text: blanks removed, a decimal number t gives floor(t).
bool ParseTime(const wxString& text, int& value);
wxString FormatTime(int value);

// The list texts: eight days; the channels of a device with `outputs` outputs (inputs,
// outputs, then "Preset"); the parameters, with "Number" only for the preset channel.
wxArrayString EventDayTexts();
wxArrayString EventChannelTexts(int outputs);
wxArrayString EventParameterTexts(bool preset);

} // namespace sonvia

#pragma once

#include <array>

#include <wx/colour.h>
#include <wx/font.h>

#include "panels/common/PanelRows.h"

class wxWindow;

namespace sonvia {

// Window ids of a down button, a value box and an up button.
struct RowIds {
    int down;
    int box;
    int up;
};

// The ids of a strip's limiter rows and gain-reduction meter; -1 where the family has
// no such control.
struct LimiterIds {
    int reduction;
    RowIds threshold;
    RowIds attack;
    RowIds release;
    RowIds ratio;
};

// The ids of the input level strip; -1 where the window system chooses.
struct InputStripIds {
    int fader;
    int mute;
    int polarity;
    RowIds level;
    LimiterIds limiter;
};

struct OutputStripIds {
    int mute;
    int polarity;
    RowIds trim;
    RowIds gain;
    LimiterIds limiter;
};

struct DelayIds {
    int unit;
    int value;
    int up;
    int down;
};

// 13 label places of a fader scale; null leaves a place empty.
using FaderLabels = std::array<const char*, 13>;

// What the panels of one device family (loudspeaker, amplifier, processor) differ in
// besides their blocks: ids, look, buttons, border, sections and the delay's rules.
struct PanelFamily {
    const char* name;
    // Value boxes in bold 8 point (0, 0, 140) on (211, 240, 254) and strip captions in
    // 8 point; else default fonts.
    bool boxedLook;
    // Mute and polarity of the level strips and compact level controls as check buttons
    // (pressed = on); else colour toggles.
    bool checkButtons;
    long border;
    // The strips take their window id from their constructor.
    bool ownWindowId;
    // The input strip has a limiter section (threshold, attack, release, ratio, meter).
    bool inputLimiter;
    // The delay runs at 96 kHz on loudspeaker types (else 48 kHz) or always at 48 kHz.
    bool delayRateByType;
    // Delay range taken when the descriptor's maximum is 0 (0: none); a unit maximum of
    // 0 becomes 6 on the same families.
    int delayMaxWhenZero;
    InputStripIds input;
    OutputStripIds output;
    DelayIds delay;
    FaderLabels inputFaderLabels;
    int trimLow;
    int trimHigh;
    FaderLabels trimFaderLabels;
};

// The families' rows: PanelRows<family>::look.

// The boxed look's colours and font.
inline const wxColour kBoxedText{0, 0, 140};
inline const wxColour kBoxedBack{211, 240, 254};
wxFont BoxedFont();
// Gives a value box or list the family's look; nothing for the default look.
void ApplyFamilyLook(const PanelFamily& family, wxWindow& control);

// The delay's sample rate for a device type.
double DelaySampleRate(const PanelFamily& family, int type);

} // namespace sonvia

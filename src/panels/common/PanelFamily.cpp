/*
 * Holds the constant row of look, ids, scales and delay rules for each device family, with the
 * small functions that apply such a row. The rows are filled by position in the member order of
 * PanelFamily, so a member added or moved there must be added or moved in all three rows here.
 */
#include "panels/common/PanelFamily.h"

#include <wx/window.h>

#include "devices/DeviceTypes.h"
#include "widgets/KitFont.h"

namespace sonvia {

namespace {

// The place in the array carries the value, 3 units per place from -30: -15 sits at place 5, - 6
// at 8, 0 at 10 and + 6 at 12.
constexpr FaderLabels kLevelLabels = {"-30", nullptr, nullptr, nullptr, nullptr, "-15", nullptr,
                                      nullptr, "- 6", nullptr, "  0", nullptr, "+ 6"};
constexpr FaderLabels kLmLevelLabels = {"-30", nullptr, nullptr, nullptr, nullptr, "-15", nullptr,
                                        nullptr, nullptr, nullptr, "0",  nullptr, "+ 6"};
// Half a unit per place, with 0 at place 6. The scale below has one unit per place and the same
// middle.
constexpr FaderLabels kTrim3Labels = {"-3", nullptr, "-2", nullptr, "-1", nullptr, " 0",
                                      nullptr, "+1", nullptr, "+2", nullptr, "+3"};
constexpr FaderLabels kTrim6Labels = {"-6", nullptr, nullptr, "-3", nullptr, nullptr, " 0",
                                      nullptr, nullptr, "+3", nullptr, nullptr, "+6"};

} // namespace

// The trim range of 15 to 45 is the middle half of the 0 to 60 in the other rows, as its scale of
// -3 to +3 is of theirs; 30 is the centre in both. The delay ids run unit, value, up, down,
// whereas a RowIds triple has down first.
const PanelFamily PanelRows<family::Brisa>::look = {
    "Brisa",
    false,
    false,
    wxBORDER_NONE,
    false,
    true,
    true,
    0,
    {20029, 20030, 20032, {20033, 20041, 20048},
     {20021, {20049, 20050, 20051}, {20052, 20056, 20057}, {20058, 20059, 20060}, {20072, 20074, 20081}}},
    {20084, 20085, {20101, 20102, 20103}, {20116, 20117, 20118},
     {20083, {20104, 20105, 20106}, {20107, 20108, 20109}, {20110, 20111, 20112}, {20113, 20114, 20115}}},
    {20005, 20007, 20034, 20006},
    kLevelLabels,
    15,
    45,
    kTrim3Labels,
};

// The one row that sets ownWindowId.
const PanelFamily PanelRows<family::Ruvo>::look = {
    "Ruvo",
    true,
    true,
    wxBORDER_SIMPLE,
    true,
    true,
    false,
    28800,
    {21117, 21118, 21119, {21120, 21121, 21122},
     {21116, {21123, 21124, 21125}, {21126, 21127, 21128}, {21129, 21130, 21131}, {21132, 21133, 21134}}},
    {21146, 21147, {21148, 21149, 21150}, {21163, 21164, 21165},
     {21145, {21151, 21152, 21153}, {21154, 21155, 21156}, {21157, 21158, 21159}, {21160, 21161, 21162}}},
    {21052, 21054, 21055, 21053},
    kLevelLabels,
    0,
    60,
    kTrim6Labels,
};

// The input strip has no limiter section, so its limiter ids are all -1 and inputLimiter is false.
// The input fader's id is -1 as well, though the strip still has fader labels.
const PanelFamily PanelRows<family::Lm>::look = {
    "Lm",
    true,
    true,
    wxBORDER_SIMPLE,
    false,
    false,
    false,
    28800,
    {-1, 22120, 22121, {22122, 22123, 22124}, {-1, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}}},
    {22150, 22151, {22152, 22153, 22154}, {22167, 22168, 22169},
     {22149, {22155, 22156, 22157}, {22158, 22159, 22160}, {22161, 22162, 22163}, {22164, 22165, 22166}}},
    {22025, 22059, 22060, 22058},
    kLmLevelLabels,
    0,
    60,
    kTrim6Labels,
};

wxFont BoxedFont()
{
    return KitFont(8, wxFONTWEIGHT_BOLD);
}

void ApplyFamilyLook(const PanelFamily& family, wxWindow& control)
{
    // Returns before touching the control, which keeps the font and colours it already has.
    if (!family.boxedLook)
        return;
    control.SetFont(BoxedFont());
    control.SetForegroundColour(kBoxedText);
    control.SetBackgroundColour(kBoxedBack);
}

double DelaySampleRate(const PanelFamily& family, int type)
{
    // Both conditions must hold for 96 kHz. Of the rows above only Brisa sets the flag, so the
    // other two get 48000 for any type.
    return family.delayRateByType && IsLoudspeakerType(type) ? 96000.0 : 48000.0;
}

} // namespace sonvia

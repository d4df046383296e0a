/*
 * Builds an input channel's strip and carries its level between the level block, the fader and the
 * text field. Construct binds the blocks and creates the controls; afterwards UpdateFromDevice
 * shows what the blocks hold. In the other direction a step, a typed entry or a fader move is
 * clamped, sent by SetLevel and shown again by ShowLevel, so field and fader stand at the same
 * index. Mute, polarity and the limiter are handled by the base class and the limiter section.
 */
#include "panels/level/InputStrip.h"

#include <wx/gbsizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "devices/CDeviceData.h"
#include "model/CComp.h"
#include "model/CLevel.h"
#include "panels/common/AccessRule.h"
#include "panels/common/ValueField.h"
#include "panels/level/LevelTexts.h"
#include "panels/level/LimiterSection.h"
#include "widgets/zwxFader.h"
#include "widgets/zwxSpinButton.h"
#include "widgets/zwxVumBar.h"

namespace sonvia {

InputStrip::InputStrip(const PanelFamily& family) : LevelStrip(family) {}

// Defined here, where ValueField is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to delete it.
InputStrip::~InputStrip() = default;

void InputStrip::Construct(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp, CDeviceNode* node, wxWindowID id)
{
    // A family without an input limiter drops the block here, even when the caller passes one.
    // This and the limits come before CreateStrip because building the controls already reads
    // m_vum, m_comp and m_level.
    BindBlocks(node, level, vum, m_family->inputLimiter ? comp : nullptr);
    if (m_level)
        m_levelLimits.TakeDescriptor(m_level->Level);
    CreateStrip(parent, id);
}

void InputStrip::CreateControls()
{
    const InputStripIds& ids = m_family->input;
    // The same meter is kept twice: m_meter has the input type for GetInputMeter, and the returned
    // pointer becomes m_levelMeter, which the base class refreshes and clears.
    const auto makeMeter = [this](long style) {
        return m_meter = new zwxInVumBar16(this, wxID_ANY, m_vum, wxDefaultPosition, wxSize(30, 150),
                                           wxBORDER_NONE | style, "meter");
    };
    // The "In Level" caption and the level row, made after the controls above them.
    const auto makeLevelRow = [&] {
        wxStaticText* caption = MakeCaption(this, "In Level", *m_family);
        m_levelField = std::make_unique<ValueField>(this, ValueField::Ids{ids.level.down, ids.level.box, ids.level.up},
                                                    LevelToText, LevelFromText,
                                                    ValueField::FocusLoss::ApplyWhenModified);
        ApplyFamilyLook(*m_family, *m_levelField->Box());
        m_levelField->onStep = [this](int direction) { StepLevel(direction); };
        m_levelField->onEntered = [this](bool parsed, int index) { EnterLevel(parsed, index); };
        return caption;
    };

    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALL;
    if (m_family->inputLimiter) {
        wxGridBagSizer* grid = MakeChannelGrid(ids.fader, kLevelFixedLow, kLevelFixedHigh, m_family->inputFaderLabels,
                                               [&] { return makeMeter(0x5210); }, ids.limiter, ids.mute, ids.polarity);
        // This call also creates m_levelField, so it must stay before the next line, which takes
        // the field's sizer. Rows 0 to 8 are already filled by MakeChannelGrid.
        grid->Add(makeLevelRow(), wxGBPosition(9, 0), wxGBSpan(1, 5), wxALIGN_CENTER_HORIZONTAL, 0);
        grid->Add(m_levelField->GetSizer(), wxGBPosition(10, 0), wxGBSpan(1, 5), wxALIGN_CENTER_HORIZONTAL, 0);
        m_analogGain = MakeCaption(this, "Analog Gain", *m_family);
        m_analogGainValue = MakeCaption(this, "0 dB", *m_family);
        grid->Add(m_analogGain, wxGBPosition(9, 6), wxGBSpan(1, 4), wxALIGN_CENTER_HORIZONTAL, 0);
        grid->Add(m_analogGainValue, wxGBPosition(10, 7), wxGBSpan(1, 3), wxALIGN_CENTER_HORIZONTAL, 0);
    } else {
        // Without a limiter section: fader and meter over four rows, the switches beside
        // the meter, the level row below.
        wxGridBagSizer* grid = MakeGrid();
        grid->Add(MakeCaption(this, "Level", *m_family), wxGBPosition(0, 0), wxGBSpan(1, 2), centred, 0);
        grid->Add(MakeCaption(this, "Meter", *m_family), wxGBPosition(0, 2), wxGBSpan(1, 1), centred, 0);
        m_fader = MakeFader(ids.fader, kLevelFixedLow, kLevelFixedHigh, m_family->inputFaderLabels);
        m_fader->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { OnFader(); });
        grid->Add(m_fader, wxGBPosition(1, 0), wxGBSpan(4, 2), centred, 0);
        m_levelMeter = makeMeter(0x5230);
        grid->Add(m_levelMeter, wxGBPosition(1, 2), wxGBSpan(4, 1), centred, 0);
        MakeSwitches(ids.mute, ids.polarity);
        grid->Add(m_mute.GetWindow(), wxGBPosition(2, 3), wxGBSpan(1, 2), centred, 0);
        grid->Add(m_polarity.GetWindow(), wxGBPosition(3, 3), wxGBSpan(1, 2), centred, 0);
        grid->Add(makeLevelRow(), wxGBPosition(5, 1), wxGBSpan(1, 2), wxALIGN_CENTER_HORIZONTAL, 0);
        grid->Add(m_levelField->GetSizer(), wxGBPosition(6, 0), wxGBSpan(1, 4), wxALIGN_CENTER_HORIZONTAL, 0);
    }

    // First values from the blocks. ShowLevel uses both m_levelField and m_fader, so this can only
    // follow the building of either layout.
    UpdateFromDevice(256, 256, 256, 256);
    ApplyAccessState(CurrentAccessOptions());
}

void InputStrip::UpdateFromDevice(int, int, int, int)
{
    if (m_level)
        ShowLevel(m_level->Level.value);
    ShowSwitches();
    if (m_limiter)
        m_limiter->UpdateFromDevice();
}

void InputStrip::ShowLevel(int index)
{
    ShowOnFader(*m_levelField, index);
}

void InputStrip::ApplyAccessState(const COptions& options, int)
{
    // The level group follows Level's flags like the output trim: shown not editable is a
    // read-only fader with the box and its buttons disabled.
    if (m_level) {
        // Without a level block this group is skipped and the fader and field keep the state they
        // were created in.
        const Access access = AccessRule(options, m_level->Level.GlobalInfo);
        ApplyAccess(access, {m_levelField->Box(), m_levelField->Down(), m_levelField->Up()});
        m_fader->Show(access != Access::Hidden);
        m_fader->SetReadOnly(access != Access::Enabled);
    }
    ApplySwitchAccess(options);
    if (m_limiter)
        m_limiter->ApplyAccessState(options);
    // The analog gain captions (families with a limiter) are never shown.
    for (wxWindow* caption : {static_cast<wxWindow*>(m_analogGain), static_cast<wxWindow*>(m_analogGainValue)})
        if (caption)
            caption->Hide();
    // Controls may have been shown or hidden above, so the sizer has to share out the space again.
    Layout();
}

// Sends the value as it is, without clamping it or changing the display; the callers in this class
// clamp before and call ShowLevel after.
void InputStrip::SetLevel(int value)
{
    if (m_level)
        SendValue(m_level->Level, value);
}

// With limits of 0 to 180, a step up from 180 asks for 181 and is clamped back to 180, which is
// still sent and posted. Typed entries and fader moves send without posting.
void InputStrip::StepLevel(int direction)
{
    const int index = m_levelLimits.ClampLevel(m_levelField->Current() + direction);
    SetLevel(index);
    ShowLevel(index);
    PostNotify("INLEVEL", "LEVEL");
}

void InputStrip::EnterLevel(bool parsed, int index)
{
    // Text that is not a number sends nothing; only the fader is put back to the field's current
    // index.
    if (!parsed) {
        m_fader->SetValue(static_cast<float>(m_levelField->Current()));
        return;
    }
    index = m_levelLimits.ClampLevel(index);
    SetLevel(index);
    ShowLevel(index);
}

void InputStrip::OnFader()
{
    // The cast drops the fraction, so a fader at 92.7 gives index 92, and ShowLevel then sets the
    // fader to exactly 92.
    const int index = m_levelLimits.ClampLevel(static_cast<int>(m_fader->GetValue()));
    SetLevel(index);
    ShowLevel(index);
}

// Runs at the end of ToggleMute, after the new value is sent. The polarity hook is not overridden,
// so a polarity change posts nothing from here.
void InputStrip::OnMuteToggled()
{
    PostNotify("INLEVEL", "MUTE");
}

} // namespace sonvia

/*
 * Adds the output side to a level strip: the output meter, the trim with its box and fader, and
 * the output level box. In the level block the trim is `Level` and the output level is `Gain`, and
 * the method names follow the block. Steps, typed entries and fader moves take the same path:
 * clamp the index, send it, show it, post "OUTLEVEL". The trim is shown in two places, so its
 * paths must keep box and fader in step. No copy of either value is held here; the next step
 * counts from what the field holds.
 */
#include "panels/level/OutputStrip.h"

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

// The trim range belongs to the family and serves as both pairs of limits until Construct takes
// the descriptor's. The output level range is the same for all families and is set in the header.
OutputStrip::OutputStrip(const PanelFamily& family)
    : LevelStrip(family), m_trimLimits{family.trimLow, family.trimHigh, family.trimLow, family.trimHigh}
{
}

// Defined here because the header only declares ValueField, and destroying the unique_ptr members
// needs the complete type.
OutputStrip::~OutputStrip() = default;

// The blocks are bound first, since the limits come from m_level and the meter is made with m_vum.
// Without a level block the limits keep their start values.
void OutputStrip::Construct(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp, CDeviceNode* node,
                            wxWindowID id)
{
    BindBlocks(node, level, vum, comp);
    if (m_level) {
        m_trimLimits.TakeDescriptor(m_level->Level);
        m_gainLimits.TakeDescriptor(m_level->Gain);
    }
    CreateStrip(parent, id);
}

void OutputStrip::CreateControls()
{
    const OutputStripIds& ids = m_family->output;
    wxGridBagSizer* grid = MakeChannelGrid(
        wxID_ANY, m_family->trimLow, m_family->trimHigh, m_family->trimFaderLabels,
        [this] {
            // The meter is stored in m_meter and returned in one go, so the grid can place it and
            // GetOutputMeter can find it later.
            return m_meter = new zwxOutVumBar16(this, wxID_ANY, m_vum, wxDefaultPosition, wxSize(30, 150),
                                                wxBORDER_NONE | 0x5210, "meter");
        },
        ids.limiter, ids.mute, ids.polarity);

    using Focus = ValueField::FocusLoss;
    grid->Add(MakeCaption(this, " Out Trim", *m_family), wxGBPosition(9, 1), wxGBSpan(1, 3), wxALIGN_CENTER_HORIZONTAL, 0);
    m_trimField = std::make_unique<ValueField>(this, ValueField::Ids{ids.trim.down, ids.trim.box, ids.trim.up},
                                               TrimToText, TrimFromText, Focus::ApplyWhenModified);
    // The trim field covers columns 0 to 4 and the output level field columns 6 to 9 of the same
    // two rows, which leaves column 5 as the gap.
    grid->Add(m_trimField->GetSizer(), wxGBPosition(10, 0), wxGBSpan(2, 5), wxALIGN_CENTER_HORIZONTAL, 0);
    m_gainCaption = MakeCaption(this, "Out Level", *m_family);
    grid->Add(m_gainCaption, wxGBPosition(9, 6), wxGBSpan(1, 4), wxALIGN_CENTER_HORIZONTAL, 0);
    m_gainField = std::make_unique<ValueField>(this, ValueField::Ids{ids.gain.down, ids.gain.box, ids.gain.up},
                                               LevelToText, LevelFromText, Focus::ApplyWhenModified);
    grid->Add(m_gainField->GetSizer(), wxGBPosition(10, 6), wxGBSpan(2, 4), wxALIGN_CENTER_HORIZONTAL, 0);
    for (ValueField* field : {m_trimField.get(), m_gainField.get()})
        ApplyFamilyLook(*m_family, *field->Box());
    m_trimField->onStep = [this](int direction) { StepTrim(direction); };
    m_trimField->onEntered = [this](bool parsed, int index) { EnterTrim(parsed, index); };
    m_gainField->onStep = [this](int direction) { StepGain(direction); };
    m_gainField->onEntered = [this](bool parsed, int index) { EnterGain(parsed, index); };

    UpdateFromDevice(256, 256, 256, 256);
    ApplyAccessState(CurrentAccessOptions());
}

// Also fills the controls at the end of CreateControls. Switches and limiter are refreshed even
// without a level block; the limiter section is optional.
void OutputStrip::UpdateFromDevice(int, int, int, int)
{
    if (m_level) {
        ShowTrim(m_level->Level.value);
        m_gainField->Show(m_level->Gain.value);
    }
    ShowSwitches();
    if (m_limiter)
        m_limiter->UpdateFromDevice();
}

void OutputStrip::ShowTrim(int index)
{
    ShowOnFader(*m_trimField, index);
}

void OutputStrip::ApplyAccessState(const COptions& options, int)
{
    if (m_level) {
        const Access trim = AccessRule(options, m_level->Level.GlobalInfo);
        ApplyAccess(trim, {m_trimField->Box()});
        // The trim has three outcomes: hidden takes the fader away, enabled leaves it movable with
        // both arrows, and any other state keeps it visible but read-only, without arrows.
        m_fader->Show(trim != Access::Hidden);
        m_fader->SetReadOnly(trim != Access::Enabled);
        m_trimField->Down()->Show(trim == Access::Enabled);
        m_trimField->Up()->Show(trim == Access::Enabled);
        ApplyAccess(AccessRule(options, m_level->Gain.GlobalInfo),
                    {m_gainField->Box(), m_gainCaption, m_gainField->Down(), m_gainField->Up()});
    }
    ApplySwitchAccess(options);
    if (m_limiter)
        m_limiter->ApplyAccessState(options);
    Layout();
}

void OutputStrip::SetGain(int value)
{
    if (m_level)
        SendValue(m_level->Gain, value);
}

// Writes the trim, not the output level, and leaves clamping and display to the caller.
void OutputStrip::SetLevel(int value)
{
    if (m_level)
        SendValue(m_level->Level, value);
}

// At a limit the clamped index equals the old one, and it is still passed on and posted.
void OutputStrip::StepTrim(int direction)
{
    const int index = m_trimLimits.ClampLevel(m_trimField->Current() + direction);
    SetLevel(index);
    ShowTrim(index);
    PostNotify("OUTLEVEL", "LEVEL");
}

void OutputStrip::StepGain(int direction)
{
    const int index = m_gainLimits.ClampLevel(m_gainField->Current() + direction);
    SetGain(index);
    m_gainField->Show(index);
    PostNotify("OUTLEVEL", "GAIN");
}

void OutputStrip::EnterTrim(bool parsed, int index)
{
    if (parsed) {
        index = m_trimLimits.ClampLevel(index);
        SetLevel(index);
        m_trimField->Show(index);
    }
    // Done even when the text was not parsed: the fader then goes back to the value the field
    // holds. After a good entry it follows the new one.
    m_fader->SetValue(static_cast<float>(m_trimField->Current()));
    PostNotify("OUTLEVEL", "LEVEL");
}

void OutputStrip::EnterGain(bool parsed, int index)
{
    if (parsed) {
        index = m_gainLimits.ClampLevel(index);
        SetGain(index);
        m_gainField->Show(index);
    }
    PostNotify("OUTLEVEL", "GAIN");
}

// The fader delivers a float and the cast drops the fraction, so 12.7 becomes index 12. ShowTrim
// then gets the whole, clamped index, so the display matches what was sent.
void OutputStrip::OnFader()
{
    const int index = m_trimLimits.ClampLevel(static_cast<int>(m_fader->GetValue()));
    SetLevel(index);
    ShowTrim(index);
    PostNotify("OUTLEVEL", "LEVEL");
}

// Only the notice is posted here; no value is written.
void OutputStrip::OnMuteToggled()
{
    PostNotify("OUTLEVEL", "MUTE");
}

void OutputStrip::OnPolarityToggled()
{
    PostNotify("OUTLEVEL", "PHASE");
}

} // namespace sonvia

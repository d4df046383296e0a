#include "panels/level/InputStrip.h"

#include <wx/gbsizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "devices/CDeviceData.h"
#include "model/CComp.h"
#include "model/CLevel.h"
#include "panels/common/AccessRule.h"
#include "panels/common/ColourButton.h"
#include "panels/common/ValueField.h"
#include "panels/level/LevelTexts.h"
#include "panels/level/LimiterSection.h"
#include "widgets/zwxFader.h"
#include "widgets/zwxSpinButton.h"
#include "widgets/zwxVumBar.h"

namespace sonvia {

InputStrip::InputStrip(const PanelFamily& family) : LevelStrip(family) {}

InputStrip::~InputStrip() = default;

void InputStrip::Construct(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp, CDeviceNode* node, wxWindowID id)
{
    BindBlocks(node, level, vum, m_family->inputLimiter ? comp : nullptr);
    if (m_level)
        m_levelLimits.TakeDescriptor(m_level->Level);
    CreateStrip(parent, id);
}

void InputStrip::CreateControls()
{
    const InputStripIds& ids = m_family->input;
    wxGridBagSizer* grid = MakeChannelGrid(
        ids.fader, kLevelFixedLow, kLevelFixedHigh, m_family->inputFaderLabels,
        [this] {
            return m_meter = new zwxInVumBar16(this, wxID_ANY, m_vum, wxDefaultPosition, wxSize(30, 150),
                                               wxBORDER_NONE | 0x5210, "meter");
        },
        ids.limiter, ids.mute, ids.polarity);

    grid->Add(MakeCaption(this, "In Level"), wxGBPosition(9, 0), wxGBSpan(1, 5), wxALIGN_CENTER_HORIZONTAL, 0);
    m_levelField = std::make_unique<ValueField>(this, ValueField::Ids{ids.level.down, ids.level.box, ids.level.up},
                                                LevelToText, LevelFromText, ValueField::FocusLoss::ApplyWhenModified);
    ApplyFamilyLook(*m_family, *m_levelField->Box());
    m_levelField->onStep = [this](int direction) { StepLevel(direction); };
    m_levelField->onEntered = [this](bool parsed, int index) { EnterLevel(parsed, index); };
    grid->Add(m_levelField->GetSizer(), wxGBPosition(10, 0), wxGBSpan(1, 5), wxALIGN_CENTER_HORIZONTAL, 0);

    m_analogGain = MakeCaption(this, "Analog Gain");
    m_analogGainValue = MakeCaption(this, "0 dB");
    grid->Add(m_analogGain, wxGBPosition(9, 6), wxGBSpan(1, 4), wxALIGN_CENTER_HORIZONTAL, 0);
    grid->Add(m_analogGainValue, wxGBPosition(10, 7), wxGBSpan(1, 3), wxALIGN_CENTER_HORIZONTAL, 0);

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
        const Access access = AccessRule(options, m_level->Level.GlobalInfo);
        ApplyAccess(access, {m_levelField->Box(), m_levelField->Down(), m_levelField->Up()});
        m_fader->Show(access != Access::Hidden);
        m_fader->SetReadOnly(access != Access::Enabled);
    }
    ApplySwitchAccess(options);
    if (m_limiter)
        m_limiter->ApplyAccessState(options);
    m_analogGain->Hide();
    m_analogGainValue->Hide();
    Layout();
}

void InputStrip::SetLevel(int value)
{
    if (m_level)
        SendValue(m_level->Level, value);
}

void InputStrip::StepLevel(int direction)
{
    const int index = m_levelLimits.ClampLevel(m_levelField->Current() + direction);
    SetLevel(index);
    ShowLevel(index);
    PostNotify("INLEVEL", "LEVEL");
}

void InputStrip::EnterLevel(bool parsed, int index)
{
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
    const int index = m_levelLimits.ClampLevel(static_cast<int>(m_fader->GetValue()));
    SetLevel(index);
    ShowLevel(index);
}

void InputStrip::OnMuteToggled()
{
    PostNotify("INLEVEL", "MUTE");
}

} // namespace sonvia

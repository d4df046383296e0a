/*
 * Builds and runs the small gain, mute and polarity panel of an output; the family classes at the
 * end only pick a row of window ids and looks. CreateControl stores that row and the level block
 * before the panel is made, because CreateControls reads both. UpdateFromDevice copies the block's
 * values into m_gain, m_muteByte and m_polarityByte and shows them. A user action goes the other
 * way: it changes the copy, sends it to the device, redraws the control and posts a notice.
 * Without a level block the copies still change, but nothing is sent.
 */
#include "panels/level/OutputLevelCompact.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "appstate/COptions.h"
#include "devices/scales/ValueScales.h"
#include "model/CLevel.h"
#include "panels/common/AccessRule.h"
#include "panels/common/PanelFamily.h"
#include "widgets/KitFont.h"
#include "widgets/zwxSpinButton.h"

// wxPanel is named as the base class, so wxWidgets' run-time type information does not know
// OutputLevelCompact. An object made by its class name goes through the default constructor and
// has neither controls nor a traits row.
wxIMPLEMENT_DYNAMIC_CLASS(BrisaOutputLevelLittleCtrlpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RuvoOutputLevelLittleCtrlpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmOutputLevelLittleCtrlpanel, wxPanel);

namespace sonvia {

const CompactLevelTraits PanelRows<family::Brisa>::compactLevel{
    -1, 20154, 20155, 20156, 20157, 20158, true, &PanelRows<family::Brisa>::look};
const CompactLevelTraits PanelRows<family::Ruvo>::compactLevel{
    21039, 21139, 21140, 21141, 21142, 21143, false, &PanelRows<family::Ruvo>::look};
const CompactLevelTraits PanelRows<family::Lm>::compactLevel{
    22049, 22143, 22144, 22145, 22146, 22147, false, &PanelRows<family::Lm>::look};

OutputLevelCompact::~OutputLevelCompact() = default;

// The row is kept by address and must outlive the panel, as the static rows above do. `level` may
// be null; the gain limits then stay at their start values, 0 to 225.
bool OutputLevelCompact::CreateControl(wxWindow* parent, CLevel* level, CDeviceNode* node,
                                       const CompactLevelTraits& traits)
{
    m_traits = &traits;
    m_level = level;
    BindNode(node);
    if (level)
        m_limits.TakeDescriptor(level->Gain);
    return CreatePanel(parent, traits.panelId, wxTAB_TRAVERSAL | wxBORDER_NONE);
}

void OutputLevelCompact::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND | wxALL, 5);
    top->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 1);

    auto* gainColumn = new wxBoxSizer(wxVERTICAL);
    row->Add(gainColumn, 0, wxEXPAND | wxALL, 5);
    gainColumn->Add(new wxStaticText(this, wxID_STATIC, "Out Level", wxDefaultPosition, wxDefaultSize, 0,
                                     "staticText"),
                    0, wxALIGN_CENTER_HORIZONTAL | wxALL, 1);
    const PanelFamily& family = *m_traits->family;
    const long boxStyle = wxTE_RIGHT | (family.boxedLook ? 0 : wxWANTS_CHARS);
    m_gainField = std::make_unique<ValueField>(this, ValueField::Ids{m_traits->down, m_traits->box, m_traits->up},
                                               FormatLevel, ParseLevel, ValueField::FocusLoss::ApplyWhenModified,
                                               66, boxStyle);
    if (family.boxedLook)
        ApplyFamilyLook(family, *m_gainField->Box());
    else
        m_gainField->Box()->SetFont(KitFont(8));
    gainColumn->Add(m_gainField->GetSizer(), 0, wxALL, 1);
    m_gainField->onStep = [this](int direction) { Step(direction); };
    m_gainField->onEntered = [this](bool parsed, int index) { Entered(parsed, index); };

    row->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxEXPAND | wxALL, 1);
    buttons->Add(5, 5, 0, wxALL, 1);
    m_mute = LevelSwitch(this, family, m_traits->mute, "MUTE");
    m_polarity = LevelSwitch(this, family, m_traits->polarity, PolarityLabel(false));
    buttons->Add(m_mute.GetWindow(), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    buttons->Add(m_polarity.GetWindow(), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    // Both handlers are handed over because the family decides which kind of switch was made. Each
    // call flips the stored byte, so one click must reach just one of them: two calls would cancel
    // out.
    m_mute.Bind(this, &OutputLevelCompact::OnMuteToggle, &OutputLevelCompact::OnMuteButton);
    m_polarity.Bind(this, &OutputLevelCompact::OnPolarityToggle, &OutputLevelCompact::OnPolarityButton);

    // The first fill writes to the field and both switches, so it has to follow their creation.
    UpdateFromDevice(256, 256, 256, 0);
    ApplyAccessState(CurrentAccessOptions());
}

// Reads all three values whatever the codes say. The gain is taken without ClampGain, so the
// limits act on it only at the next step or entry. With no block m_gain keeps its start value 150,
// which is 0 dB: -30 + 150 * 0.2.
void OutputLevelCompact::UpdateFromDevice(int, int, int, int)
{
    if (!m_level)
        return;
    m_gain = m_level->Gain.value;
    m_gainField->Show(m_gain);
    // Only exactly 1 counts as on. A device value of 2 is kept and shown as off, and the next
    // toggle sends 1.
    m_muteByte = m_level->Mute.value == 1 ? 1 : 0;
    m_polarityByte = m_level->Pol.value == 1 ? 1 : 0;
    ShowMute();
    ShowPolarity();
}

void OutputLevelCompact::ShowMute()
{
    m_mute.ShowState(m_muteByte != 0);
}

// The label depends on the state, unlike the fixed "MUTE" text, so it is renewed together with the
// switch.
void OutputLevelCompact::ShowPolarity()
{
    m_polarity.ShowState(m_polarityByte != 0);
    m_polarity.SetLabel(PolarityLabel(m_polarityByte != 0));
}

// Gain, mute and polarity carry their own access information, so one can be locked while another
// stays usable. The layout is redone last because controls may have been shown or hidden.
void OutputLevelCompact::ApplyAccessState(const COptions& options, int)
{
    if (!m_level)
        return;
    ApplyAccess(AccessRule(options, m_level->Gain.GlobalInfo),
                {m_gainField->Box(), m_gainField->Down(), m_gainField->Up()});
    ApplyAccess(AccessRule(options, m_level->Mute.GlobalInfo), {m_mute.GetWindow()});
    ApplyAccess(AccessRule(options, m_level->Pol.GlobalInfo), {m_polarity.GetWindow()});
    Layout();
}

int OutputLevelCompact::ClampGain(int index) const
{
    return m_limits.ClampLevel(index);
}

// Neither clamps the index nor touches m_gain or the box; Step and Entered clamp before the call
// and show the value after it.
void OutputLevelCompact::SetGain(int index)
{
    if (m_level)
        SendValue(m_level->Gain, index);
}

void OutputLevelCompact::SetMute(int value)
{
    if (m_level)
        SendValue(m_level->Mute, value);
}

void OutputLevelCompact::SetPolarity(int value)
{
    if (m_level)
        SendValue(m_level->Pol, value);
}

void OutputLevelCompact::PostNotify(const wxString& param)
{
    DevicePanel::PostNotify("OUTLEVEL", param);
}

// Counts from m_gain, not from the text in the box. With an upper limit of 225, a step of +1 from
// 225 gives 226, is clamped back to 225, and is still passed on and posted.
void OutputLevelCompact::Step(int direction)
{
    if (m_traits->stepFocusesBox)
        m_gainField->Box()->SetFocus();
    m_gain = ClampGain(m_gain + direction);
    SetGain(m_gain);
    m_gainField->Show(m_gain);
    PostNotify("GAIN");
}

// Text that could not be parsed leaves m_gain and the device alone, yet the notice is posted all
// the same. With the start limits an index of 240 is cut to 225, +15 dB, and the box then shows
// the value really used.
void OutputLevelCompact::Entered(bool parsed, int index)
{
    if (parsed) {
        m_gain = ClampGain(index);
        SetGain(m_gain);
        m_gainField->Show(m_gain);
    }
    PostNotify("GAIN");
}

// The new state comes from the stored byte, not from the switch; the switch is then set from the
// byte, so the two agree afterwards.
void OutputLevelCompact::ToggleMute()
{
    m_muteByte = m_muteByte ? 0 : 1;
    SetMute(m_muteByte);
    ShowMute();
    PostNotify("MUTE");
}

void OutputLevelCompact::TogglePolarity()
{
    m_polarityByte = m_polarityByte ? 0 : 1;
    SetPolarity(m_polarityByte);
    ShowPolarity();
    PostNotify("PHASE");
}

void OutputLevelCompact::OnMuteToggle(wxCommandEvent& event)
{
    ToggleMute();
    event.Skip();
}

void OutputLevelCompact::OnPolarityToggle(wxCommandEvent& event)
{
    TogglePolarity();
    event.Skip();
}

void OutputLevelCompact::OnMuteButton(wxCommandEvent& event)
{
    ToggleMute();
    event.Skip();
}

void OutputLevelCompact::OnPolarityButton(wxCommandEvent& event)
{
    TogglePolarity();
    event.Skip();
}

} // namespace sonvia

// Creation runs in the constructor body, where the OutputLevelCompact part is complete and a
// virtual call reaches its CreateControls. A call from a base class constructor would not get
// there.
BrisaOutputLevelLittleCtrlpanel::BrisaOutputLevelLittleCtrlpanel(wxWindow* parent, CLevel* level, CDeviceNode* node)
{
    CreateControl(parent, level, node, sonvia::PanelRows<sonvia::family::Brisa>::compactLevel);
}

RuvoOutputLevelLittleCtrlpanel::RuvoOutputLevelLittleCtrlpanel(wxWindow* parent, CLevel* level, CDeviceNode* node)
{
    CreateControl(parent, level, node, sonvia::PanelRows<sonvia::family::Ruvo>::compactLevel);
}

LmOutputLevelLittleCtrlpanel::LmOutputLevelLittleCtrlpanel(wxWindow* parent, CLevel* level, CDeviceNode* node)
{
    CreateControl(parent, level, node, sonvia::PanelRows<sonvia::family::Lm>::compactLevel);
}

/*
 * Holds the behaviour common to the level strips: binding the blocks, laying out the grid, and
 * running the fader, switches and meters. A derived class calls BindBlocks, then CreateStrip, and
 * builds its controls with the Make methods. ShowSwitches copies mute and polarity from the level
 * block into m_muteOn and m_polarityOn; a click inverts that copy, sends it, updates the switch
 * and calls a hook the derived class may override. The level block and the limiter section may be
 * absent, and the methods that use them test for that.
 */
#include "panels/level/LevelStrip.h"

#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "devices/CDeviceData.h"
#include "model/CComp.h"
#include "model/CLevel.h"
#include "panels/common/AccessRule.h"
#include "panels/common/ValueField.h"
#include "panels/level/LimiterSection.h"
#include "widgets/KitFont.h"
#include "widgets/zwxFader.h"
#include "widgets/zwxVumBar.h"

namespace sonvia {

namespace {

constexpr long kFaderStyle = wxBORDER_NONE | 0x1F0;

} // namespace

// Only the address is kept, so the family entry has to outlive the strip.
LevelStrip::LevelStrip(const PanelFamily& family) : m_family(&family) {}

LevelStrip::~LevelStrip() = default;

// The blocks are stored as plain pointers and not owned, so they must stay alive as long as the
// strip uses them.
void LevelStrip::BindBlocks(CDeviceNode* node, CLevel* level, CVum* vum, CComp* comp)
{
    BindNode(node);
    m_level = level;
    m_vum = vum;
    m_comp = comp;
}

void LevelStrip::CreateStrip(wxWindow* parent, wxWindowID id)
{
    CreatePanel(parent, m_family->ownWindowId ? id : wxID_ANY, m_family->border);
}

zwxFader* LevelStrip::MakeFader(wxWindowID id, int low, int high, const FaderLabels& labels)
{
    auto* fader = new zwxFader(this, id, wxDefaultPosition, wxSize(30, 150), kFaderStyle, "fader", nullptr, nullptr,
                               nullptr);
    fader->SetBackgroundColour(GetBackgroundColour());
    fader->SetForegroundColour(GetForegroundColour());
    fader->SetFont(KitFont(7));
    fader->SetRange(static_cast<float>(low), static_cast<float>(high));
    // For a range of 0 to 180 each division covers 15 indexes, which at 0.2 dB per index is 3 dB.
    fader->divisionCount = 12;
    wxArrayString texts;
    // A null label becomes an empty text instead of being skipped, so the later labels keep their
    // places on the scale.
    for (const char* text : labels)
        texts.push_back(text ? wxGetTranslation(text) : wxString());
    fader->SetScaleLabels(texts);
    fader->FitLabels();
    return fader;
}

void LevelStrip::MakeSwitches(wxWindowID muteId, wxWindowID polarityId)
{
    // A LevelSwitch holds only pointers, so assigning the temporary copies them; the window itself
    // belongs to this strip as its parent.
    m_mute = LevelSwitch(this, *m_family, muteId, "MUTE");
    m_polarity = LevelSwitch(this, *m_family, polarityId, PolarityLabel(false));
    // Both handlers are passed, but Bind connects just the one that fits the kind of control the
    // family has.
    m_mute.Bind(this, &LevelStrip::OnMuteToggle, &LevelStrip::OnMuteButton);
    m_polarity.Bind(this, &LevelStrip::OnPolarityToggle, &LevelStrip::OnPolarityButton);
}

void LevelStrip::MakeLimiter(const LimiterIds& ids)
{
    if (m_comp)
        m_limiter = std::make_unique<LimiterSection>(*this, *m_comp, *m_family, ids);
}

wxGridBagSizer* LevelStrip::MakeGrid()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    m_grid = new wxGridBagSizer(0, 0);
    // Cells without an item still take 10 by 20 pixels, so gaps in the layout do not collapse.
    m_grid->SetEmptyCellSize(wxSize(10, 20));
    row->Add(m_grid, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    return m_grid;
}

wxGridBagSizer* LevelStrip::MakeChannelGrid(wxWindowID faderId, int low, int high, const FaderLabels& labels,
                                            const std::function<VumMeter*()>& makeMeter, const LimiterIds& limiter,
                                            wxWindowID muteId, wxWindowID polarityId)
{
    // Columns 0 and 1 hold the fader, 2 and 3 the meter, 4 to 9 the limiter section. The limiter's
    // fields end at row 7, which leaves row 8 from column 6 for the switches; callers add their
    // own rows from 9 on. wxGridBagSizer does not accept overlapping cells, so a moved item needs
    // a free place.
    wxGridBagSizer* grid = MakeGrid();
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALL;
    grid->Add(MakeCaption(this, "Level", *m_family), wxGBPosition(0, 0), wxGBSpan(1, 2), centred, 0);
    grid->Add(MakeCaption(this, "Meter ", *m_family), wxGBPosition(0, 2), wxGBSpan(1, 2), centred, 0);
    m_fader = MakeFader(faderId, low, high, labels);
    m_fader->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { OnFader(); });
    grid->Add(m_fader, wxGBPosition(1, 0), wxGBSpan(8, 2), centred, 0);
    // Called after the fader is made and before the limiter and switches, because wxWidgets takes
    // the tab order from the order of creation.
    m_levelMeter = makeMeter();
    grid->Add(m_levelMeter, wxGBPosition(1, 2), wxGBSpan(8, 2), centred, 0);

    MakeLimiter(limiter);
    if (m_limiter)
        m_limiter->Place(*grid);

    MakeSwitches(muteId, polarityId);
    grid->Add(m_mute.GetWindow(), wxGBPosition(8, 6), wxGBSpan(1, 2), centred, 0);
    grid->Add(m_polarity.GetWindow(), wxGBPosition(8, 8), wxGBSpan(1, 2), centred, 0);
    return grid;
}

void LevelStrip::ShowOnFader(ValueField& field, int index)
{
    field.Show(index);
    m_fader->SetValue(static_cast<float>(index));
}

void LevelStrip::ShowSwitches()
{
    // Only the value 1 counts as on; any other value, or no level block, shows the switch off.
    m_muteOn = m_level && m_level->Mute.value == 1 ? 1 : 0;
    m_polarityOn = m_level && m_level->Pol.value == 1 ? 1 : 0;
    m_mute.ShowState(m_muteOn != 0);
    m_polarity.ShowState(m_polarityOn != 0);
    m_polarity.SetLabel(PolarityLabel(m_polarityOn != 0));
}

void LevelStrip::ApplySwitchAccess(const COptions& options)
{
    if (!m_level)
        return;
    ApplyAccess(AccessRule(options, m_level->Mute.GlobalInfo), {m_mute.GetWindow()});
    ApplyAccess(AccessRule(options, m_level->Pol.GlobalInfo), {m_polarity.GetWindow()});
}

void LevelStrip::RefreshMeters()
{
    // Without device data the check is passed and the meters are refreshed.
    if (m_deviceData && m_deviceData->IsModified())
        return;
    if (m_levelMeter)
        m_levelMeter->RefreshValue();
    if (m_limiter)
        m_limiter->RefreshMeter();
}

void LevelStrip::ClearMeters()
{
    if (m_levelMeter) {
        m_levelMeter->ClearValue();
        // The argument false repaints without erasing the background first.
        m_levelMeter->Refresh(false);
    }
    if (m_limiter)
        m_limiter->ClearMeter();
}

// Leaves m_muteOn and the switch untouched; ToggleMute updates them itself.
void LevelStrip::SetMute(int value)
{
    if (m_level)
        SendValue(m_level->Mute, value);
}

void LevelStrip::SetPolarity(int value)
{
    if (m_level)
        SendValue(m_level->Pol, value);
}

// Works from m_muteOn and not from the control. With m_muteOn at 0 it sends 1, shows the switch on
// and then calls the hook. Without a level block the switch still changes, but nothing is sent.
void LevelStrip::ToggleMute()
{
    m_muteOn = m_muteOn ? 0 : 1;
    SetMute(m_muteOn);
    m_mute.ShowState(m_muteOn != 0);
    OnMuteToggled();
}

void LevelStrip::TogglePolarity()
{
    m_polarityOn = m_polarityOn ? 0 : 1;
    SetPolarity(m_polarityOn);
    m_polarity.ShowState(m_polarityOn != 0);
    // The label follows the state, so a change from 0 to 1 turns "0°" into "180°".
    m_polarity.SetLabel(PolarityLabel(m_polarityOn != 0));
    OnPolarityToggled();
}

void LevelStrip::OnMuteToggle(wxCommandEvent&)
{
    ToggleMute();
}

void LevelStrip::OnPolarityToggle(wxCommandEvent&)
{
    TogglePolarity();
}

void LevelStrip::OnMuteButton(wxCommandEvent&)
{
    ToggleMute();
}

void LevelStrip::OnPolarityButton(wxCommandEvent&)
{
    TogglePolarity();
}

} // namespace sonvia

/*
 * Runs the limiter part of a level strip: four value fields and a reduction meter, created as
 * children of the strip and bound to one CComp block. UpdateFromDevice fills the fields from the
 * block. A step or typed entry is clamped, sent through the strip's SendValue and shown again;
 * changes of attack or release then pass through EnforceReleaseRule, which may send a longer
 * release. Ratio and limiter share one field, with m_ratioIndex and m_limiterOn holding what it
 * shows.
 */
#include "panels/level/LimiterSection.h"

#include <wx/gbsizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/CComp.h"
#include "panels/common/AccessRule.h"
#include "panels/common/ValueField.h"
#include "panels/level/LevelTexts.h"
#include "widgets/KitFont.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxSpinButton.h"
#include "widgets/zwxVumBar.h"

namespace sonvia {

namespace {

constexpr long kMeterStyle = wxBORDER_NONE | 0x5210;

ValueField::Ids FieldIds(const RowIds& row)
{
    // The order is down button, box, up button, as ValueField::Ids is filled elsewhere too.
    return {row.down, row.box, row.up};
}

} // namespace

wxStaticText* MakeCaption(wxWindow* parent, const wxString& label)
{
    return new wxStaticText(parent, wxID_STATIC, label, wxDefaultPosition, wxDefaultSize, 0, "staticText");
}

wxStaticText* MakeCaption(wxWindow* parent, const wxString& label, const PanelFamily& family)
{
    wxStaticText* caption = MakeCaption(parent, label);
    // Families without the boxed look keep the default font.
    if (family.boxedLook)
        caption->SetFont(KitFont(8));
    return caption;
}

// The strip and the block are held by reference, so both must outlive the section. The limits are
// taken from the block's descriptors before any field can use them.
LimiterSection::LimiterSection(DevicePanel& strip, CComp& comp, const PanelFamily& family, const LimiterIds& ids)
    : m_strip(strip), m_comp(comp)
{
    m_thresholdLimits.TakeDescriptor(comp.MaxThresh);
    m_attackLimits.TakeDescriptor(comp.Atk);
    m_releaseLimits.TakeDescriptor(comp.Rel);

    m_reductionCaption = MakeCaption(&strip, "Lim.", family);
    m_meter = new zwxVumReduct16(&strip, ids.reduction, &comp.Vum, wxDefaultPosition, wxSize(30, 150), kMeterStyle,
                                 "meter");
    m_thresholdCaption = MakeCaption(&strip, "Threshold", family);
    m_attackCaption = MakeCaption(&strip, "Attack Time", family);
    m_releaseCaption = MakeCaption(&strip, "Release Time", family);
    m_ratioCaption = MakeCaption(&strip, "Ratio", family);

    using Focus = ValueField::FocusLoss;
    m_threshold = std::make_unique<ValueField>(&strip, FieldIds(ids.threshold), LimiterThresholdToText,
                                               LimiterThresholdFromText, Focus::ApplyWhenModified);
    m_attack = std::make_unique<ValueField>(&strip, FieldIds(ids.attack), AttackToText, AttackFromText,
                                            Focus::ShowAgain);
    m_release = std::make_unique<ValueField>(&strip, FieldIds(ids.release), ReleaseToText, ReleaseFromText,
                                             Focus::ShowAgain);
    // The text function reads m_limiterOn at the time of display, so the flag must be set before
    // the field is shown. There is no parser, and no onEntered handler is set below, because this
    // box is changed by steps alone.
    m_ratio = std::make_unique<ValueField>(
        &strip, FieldIds(ids.ratio), [this](int index) { return RatioToText(index, m_limiterOn); }, nullptr,
        Focus::Ignore);
    for (ValueField* field : {m_threshold.get(), m_attack.get(), m_release.get(), m_ratio.get()})
        ApplyFamilyLook(family, *field->Box());

    // The handlers capture this section's address, so it must not be copied or moved to another
    // place; the fields that hold them are owned by the section and go with it.
    m_threshold->onStep = [this](int direction) { StepThreshold(direction); };
    m_attack->onStep = [this](int direction) { StepAttack(direction); };
    m_release->onStep = [this](int direction) { StepRelease(direction); };
    m_ratio->onStep = [this](int direction) { StepRatio(direction); };
    m_threshold->onEntered = [this](bool parsed, int index) { EnterThreshold(parsed, index); };
    m_attack->onEntered = [this](bool parsed, int index) {
        EnterTimed(*m_attack, m_attackLimits, &LimiterSection::SetAttack, parsed, index);
    };
    m_release->onEntered = [this](bool parsed, int index) {
        EnterTimed(*m_release, m_releaseLimits, &LimiterSection::SetRelease, parsed, index);
    };
}

LimiterSection::~LimiterSection() = default;

void LimiterSection::Place(wxGridBagSizer& grid)
{
    const int flags = wxALIGN_CENTER_HORIZONTAL | wxALL;
    grid.Add(m_reductionCaption, wxGBPosition(0, 4), wxGBSpan(1, 2), flags, 0);
    grid.Add(m_meter, wxGBPosition(1, 4), wxGBSpan(8, 2), wxALIGN_CENTER_HORIZONTAL | wxALL, 0);
    // Each caption takes one row and its field the next: threshold 0 and 1, attack 2 and 3,
    // release 4 and 5, ratio 6 and 7. Row 8 stays free for the strip's switches.
    int row = 0;
    const std::pair<wxStaticText*, ValueField*> rows[] = {
        {m_thresholdCaption, m_threshold.get()},
        {m_attackCaption, m_attack.get()},
        {m_releaseCaption, m_release.get()},
        {m_ratioCaption, m_ratio.get()},
    };
    for (const auto& [caption, field] : rows) {
        grid.Add(caption, wxGBPosition(row, 6), wxGBSpan(1, 4), wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM, 0);
        grid.Add(field->GetSizer(), wxGBPosition(row + 1, 6), wxGBSpan(1, 4), wxALIGN_CENTER_HORIZONTAL, 0);
        row += 2;
    }
}

// Shows the block's values as they are: nothing is sent, and the release rule is not applied here.
void LimiterSection::UpdateFromDevice()
{
    m_threshold->Show(m_comp.MaxThresh.value);
    m_attack->Show(m_comp.Atk.value);
    m_release->Show(m_comp.Rel.value);
    // While the limiter is on, the block's own ratio is not looked at and the index is set to 14,
    // so a later step down starts from there.
    if (m_comp.Limiter.value == 1) {
        m_limiterOn = true;
        m_ratioIndex = 14;
    } else {
        m_limiterOn = false;
        m_ratioIndex = m_comp.Ratio.value;
    }
    ShowRatio();
}

void LimiterSection::ApplyAccessState(const COptions& options)
{
    const std::pair<const CBaseData*, std::pair<wxStaticText*, ValueField*>> groups[] = {
        {&m_comp.MaxThresh, {m_thresholdCaption, m_threshold.get()}},
        {&m_comp.Atk, {m_attackCaption, m_attack.get()}},
        {&m_comp.Rel, {m_releaseCaption, m_release.get()}},
        {&m_comp.Limiter, {m_ratioCaption, m_ratio.get()}},
    };
    for (const auto& [param, controls] : groups) {
        const auto& [caption, field] = controls;
        ApplyAccess(AccessRule(options, param->GlobalInfo), {caption, field->Box(), field->Down(), field->Up()});
    }
}

void LimiterSection::RefreshMeter()
{
    const int reading = m_comp.Vum.Reading.value;
    // A reading outside 0 to kSegments is dropped and the bar keeps its last value; the meter is
    // repainted either way.
    if (reading >= 0 && reading <= zwxVumBar::kSegments && m_meter->GetBar())
        m_meter->GetBar()->SetValue(reading);
    m_meter->Refresh(false);
}

void LimiterSection::ClearMeter()
{
    m_meter->ClearValue();
    m_meter->Refresh(false);
}

// This and the next four setters only send. The callers here clamp the value where it can leave
// its range and update the field themselves.
void LimiterSection::SetThreshold(int value)
{
    m_strip.SendValue(m_comp.MaxThresh, value);
}

void LimiterSection::SetAttack(int value)
{
    m_strip.SendValue(m_comp.Atk, value);
}

void LimiterSection::SetRelease(int value)
{
    m_strip.SendValue(m_comp.Rel, value);
}

void LimiterSection::SetRatio(int value)
{
    m_strip.SendValue(m_comp.Ratio, value);
}

void LimiterSection::SetLimiter(int value)
{
    m_strip.SendValue(m_comp.Limiter, value);
}

void LimiterSection::EnforceReleaseRule()
{
    // Both indexes come from the fields, so a new attack or release must be shown before this is
    // called. With attack 19 (20 ms) and release 4 (0.05 s) the wanted index is 9, which is sent
    // and shown as 0.10 s.
    const int wanted = ReleaseForAttack(m_attack->Current(), m_release->Current());
    if (wanted < 0)
        return;
    // If the release limit lies below the wanted index, the limit wins and the release stays
    // shorter than the rule asks.
    const int release = m_releaseLimits.Clamp(wanted);
    SetRelease(release);
    m_release->Show(release);
}

void LimiterSection::StepThreshold(int direction)
{
    const int index = m_thresholdLimits.Clamp(m_threshold->Current() + direction);
    SetThreshold(index);
    m_threshold->Show(index);
}

void LimiterSection::StepAttack(int direction)
{
    const int index = m_attackLimits.Clamp(m_attack->Current() + direction);
    SetAttack(index);
    m_attack->Show(index);
    // A longer attack can make the present release too short, so the rule is checked after the new
    // attack is shown.
    EnforceReleaseRule();
}

void LimiterSection::StepRelease(int direction)
{
    const int index = m_releaseLimits.Clamp(m_release->Current() + direction);
    SetRelease(index);
    m_release->Show(index);
    // Stepping the release below the rule is undone at once: with attack 19, a step from 9 to 8
    // sends 8, and then 9 is sent and shown again.
    EnforceReleaseRule();
}

void LimiterSection::StepRatio(int direction)
{
    // The focus leaves the ratio box (it is not typed).
    m_strip.SetFocus();
    // Steps count from m_ratioIndex, where the limiter is simply one more position of the ratio.
    m_ratioIndex = m_ratioLimits.Clamp(m_ratioIndex + direction);
    if (m_ratioIndex == kRatioLimiter) {
        m_limiterOn = true;
        // The ratio is sent before the limiter is switched on, and in the other branch the limiter
        // is switched off before the new ratio goes out. Either way the limiter is not switched on
        // by this step while a lower ratio is still set.
        SetRatio(14);
        SetLimiter(1);
    } else {
        m_limiterOn = false;
        SetLimiter(0);
        SetRatio(m_ratioIndex);
    }
    ShowRatio();
}

void LimiterSection::ShowRatio()
{
    m_ratio->Show(m_ratioIndex);
}

void LimiterSection::EnterThreshold(bool parsed, int index)
{
    // An entry that cannot be read sends nothing and leaves the field as it is.
    if (!parsed)
        return;
    index = m_thresholdLimits.Clamp(index);
    SetThreshold(index);
    m_threshold->Show(index);
}

// Shared by attack and release; the member pointer selects which parameter is sent, and it must
// belong to the same value as the field and limits.
void LimiterSection::EnterTimed(ValueField& field, ValueLimits& limits, void (LimiterSection::*set)(int), bool parsed,
                                int index)
{
    if (parsed) {
        index = limits.Clamp(index);
        (this->*set)(index);
        field.Show(index);
    }
    // Also runs after an entry that could not be read, so the rule is checked on the values the
    // fields still hold.
    EnforceReleaseRule();
}

} // namespace sonvia

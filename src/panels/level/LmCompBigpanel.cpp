/*
 * Builds the controls of one compressor block and carries changes in both directions between them
 * and the block. A table describes the six value rows, so one loop creates them and the same step,
 * entry and write paths serve them all. A step or a typed value is clamped, shown and passed to
 * Write, which sends it to the panel's own block, then to ganged inputs, and redraws the curve. In
 * the other direction, UpdateFromDevice shows the block's values without sending. Changes to
 * attack or release also run the release rule. The block is held by plain pointer, so it must
 * outlive the panel's use of it.
 */
#include "panels/level/LmCompBigpanel.h"

#include <wx/dcclient.h>
#include <wx/gbsizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "devices/processor/CLmDeviceData.h"
#include "model/CCompbig.h"
#include "panels/common/AccessRule.h"
#include "panels/common/OnSwitch.h"
#include "panels/common/PanelFamily.h"
#include "panels/common/ValueField.h"
#include "panels/level/LevelTexts.h"
#include "panels/level/LimiterSection.h"
#include "panels/plot/LmGraphCompBigCurvepanel.h"
#include "widgets/KitFont.h"
#include "widgets/zwxButton.h"
#include "widgets/zwxSpinButton.h"
#include "widgets/zwxVumBar.h"

using sonvia::ValueField;
using sonvia::ValueLimits;

wxDEFINE_EVENT(EVT_COMPBIG_CHANGED, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(LmCompBigpanel, wxPanel);

wxBEGIN_EVENT_TABLE(LmCompBigpanel, wxPanel)
    EVT_PAINT(LmCompBigpanel::OnPaint)
    EVT_BUTTON(LmCompBigpanel::kOnSwitchId, LmCompBigpanel::OnSwitch)
wxEND_EVENT_TABLE()

namespace {

using Formatter = wxString (*)(int);
using Parser = bool (*)(wxString&, int&);

// What differs between two value rows. The member pointer names the parameter without fixing a
// block, so the same row can address the panel's own block and that of another input.
struct RowSpec {
    const char* caption;
    ValueField::Ids ids;
    CBaseData CCompbig::*param;
    Formatter format; // null: the ratio's own text
    Parser parse;     // null: changed by steps only
    int boxWidth;
    int low;
    int high;
    bool copyLimits;
    // Out of the panel range means the parameter's own maximum or minimum.
    bool levelClamp;
};

// Indexed by Row, so the entries must stay in the order of that enum, as must those of kInitial.
// Ratio and Knee do not take limits from the device's descriptor and keep the ranges written here.
const RowSpec kRowSpecs[LmCompBigpanel::kRows] = {
    {"Threshold", {22045, 22249, 22250}, &CCompbig::Threshold, sonvia::CompThresholdToText,
     sonvia::CompThresholdFromText, 56, 45, 220, true, false},
    {"Attack Time", {22251, 22252, 22253}, &CCompbig::Atk, sonvia::AttackToText, sonvia::AttackFromText, 56, 0, 99,
     true, false},
    {"Release Time", {22254, 22255, 22256}, &CCompbig::Rel, sonvia::ReleaseToText, sonvia::ReleaseFromText, 56, 0,
     99, true, false},
    {"Ratio", {22257, 22258, 22259}, &CCompbig::Ratio, nullptr, nullptr, 58, 0, 15, false, false},
    {"Knee", {22260, 22261, 22262}, &CCompbig::Knee, sonvia::KneeToText, nullptr, 58, 0, 2, false, true},
    {"Gain", {22263, 22264, 22265}, &CCompbig::Makeup, sonvia::TrimToText, sonvia::TrimFromText, 58, 0, 60, true,
     true},
};

// The index a row shows before the first refresh.
constexpr int kInitial[LmCompBigpanel::kRows] = {220, 0, 0, 0, 0, 30};
// An index into the ratio texts, not a ratio. It is only shown while the block limits;
// UpdateFromDevice does not write it to the block.
constexpr int kLimiterRatio = 14;
constexpr int kFlatMakeup = 30;

// The two rows tied together by the release rule: a change to either can leave the release too
// short for the attack.
bool IsTimed(LmCompBigpanel::Row row)
{
    return row == LmCompBigpanel::kAttack || row == LmCompBigpanel::kRelease;
}

} // namespace

// The id, position, size and style arguments are ignored. A null block is accepted: the limits
// then stay at the table's values and CreateControls adds nothing.
LmCompBigpanel::LmCompBigpanel(wxWindow* parent, CCompbig* block, CDeviceNode* node, wxWindowID, const wxPoint&,
                               const wxSize&, long)
    : m_block(block)
{
    BindNode(node);
    for (int r = 0; r < kRows; ++r) {
        const RowSpec& spec = kRowSpecs[r];
        // Panel range and parameter range start out equal. Rows with copyLimits then take the
        // descriptor of their parameter in this block.
        m_limits[r] = ValueLimits{spec.low, spec.high, spec.low, spec.high};
        if (block && spec.copyLimits)
            m_limits[r].TakeDescriptor(block->*spec.param);
    }
    CreatePanel(parent, wxID_ANY, wxBORDER_SIMPLE);
}

// Defined here, where ValueField is a complete type; the unique_ptr members could not delete their
// fields from the header, which only declares it.
LmCompBigpanel::~LmCompBigpanel() = default;

// Without a block the panel stays empty, so the fields and the switch remain null. That is why the
// methods that can be called from outside test them first.
void LmCompBigpanel::CreateControls()
{
    if (!m_block)
        return;
    auto* grid = new wxGridBagSizer(2, 10);
    SetSizer(grid);

    m_meterCaption = sonvia::MakeCaption(this, "Reduct.");
    grid->Add(m_meterCaption, wxGBPosition(0, 0), wxGBSpan(1, 1), wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM);
    m_meter = new zwxVumReduct16(this, wxID_ANY, &m_block->Vum, wxDefaultPosition, wxSize(30, 150), wxBORDER_NONE,
                                 "meter");
    grid->Add(m_meter, wxGBPosition(1, 0), wxGBSpan(9, 1), wxALIGN_CENTER_HORIZONTAL);

    m_curve = new LmGraphCompBigCurvepanel(this, m_block, m_node, 0, 0, wxSize(150, 150));
    m_curve->SetBackgroundColour(*wxBLACK);
    m_curve->SetForegroundColour(GetForegroundColour());
    m_curve->SetFont(sonvia::KitFont(6));
    m_curve->SetInputRange(-20.0, 20.0);
    // Values and labels correspond by position, nine of each. The odd multiples of five have blank
    // labels, so there is a line every 5 but a number only every 10.
    m_curve->SetGridValues({-20, -15, -10, -5, 0, 5, 10, 15, 20});
    m_curve->SetGridLabels({"-20", "  ", "-10", "  ", "  0", "  ", "+10", "  ", "+20"});
    grid->Add(m_curve, wxGBPosition(0, 2), wxGBSpan(9, 6), wxALIGN_CENTER);

    const sonvia::PanelFamily& look = sonvia::PanelRows<sonvia::family::Lm>::look;
    for (int r = 0; r < kRows; ++r) {
        const RowSpec& spec = kRowSpecs[r];
        const Row row = static_cast<Row>(r);
        ValueField::Formatter format = spec.format;
        // The ratio text depends on the limiter mode as well as the index. The lambda reads
        // m_limiterMode on each call, so the mode must be up to date before the ratio is shown.
        if (!format)
            format = [this](int index) { return sonvia::RatioToText(index, m_limiterMode); };
        ValueField::Parser parse;
        if (spec.parse)
            parse = spec.parse;
        // A row without a parser has nothing to apply from typed text, so losing the focus just
        // shows its value again.
        const auto focusLoss = spec.parse ? ValueField::FocusLoss::ApplyWhenModified : ValueField::FocusLoss::ShowAgain;
        m_fields[r] = std::make_unique<ValueField>(this, spec.ids, format, parse, focusLoss, spec.boxWidth, wxTE_RIGHT);
        ValueField& field = *m_fields[r];
        sonvia::ApplyFamilyLook(look, *field.Box());
        // The row is captured by value because the loop variable is gone by the time a callback
        // runs.
        field.onStep = [this, row](int direction) { Step(row, direction); };
        field.onEntered = [this, row](bool parsed, int index) { Enter(row, parsed, index); };
        field.Show(kInitial[r]);

        m_captions[r] = sonvia::MakeCaption(this, spec.caption);
        const int column = r < kRatio ? 8 : 12;
        const int line = (r % 3) * 2;
        grid->Add(m_captions[r], wxGBPosition(line, column), wxGBSpan(1, 4),
                  wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM);
        grid->Add(field.GetSizer(), wxGBPosition(line + 1, column), wxGBSpan(1, 4), wxALIGN_CENTER_HORIZONTAL);
    }

    m_onSwitch = sonvia::MakeOnSwitch(this, kOnSwitchId, "On");
    grid->Add(m_onSwitch, wxGBPosition(7, 9), wxGBSpan(1, 2), wxALIGN_CENTER);

    // Both calls need the fields and the switch to exist. Access comes second because it unchecks
    // a disabled switch, which the update would otherwise set from the bypass flag.
    UpdateFromDevice(256, 256, 256, 256);
    ApplyAccessState(sonvia::CurrentAccessOptions());
}

void LmCompBigpanel::UpdateFromDevice(int, int, int, int)
{
    if (!m_block || !m_fields[kThreshold])
        return;
    m_fields[kThreshold]->Show(m_block->Threshold.value);
    m_fields[kAttack]->Show(m_block->Atk.value);
    m_fields[kRelease]->Show(m_block->Rel.value);
    // Set before the ratio is shown, since the ratio's formatter reads it. Any value other than 1
    // counts as compressor mode.
    m_limiterMode = m_block->Limiter.value == 1;
    if (m_limiterMode) {
        // The device's ratio, knee and make-up are not shown while it limits.
        m_fields[kRatio]->Show(kLimiterRatio);
        m_fields[kKnee]->Show(0);
        m_fields[kMakeup]->Show(kFlatMakeup);
    } else {
        m_fields[kRatio]->Show(m_block->Ratio.value);
        m_fields[kKnee]->Show(m_block->Knee.value);
        m_fields[kMakeup]->Show(m_block->Makeup.value);
    }
    m_fields[kMakeup]->SetFocusLoss(m_limiterMode ? ValueField::FocusLoss::ShowAgain
                                                  : ValueField::FocusLoss::ApplyWhenModified);
    m_bypass = m_block->Flag8.value;
    // The flag is a bypass, so the switch is inverted: 0 shows as on.
    m_onSwitch->SetChecked(m_bypass == 0);
    RefreshCurve();
    Refresh(false);
}

void LmCompBigpanel::ApplyAccessState(const COptions& options)
{
    if (!m_block || !m_onSwitch)
        return;
    for (int r = 0; r < kRows; ++r) {
        ValueField& field = *m_fields[r];
        const CBaseData& param = m_block->*kRowSpecs[r].param;
        ApplyAccess(sonvia::AccessRule(options, param.GlobalInfo),
                    {m_captions[r], field.Box(), field.Down(), field.Up()});
    }
    const sonvia::Access onAccess = sonvia::AccessRule(options, m_block->Flag8.GlobalInfo);
    ApplyAccess(onAccess, {m_onSwitch});
    // Only the display changes here; m_bypass and the block keep their values.
    if (onAccess == sonvia::Access::Disabled)
        m_onSwitch->SetChecked(false);
    Layout();
}

void LmCompBigpanel::EnforceReleaseRule()
{
    if (!m_fields[kRelease])
        return;
    // Works on the indices the fields show, not on the block. A negative answer means the release
    // is already long enough.
    const int wanted = sonvia::ReleaseForAttack(m_fields[kAttack]->Current(), m_fields[kRelease]->Current());
    if (wanted < 0)
        return;
    const int release = m_limits[kRelease].Clamp(wanted);
    m_fields[kRelease]->Show(release);
    // Goes straight to Write rather than through Step or Enter, so the rule does not call itself
    // again.
    SetRelease(release);
    m_fields[kRelease]->Show(release);
}

void LmCompBigpanel::SetThreshold(int index)
{
    Write(&CCompbig::Threshold, index);
}

void LmCompBigpanel::SetAttack(int index)
{
    Write(&CCompbig::Atk, index);
}

void LmCompBigpanel::SetRelease(int index)
{
    Write(&CCompbig::Rel, index);
}

void LmCompBigpanel::SetRatio(int index)
{
    Write(&CCompbig::Ratio, index);
}

void LmCompBigpanel::SetKnee(int index)
{
    Write(&CCompbig::Knee, index);
}

void LmCompBigpanel::SetMakeupGain(int index)
{
    Write(&CCompbig::Makeup, index);
}

void LmCompBigpanel::SetBypass(int index)
{
    Write(&CCompbig::Flag8, index);
}

void LmCompBigpanel::ToggleBypass()
{
    if (!m_onSwitch)
        return;
    // Anything other than 1 turns into 1, so the result is always 0 or 1. The new state comes from
    // m_bypass, not from the button's own check mark.
    m_bypass = m_bypass == 1 ? 0 : 1;
    m_onSwitch->SetChecked(m_bypass == 0);
    SetBypass(m_bypass);
    // Sent here as well because Write raises the event only while ganging is active.
    SendChanged();
}

void LmCompBigpanel::Step(Row row, int direction)
{
    if (!m_fields[row])
        return;
    const ValueLimits& limits = m_limits[row];
    // Counts from the index on display. For example, Ratio at 15 stepped by +1 gives 16, which
    // Clamp brings back to 15, and that index is still sent.
    const int next = m_fields[row]->Current() + direction;
    const int index = kRowSpecs[row].levelClamp ? limits.ClampLevel(next) : limits.Clamp(next);
    m_fields[row]->Show(index);
    SetRow(row, index);
    // Shown a second time because SetRow may raise the changed event, whose handlers run before it
    // returns and may refresh this panel. The field thus ends on the index that was sent.
    m_fields[row]->Show(index);
    if (IsTimed(row))
        EnforceReleaseRule();
}

void LmCompBigpanel::Enter(Row row, bool parsed, int index)
{
    // Text that did not parse sends nothing: index is not used, and ShowCurrent puts the field's
    // present value back. The release rule below still runs for the timed rows.
    if (parsed) {
        const ValueLimits& limits = m_limits[row];
        index = kRowSpecs[row].levelClamp ? limits.ClampLevel(index) : limits.Clamp(index);
        m_fields[row]->Show(index);
        SetRow(row, index);
    }
    m_fields[row]->ShowCurrent();
    if (IsTimed(row))
        EnforceReleaseRule();
}

void LmCompBigpanel::SetRow(Row row, int index)
{
    Write(kRowSpecs[row].param, index);
}

// Null when ganging is off, and also when the bound device data is absent or of another kind,
// because dynamic_cast then yields null.
CLmDeviceData* LmCompBigpanel::ActiveGanging() const
{
    auto* lm = dynamic_cast<CLmDeviceData*>(m_deviceData);
    return lm && lm->InGang.GangActive.value == 1 ? lm : nullptr;
}

// Every parameter change of this panel ends here, whether it comes from a setter, a step or a
// typed value.
void LmCompBigpanel::Write(CBaseData CCompbig::*param, int index)
{
    if (!m_block)
        return;
    // The own input first, whatever its gang mask says, then the inputs ganged with it.
    SendValue(m_block->*param, index);
    if (CLmDeviceData* lm = ActiveGanging()) {
        const int own = m_block->GraphInfo.channel;
        const int count = lm->UsedInputs();
        // An own channel outside 0 to count - 1 skips the loop. With own 0 and count 2, input 0 is
        // passed over when its block is this one, and input 1 is sent the value only if it is
        // ganged with input 0.
        for (int i = 0; own >= 0 && own < count && i < count; ++i) {
            CCompbig& other = lm->Inputs[i].Comp;
            if (&other != m_block && lm->InGang.IsGanged(own, i))
                SendValue(other.*param, index);
        }
        // Raised once after all the ganged inputs are written, so a handler does not run between
        // them.
        SendChanged();
    }
    RefreshCurve();
}

void LmCompBigpanel::SendChanged()
{
    // A command event, so it travels up through the parent windows. Handlers run before
    // ProcessWindowEvent returns.
    wxCommandEvent event(EVT_COMPBIG_CHANGED, GetId());
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

void LmCompBigpanel::RefreshCurve()
{
    if (!m_curve || !m_block)
        return;
    // The flag is handed over before Recalc so that the recalculation works with the current
    // bypass state.
    m_curve->SetBypassFlag(m_block->Flag8.value);
    m_curve->Recalc();
}

void LmCompBigpanel::OnPaint(wxPaintEvent&)
{
    // Nothing is drawn, but a paint handler must create a wxPaintDC: on Windows this validates the
    // region, and without it paint messages keep coming.
    wxPaintDC dc(this);
}

void LmCompBigpanel::OnSwitch(wxCommandEvent&)
{
    ToggleBypass();
}

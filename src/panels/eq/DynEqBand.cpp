/*
 * Runs one band of a dynamic equaliser: it shows the band's parameters, takes edits from fields,
 * lists, buttons and graph drags, and writes them to the device. CreateBand stores the family
 * table, the band and its limits, which CreateControls then uses to build one of two button
 * designs. Edits update the panel's own copy, call Write and post a "DYNAMICEQ" notification with
 * the band number. UpdateControls goes the other way and reloads copies and controls from the band
 * without writing. The shape ties the parts together: it decides how the bandwidth is printed,
 * whether it can be edited, and when access is applied again.
 */
#include "panels/eq/DynEqBand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "appstate/COptions.h"
#include "appstate/CSettings.h"
#include "devices/LabelLists.h"
#include "devices/scales/ValueScales.h"
#include "model/CDynEq.h"
#include "panels/common/AccessRule.h"
#include "panels/common/ColourButton.h"
#include "panels/common/OnSwitch.h"
#include "panels/eq/EqFamily.h"
#include "panels/eq/EqTables.h"
#include "panels/eq/ParEqRow.h"
#include "panels/plot/GraphicPlotFrame.h"
#include "widgets/PanelNotify.h"
#include "widgets/TextFit.h"
#include "widgets/plot/zwxGraphicPlot.h"
#include "widgets/plot/zwxPalettes.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxButton.h"
#include "widgets/zwxSpinButton.h"
#include "widgets/zwxVumBar.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisaDynEqpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RuvoDynEqpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmDynEqpanel, wxPanel);

namespace sonvia {

// One typed value of the band: its parameter, the band's copy, its limits, its field and
// the word its changes are told with.
struct DynEqBand::Member {
    // Pointers to members let one set of functions serve all four values: SetMember reaches the
    // parameter through m_band and the copy through this. The field is only borrowed, as the
    // band's own field pointers keep it alive.
    CBaseData CDynEq::*param;
    int DynEqBand::*copy;
    ValueLimits DynEqBand::*limits;
    ValueField* field;
    const char* word;
};

namespace {

// Also used in ShowOnOff as the number of bands that have colours of their own.
constexpr int kShapes = 3;
// Places in the band's list of typed values.
enum : size_t { kFreqMember, kGainMember, kBandMember, kThreshMember };
// Value written to both attack and release for each preset. It must stay in ascending order,
// because TimePresetFromAttack takes the first entry that is not below the attack.
constexpr std::array<int, DynEqBand::kTimePresets> kTimeValues{0, 3, 7, 19, 39, 79, 99};
const wxColour kToggleOn(255, 0, 0);
const wxColour kToggleOff(192, 192, 192);
// A band number without a colour of its own.
const wxColour kNeutralOn(192, 192, 192);
const wxColour kNeutralOff(90, 90, 90);

// Whether a shape lets the bandwidth be edited; an unknown shape lets nothing that
// depends on the shape.
bool ShapeHasBandwidth(int shape)
{
    return shape == 0;
}

// Selects the position unless the list shows it already.
void Choose(wxComboBox& list, int position)
{
    if (list.GetSelection() != position)
        list.SetSelection(position);
}

// The upper limit is applied last, so if min were above max the result would be max; std::clamp
// would be undefined in that case.
int ClampToParam(const ValueLimits& limits, int value)
{
    return std::min(std::max(value, limits.min), limits.max);
}

// An index step is 0.2 dB and index 0 is -23 dB, so index 100 gives 100 * 0.2 - 23 and prints as
// "-3.0 dB".
wxString DynThresholdText(int n)
{
    const float db = static_cast<float>(n) * 0.2f - 23.0f;
    return PrintNumber("%+2.1f", static_cast<double>(db)) + " dB";
}

bool DynThresholdFromText(wxString& text, int& index)
{
    double x = 0;
    // Infinity and NaN are refused here because they cannot be turned into an index.
    if (!ReadNumber(text, "db", x) || !std::isfinite(x))
        return false;
    // Inverse of DynThresholdText, rounded to the nearest step: -3 gives 20 / 0.2 = 100, and -3.07
    // gives 99.65, which also rounds to 100. The index may still lie outside the parameter's
    // range; Entered clamps it afterwards.
    index = SaturatedIndex(std::floor((x + 23.0) / 0.2 + 0.5));
    return true;
}

// Widens a list, when needed, so that its longest label shows whole beside the arrow.
void FitListWidth(wxComboBox& list)
{
    const int width = list.GetSizeFromTextSize(WidestText(list, list.GetStrings())).x;
    if (width > list.GetSize().x) {
        // The minimum makes the sizer keep the width in later layouts; SetSize applies it at once.
        list.SetMinSize(wxSize(width, -1));
        list.SetSize(wxSize(width, -1));
    }
}

} // namespace

// A preset outside the table, such as wxNOT_FOUND from an empty selection, gives 0.
int TimePresetValue(int preset)
{
    return preset >= 0 && preset < DynEqBand::kTimePresets ? kTimeValues[preset] : 0;
}

int TimePresetFromAttack(int attack)
{
    // Each preset covers the attacks above the previous preset's up to its own.
    for (int p = 0; p + 1 < DynEqBand::kTimePresets; ++p) {
        // An attack of 10 is above 7 and not above 19, so it shows as preset 3. Values of 0 or
        // less give preset 0, and those above 79 fall through to the last preset. This only
        // chooses what to show; the attack itself changes when the user picks a preset.
        if (attack <= kTimeValues[p])
            return p;
    }
    return DynEqBand::kTimePresets - 1;
}

// Defined here because Member is complete only in this file, and destroying m_members needs the
// complete type.
DynEqBand::~DynEqBand() = default;

bool DynEqBand::CreateBand(wxWindow* parent, CDynEq* band, CDeviceNode* node, const EqFamily& family)
{
    // Only the address is kept, so the family table must outlive the band.
    m_family = &family;
    m_band = band;
    BindNode(node);
    // With a null band the number and limits keep their initial values and CreateControls leaves
    // the panel empty. The limits are taken before the panel is created because the shape list and
    // the field widths are built from them.
    if (band) {
        m_number = band->GraphInfo.index;
        m_freqLimits.TakeDescriptor(band->Freq);
        m_gainLimits.TakeDescriptor(band->Gain);
        m_bandLimits.TakeDescriptor(band->Band);
        m_shapeLimits.TakeDescriptor(band->Type);
        m_threshLimits.TakeDescriptor(band->Thr);
        m_atkLimits.TakeDescriptor(band->Atk);
        m_relLimits.TakeDescriptor(band->Rel);
        m_invLimits.TakeDescriptor(band->Inv);
        m_sideLimits.TakeDescriptor(band->Side);
        m_bypLimits.TakeDescriptor(band->Byp);
    }
    if (!CreatePanel(parent, wxID_ANY, wxTAB_TRAVERSAL | family.look->border))
        return false;
    // GTK gives the value boxes their height only once they are shown: the band's size
    // follows its sizer, not the size it had when it was built.
    SetMinSize(wxDefaultSize);
    return true;
}

void DynEqBand::CreateControls()
{
    // Leaves m_timeList unset, which UpdateControls and ApplyAccessState test to learn that there
    // are no controls to work on.
    if (!m_band)
        return;
    const DynEqIds& ids = m_family->dynEq;
    const PanelFamily& look = *m_family->look;
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);

    const auto meterColumn = [&](const char* caption, VumMeter* meter) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(new wxStaticText(this, wxID_STATIC, caption), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 1);
        column->Add(meter, 0, wxALIGN_CENTER_HORIZONTAL | wxFIXED_MINSIZE | wxALL, 1);
        top->Add(column, 0, wxALIGN_TOP | wxALL, 1);
    };
    // The meters are given the addresses of the band's own meter values, so the band must stay
    // alive as long as they do.
    m_levelMeter = new zwxLevelVumdBuBar16(this, ids.levelMeter, &m_band->InputVum, wxDefaultPosition,
                                           wxSize(35, 140), wxBORDER_NONE, "meter");
    meterColumn("  in\nlevel", m_levelMeter);
    m_gainMeter = new zwxDGainVumBar16(this, ids.gainMeter, &m_band->GainVum, wxDefaultPosition, wxSize(35, 140),
                                       wxBORDER_NONE, "meter");
    meterColumn("dyn.\ngain", m_gainMeter);

    auto* grid = new wxGridBagSizer(0, 2);
    top->Add(grid, 0, wxALIGN_TOP | wxALL, 1);
    int row = 0;
    // A control (window or sizer) in the first column, its label in the second.
    const auto place = [&](auto* item, const char* label) {
        grid->Add(item, wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 1);
        if (label)
            grid->Add(new wxStaticText(this, wxID_STATIC, label), wxGBPosition(row, 1), wxDefaultSpan,
                      wxALIGN_CENTER_VERTICAL | wxALL, 1);
        ++row;
    };

    // Chooses between the two designs: a band tag with check buttons, or coloured push and toggle
    // buttons. The buttons of the other design are never made, and the rest of the class tells the
    // designs apart by testing the pointers.
    const bool checks = look.checkButtons;
    if (checks) {
        // The band tag, then "On".
        auto* head = new wxBoxSizer(wxHORIZONTAL);
        m_tag = new wxTextCtrl(this, ids.tag, "Deq1", wxDefaultPosition, wxSize(40, 20), wxTE_READONLY | wxTE_CENTRE);
        m_tag->SetForegroundColour(*wxBLACK);
        m_tag->SetBackgroundColour(DynBandColours[0]);
        // Wide enough for "DEQ 3" in the toolkit's font.
        const int tagWidth = m_tag->GetSizeFromTextSize(m_tag->GetTextExtent("DEQ 3")).x;
        if (tagWidth > m_tag->GetSize().x)
            m_tag->SetMinSize(wxSize(tagWidth, -1));
        head->Add(m_tag, 0, wxALIGN_CENTER_VERTICAL);
        head->Add(1, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        m_onCheck = MakeOnSwitch(this, ids.onOff, "On");
        head->Add(m_onCheck, 0, wxALIGN_CENTER_VERTICAL);
        // A null label leaves the second column of this row empty; the row counter advances all
        // the same.
        place(head, nullptr);
    } else {
        m_onOff = new ColourButton(this, ids.onOff, "Dyn", wxSize(63, 22), ColourButton::kPush);
        place(m_onOff, "On/Off");
    }

    // Where focus loss notifies, a changed text is applied when the field is left.
    const auto focusLoss =
        m_family->focusLossNotifies ? ValueField::FocusLoss::ApplyWhenModified : ValueField::FocusLoss::ShowAgain;
    // The look is applied inside this helper, before FitFieldTexts measures the texts. The step
    // buttons and the box take their ids from the family's row, so the families can number them
    // differently.
    const auto field = [&](const RowIds& rowIds, ValueField::Formatter format, ValueField::Parser parse,
                           bool sunken) {
        auto f = std::make_unique<ValueField>(this, ValueField::Ids{rowIds.down, rowIds.box, rowIds.up},
                                              std::move(format), std::move(parse), focusLoss, 65,
                                              wxTE_RIGHT | (sunken ? wxBORDER_SUNKEN : 0));
        ApplyRowLook(look, *f->Box());
        AllowLongTyping(*f);
        return f;
    };
    m_freqField = field(ids.freq, FormatFreq, ParseFreq, true);
    m_gainField = field(ids.gain, FormatGain, ParseGain, !checks);
    // The bandwidth converters capture this because the meaning of an index depends on the current
    // shape and on the display setting; the other three fields use plain functions.
    m_bandField = field(ids.band, [this](int n) { return BandwidthToText(n); },
                        [this](wxString& text, int& n) { return BandwidthFromText(text, n); }, !checks);
    m_threshField = field(ids.thresh, DynThresholdText, DynThresholdFromText, !checks);
    FitFieldTexts();

    // The order must match kFreqMember to kThreshMember, which index this list, and the labels
    // below. The fields have to exist already, since their raw pointers are stored here.
    m_members = {
        {&CDynEq::Freq, &DynEqBand::m_freq, &DynEqBand::m_freqLimits, m_freqField.get(), "FREQ"},
        {&CDynEq::Gain, &DynEqBand::m_gain, &DynEqBand::m_gainLimits, m_gainField.get(), "GAIN"},
        {&CDynEq::Band, &DynEqBand::m_bandwidth, &DynEqBand::m_bandLimits, m_bandField.get(), "BAND"},
        {&CDynEq::Thr, &DynEqBand::m_thresh, &DynEqBand::m_threshLimits, m_threshField.get(), "THRESH"},
    };
    const char* labels[] = {"Freq.", "Gain", "Band", "Thresh."};
    for (size_t i = 0; i < m_members.size(); ++i) {
        const Member& m = m_members[i];
        ValueField& f = *m.field;
        // Both callbacks capture a copy of the Member, so they do not depend on the storage of
        // m_members.
        f.onStep = [this, m](int direction) { Step(m, direction); };
        f.onEntered = [this, m](bool parsed, int index) { Entered(m, parsed, index); };
        f.Box()->Bind(wxEVT_SET_FOCUS, &DynEqBand::OnSetFocus, this);
        // Bound after the field's own handler, so it runs first and sees whether the text
        // was changed.
        if (m_family->focusLossNotifies)
            f.Box()->Bind(wxEVT_KILL_FOCUS, [this, field = m.field](wxFocusEvent& event) {
                OnFieldKillFocus(event, *field);
            });
        // The type list is placed just before the threshold, so the rows read Freq., Gain, Band,
        // Type, Thresh. and then Time.
        if (i == kThreshMember) {
            m_shapeList = new wxComboBox(this, ids.shapeList, wxString(), wxDefaultPosition, wxSize(97, 20),
                                         LabelRange(DynEqShapeLabels, m_shapeLimits.min,
                                                    std::min(m_shapeLimits.max, kShapes)),
                                         wxCB_READONLY);
            ApplyRowLook(look, *m_shapeList);
            place(m_shapeList, "Type");
        }
        place(f.GetSizer(), labels[i]);
    }
    m_timeList = new wxComboBox(this, ids.timeList, wxString(), wxDefaultPosition, wxSize(97, 20),
                                LabelRange(DynEqTimeLabels), wxCB_READONLY);
    ApplyRowLook(look, *m_timeList);
    // Done after ApplyRowLook, so the labels are measured in the font they are shown in.
    for (wxComboBox* list : {m_shapeList, m_timeList})
        FitListWidth(*list);
    place(m_timeList, "Time");
    if (checks) {
        const auto pair = [&](zwxCheckButton*& first, int firstId, const char* firstLabel, zwxCheckButton*& second,
                              int secondId, const char* secondLabel) {
            auto* both = new wxBoxSizer(wxHORIZONTAL);
            first = MakeOnSwitch(this, firstId, firstLabel);
            second = MakeOnSwitch(this, secondId, secondLabel);
            both->Add(first, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
            both->Add(second, 0, wxALIGN_CENTER_VERTICAL);
            place(both, nullptr);
        };
        pair(m_aboveCheck, ids.above, "Above", m_belowCheck, ids.below, "Below");
        pair(m_sideCheck, ids.side, "Side", m_normCheck, ids.norm, "Norm");
        // Each half of a pair sets its own value, whatever its state was.
        m_aboveCheck->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetAbove(1); });
        m_belowCheck->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetAbove(0); });
        m_sideCheck->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetSide(1); });
        m_normCheck->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetSide(0); });
        m_onCheck->Bind(wxEVT_BUTTON, &DynEqBand::OnOnChecked, this);
    } else {
        m_above = new ColourButton(this, ids.above, "Above", wxSize(63, 22), ColourButton::kToggle, "check");
        place(m_above, nullptr);
        m_side = new ColourButton(this, ids.side, "Side", wxSize(63, 22), ColourButton::kToggle, "check");
        place(m_side, nullptr);
        m_above->Bind(wxEVT_TOGGLEBUTTON, &DynEqBand::OnAboveToggled, this);
        m_side->Bind(wxEVT_TOGGLEBUTTON, &DynEqBand::OnSideToggled, this);
        m_onOff->Bind(wxEVT_BUTTON, &DynEqBand::OnOnOffClicked, this);
    }
    // The list is empty when the limits leave no shape to offer, and selecting position 0 would
    // then be invalid.
    if (m_shapeList->GetCount() > 0)
        m_shapeList->SetSelection(0);
    m_timeList->SetSelection(0);

    // The value boxes are left out because their focus handlers were bound in the loop above; here
    // the lists and whichever buttons exist get the simpler pair.
    std::vector<wxWindow*> focusable = Switches();
    focusable.insert(focusable.begin(), {m_shapeList, m_timeList});
    for (wxWindow* w : focusable) {
        w->Bind(wxEVT_SET_FOCUS, &DynEqBand::OnSetFocus, this);
        w->Bind(wxEVT_KILL_FOCUS, &DynEqBand::OnKillFocus, this);
    }
    m_shapeList->Bind(wxEVT_COMBOBOX, &DynEqBand::OnShapeSelected, this);
    m_timeList->Bind(wxEVT_COMBOBOX, &DynEqBand::OnTimeSelected, this);
    Bind(EVT_PLOT_HANDLE_CHANGE, &DynEqBand::OnGraphDrag, this);
    Bind(EVT_PLOT_HANDLE_SELECT, &DynEqBand::OnGraphSelect, this);

    UpdateControls();
    // UpdateControls applies the access only when the shape differs from m_accessShape, so this
    // call makes sure it is applied once at the start in either case.
    ApplyAccessState(CurrentAccessOptions());
}

// Gives only the buttons the chosen design has made, in a fixed order that ShownControls relies on
// to compare two snapshots entry by entry.
std::vector<wxWindow*> DynEqBand::Switches() const
{
    std::vector<wxWindow*> switches;
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_above, m_side, m_onOff, m_aboveCheck, m_belowCheck,
                                                        m_sideCheck, m_normCheck, m_onCheck}) {
        if (w)
            switches.push_back(w);
    }
    return switches;
}

void DynEqBand::UpdateControls()
{
    if (!m_band || !m_timeList)
        return;
    // As the device holds them: not clamped. Lists and buttons change only where the value
    // did: a refresh of one register costs little.
    m_shape = m_band->Type.value;
    m_freqField->Show(m_freq = m_band->Freq.value);
    m_gainField->Show(m_gain = m_band->Gain.value);
    // The bandwidth's formatter reads m_shape, so the shape is taken from the band before this
    // field is shown.
    m_bandField->Show(m_bandwidth = m_band->Band.value);
    m_threshField->Show(m_thresh = m_band->Thr.value);
    // The list starts at the lowest allowed shape, so the position is the value less that minimum.
    // A device value outside the list leaves it without a selection but is kept in m_shape.
    const int position = m_shape - m_shapeLimits.min;
    Choose(*m_shapeList,
           position >= 0 && position < static_cast<int>(m_shapeList->GetCount()) ? position : wxNOT_FOUND);
    m_timePreset = TimePresetFromAttack(m_band->Atk.value);
    Choose(*m_timeList, m_timePreset);
    m_aboveValue = m_band->Inv.value;
    ShowAbove();
    m_sideValue = m_band->Side.value;
    ShowSide("Norm");
    // Only 1 counts as on; any other value of Byp shows the band as off.
    m_off = m_band->Byp.value != 1;
    ShowOnOff();
    // The shape decides what may be enabled.
    if (m_shape != m_accessShape)
        ApplyAccessState(CurrentAccessOptions());
}

void DynEqBand::ShowOnOff()
{
    // Bands 0, 1 and 2 have colours; another number gets the greys. Names count from 1, so band
    // number 1 is shown as "DEQ 2" on the tag and "DEQ2" on the button.
    const bool known = m_number >= 0 && m_number < kShapes;
    const wxColour on = known ? DynBandColours[m_number] : kNeutralOn;
    const wxColour off = known ? DynBandColoursDark[m_number] : kNeutralOff;
    if (m_onCheck) {
        // The tag keeps the band's colour; "On" shows the state.
        m_tag->SetBackgroundColour(on);
        m_tag->SetForegroundColour(*wxBLACK);
        m_tag->ChangeValue(wxString::Format("DEQ %d", m_number + 1));
        m_onCheck->SetChecked(!m_off);
        return;
    }
    m_onOff->SetBackgroundColour(m_off ? off : on);
    m_onOff->SetForegroundColour(m_off ? *wxWHITE : *wxBLACK);
    m_onOff->SetLabel(wxString::Format("DEQ%d", m_number + 1));
}

void DynEqBand::ShowAbove()
{
    // Only 1 means above; any other value shows as below.
    const bool above = m_aboveValue == 1;
    if (m_aboveCheck) {
        // Both halves are set each time, so that one and only one of them is checked.
        m_aboveCheck->SetChecked(above);
        m_belowCheck->SetChecked(!above);
        return;
    }
    m_above->SetValue(above);
    m_above->SetLabel(above ? "Above" : "Below");
    m_above->SetBackgroundColour(above ? kToggleOn : kToggleOff);
}

// releasedLabel matters only for the toggle button. The check pair has fixed labels and returns
// before it is used.
void DynEqBand::ShowSide(const wxString& releasedLabel)
{
    const bool side = m_sideValue != 0;
    if (m_sideCheck) {
        m_sideCheck->SetChecked(side);
        m_normCheck->SetChecked(!side);
        return;
    }
    m_side->SetValue(side);
    m_side->SetLabel(side ? wxString("Side") : releasedLabel);
    m_side->SetBackgroundColour(side ? kToggleOn : kToggleOff);
}

bool DynEqBand::MayEdit(const COptions& options, std::initializer_list<const CBaseData*> params) const
{
    // One parameter that is not Enabled is enough to refuse, which keeps a control from writing
    // half of what it stands for.
    return std::all_of(params.begin(), params.end(),
                       [&](const CBaseData* p) { return AccessRule(options, p->GlobalInfo) == Access::Enabled; });
}

void DynEqBand::ApplyAccessState(const COptions& options)
{
    if (!m_band || !m_timeList)
        return;
    // A group is shown by its own parameter and enabled only when every parameter it
    // writes may be edited and its shape allows it.
    const auto group = [&](const CBaseData& own, std::initializer_list<const CBaseData*> writes, bool shapeAllows,
                           std::initializer_list<wxWindow*> windows) {
        Access access = AccessRule(options, own.GlobalInfo);
        // Lowers Enabled to Disabled only, so a control the rule hides stays hidden.
        if (access == Access::Enabled && (!shapeAllows || !MayEdit(options, writes)))
            access = Access::Disabled;
        ApplyAccess(access, windows);
    };
    const auto fieldGroup = [&](const CBaseData& param, bool shapeAllows, ValueField& f) {
        group(param, {&param}, shapeAllows, {f.Box(), f.Down(), f.Up()});
    };
    // Taken before the groups are changed and compared at the end, so that the panel is laid out
    // again only if a control appeared or vanished.
    const std::vector<bool> shown = ShownControls();
    // Records the shape this access was worked out for; UpdateControls compares it to see whether
    // the work must be repeated.
    m_accessShape = m_shape;
    const bool knownShape = m_shape >= 0 && m_shape < kShapes;
    fieldGroup(m_band->Freq, true, *m_freqField);
    fieldGroup(m_band->Gain, true, *m_gainField);
    // Only shape 0 leaves the bandwidth editable; for shapes 1 and 2 the field shows its value but
    // is disabled at best.
    fieldGroup(m_band->Band, knownShape && ShapeHasBandwidth(m_shape), *m_bandField);
    fieldGroup(m_band->Thr, true, *m_threshField);
    // Choosing a type also resets the gain and bandwidth through ApplyShapeDefaults, so the list
    // needs the right to edit all three.
    group(m_band->Type, {&m_band->Type, &m_band->Gain, &m_band->Band}, true, {m_shapeList});
    // One choice writes attack and release together, so both must be editable, while the attack
    // alone decides whether the list is shown.
    group(m_band->Atk, {&m_band->Atk, &m_band->Rel}, true, {m_timeList});
    // A pair is one group; the band tag is never hidden or disabled.
    group(m_band->Inv, {&m_band->Inv}, true, {m_above, m_aboveCheck, m_belowCheck});
    group(m_band->Side, {&m_band->Side}, true, {m_side, m_sideCheck, m_normCheck});
    group(m_band->Byp, {&m_band->Byp}, true, {m_onOff, m_onCheck});
    if (shown != ShownControls()) {
        Layout();
        Refresh();
    }
}

void DynEqBand::FitFieldTexts()
{
    // Every text a box can show: each index of its range, the bandwidth in each shape.
    const auto texts = [](int first, int last, const std::function<wxString(int)>& format) {
        wxArrayString all;
        for (int n = first; n <= last; ++n)
            all.push_back(format(n));
        return all;
    };
    m_freqField->FitTexts(texts(m_freqLimits.fixedLow, m_freqLimits.fixedHigh, FormatFreq));
    m_gainField->FitTexts(texts(m_gainLimits.fixedLow, m_gainLimits.fixedHigh, FormatGain));
    m_threshField->FitTexts(texts(m_threshLimits.fixedLow, m_threshLimits.fixedHigh, DynThresholdText));
    wxArrayString shapes;
    // The bandwidth is measured for both display settings and for types 0 and 2, the two that
    // BandwidthToText uses. The box therefore stays wide enough when the shape or the setting
    // changes later.
    for (int option : {kEqShapeQ, kEqShapeOctaves}) {
        for (int type : {0, 2}) {
            for (const wxString& t : texts(m_bandLimits.fixedLow, m_bandLimits.fixedHigh,
                                           [&](int n) { return FormatShape(type, n, option); }))
                shapes.push_back(t);
        }
    }
    m_bandField->FitTexts(shapes);
}

// Lists the four boxes, the two lists and the buttons in a constant order. It needs the lists to
// exist, which its caller checks first.
std::vector<bool> DynEqBand::ShownControls() const
{
    std::vector<bool> shown;
    for (const Member& m : m_members)
        shown.push_back(m.field->Box()->IsShown());
    shown.push_back(m_shapeList->IsShown());
    shown.push_back(m_timeList->IsShown());
    for (const wxWindow* w : Switches())
        shown.push_back(w->IsShown());
    return shown;
}

void DynEqBand::RefreshMeters()
{
    // A meter's bar repaints itself when its LEDs change; the face around them stays.
    for (VumMeter* meter : {m_levelMeter, m_gainMeter}) {
        // Without a band no meters are built, so the pointers may be null.
        if (meter)
            meter->RefreshValue();
    }
}

void DynEqBand::ClearMeters()
{
    for (VumMeter* meter : {m_levelMeter, m_gainMeter}) {
        if (meter)
            meter->ClearValue();
    }
}

// The one path by which a typed, stepped or dragged value reaches the copy, the device and the
// field. It neither clamps nor notifies: callers limit the value first and post one notification
// when all their writes are done.
void DynEqBand::SetMember(const Member& member, int value)
{
    this->*member.copy = value;
    Write(m_band->*member.param, value);
    member.field->Show(value);
}

void DynEqBand::Step(const Member& member, int direction)
{
    if (!m_band)
        return;
    // Giving the box the focus runs OnSetFocus, so a click on a step button highlights the band
    // just as a click in the box does.
    member.field->Box()->SetFocus();
    // The step starts from the band's copy and not from the text in the box, so an entry that is
    // still being typed has no part in it.
    SetMember(member, (this->*member.limits).Clamp(this->*member.copy + direction));
    PostNotify(member.word);
}

// Text that could not be parsed leaves the copy and the device unchanged, but the notification is
// still posted.
void DynEqBand::Entered(const Member& member, bool parsed, int index)
{
    if (!m_band)
        return;
    if (parsed)
        SetMember(member, (this->*member.limits).Clamp(index));
    PostNotify(member.word);
}

// Reads the display setting on each call, so a changed setting takes effect the next time the
// field is shown. A shape other than 0, 1 or 2 gives an empty text.
wxString DynEqBand::BandwidthToText(int index) const
{
    // The parametric band as an EQ band of type 0, the shelves as one of type 2.
    if (m_shape == 0)
        return FormatShape(0, index, CurrentSettings().m_shapeDisplay);
    if (m_shape == 1 || m_shape == 2)
        return FormatShape(2, index, CurrentSettings().m_shapeDisplay);
    return wxString();
}

bool DynEqBand::BandwidthFromText(wxString text, int& index) const
{
    // The shape is tested first, so for the shelves the entry is refused without parsing and index
    // keeps its value. The text is a copy, so the caller's string is not altered.
    return m_shape == 0 && ParseBandShape(0, text, CurrentSettings().m_shapeDisplay, index);
}

// m_shape must already hold the new shape, because showing the bandwidth formats it for that
// shape.
void DynEqBand::ApplyShapeDefaults()
{
    SetMember(m_members[kGainMember], 76);
    SetMember(m_members[kBandMember], 19);
}

// Takes over the ten parameters of another band, held to the limits of this one, since the two
// need not share a range. A single notification follows the last write, so a receiver is told once
// and not for each value.
void DynEqBand::ApplyBand(const CDynEq& source)
{
    if (!m_band)
        return;
    Write(m_band->Freq, m_freq = m_freqLimits.Clamp(source.Freq.value));
    Write(m_band->Gain, m_gain = m_gainLimits.Clamp(source.Gain.value));
    Write(m_band->Band, m_bandwidth = m_bandLimits.Clamp(source.Band.value));
    Write(m_band->Thr, m_thresh = m_threshLimits.Clamp(source.Thr.value));
    Write(m_band->Type, m_shape = m_shapeLimits.Clamp(source.Type.value));
    Write(m_band->Atk, ClampToParam(m_atkLimits, source.Atk.value));
    Write(m_band->Rel, ClampToParam(m_relLimits, source.Rel.value));
    Write(m_band->Inv, ClampToParam(m_invLimits, source.Inv.value));
    Write(m_band->Side, ClampToParam(m_sideLimits, source.Side.value));
    Write(m_band->Byp, ClampToParam(m_bypLimits, source.Byp.value));
    PostNotify("SETDEFAULT");
}

void DynEqBand::PostNotify(const wxString& word)
{
    // The band number goes with each message, so a receiver can tell the bands apart.
    DevicePanel::PostNotify("DYNAMICEQ", word, m_number);
}

void DynEqBand::Highlight()
{
    m_highlighted = true;
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_freqField->Box(), m_gainField->Box(), m_bandField->Box(),
                                                        m_threshField->Box(), m_shapeList, m_timeList}) {
        w->SetForegroundColour(kRowHighlight);
        w->Refresh();
    }
}

void DynEqBand::Unhighlight()
{
    m_highlighted = false;
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_freqField->Box(), m_gainField->Box(), m_bandField->Box(),
                                                        m_threshField->Box(), m_shapeList, m_timeList}) {
        // A family without a colour of its own passes wxNullColour, which makes wxWidgets return
        // to the default text colour.
        w->SetForegroundColour(m_family->unhighlighted.IsOk() ? m_family->unhighlighted : wxNullColour);
        w->Refresh();
    }
}

void DynEqBand::OnShapeSelected(wxCommandEvent& event)
{
    event.Skip();
    if (!m_band || m_members.empty() || m_shapeList->GetSelection() == wxNOT_FOUND)
        return;
    // Reverses the subtraction in UpdateControls: position plus the lowest allowed shape is the
    // value.
    m_shape = m_shapeLimits.Clamp(m_shapeList->GetSelection() + m_shapeLimits.min);
    Write(m_band->Type, m_shape);
    // The order matters: the new shape is set first so that the defaults are shown in its terms,
    // and the access follows because the bandwidth may have become editable or not.
    ApplyShapeDefaults();
    ApplyAccessState(CurrentAccessOptions());
    PostNotify("TYPE");
}

void DynEqBand::OnTimeSelected(wxCommandEvent& event)
{
    event.Skip();
    if (!m_band)
        return;
    m_timePreset = m_timeList->GetSelection();
    // Attack and release get the same number; preset 3, for example, writes 19 to both.
    const int value = TimePresetValue(m_timePreset);
    Write(m_band->Atk, value);
    Write(m_band->Rel, value);
    ApplyAccessState(CurrentAccessOptions());
    PostNotify("TIME");
}

void DynEqBand::OnAboveToggled(wxCommandEvent&)
{
    // The new state follows the band's value, not the toggle's.
    SetAbove(m_aboveValue == 1 ? 0 : 1);
}

void DynEqBand::OnSideToggled(wxCommandEvent&)
{
    // Any non-zero value counts as side, so the toggle takes it to 0 and takes 0 to 1.
    SetSide(m_sideValue != 0 ? 0 : 1);
}

void DynEqBand::SetAbove(int value)
{
    if (!m_band)
        return;
    m_aboveValue = value;
    // Redraws even if the value is unchanged: a check button flips itself when clicked, so
    // pressing the half that is already set would otherwise leave neither half checked.
    ShowAbove();
    Write(m_band->Inv, m_aboveValue);
    ApplyAccessState(CurrentAccessOptions());
    PostNotify("INV");
}

void DynEqBand::SetSide(int value)
{
    if (!m_band)
        return;
    m_sideValue = value;
    // Serves both designs, and for the check pair restores a half that was pressed while already
    // set, as in SetAbove.
    ShowSide("Normal");
    Write(m_band->Side, m_sideValue);
    ApplyAccessState(CurrentAccessOptions());
    PostNotify("SIDE");
}

void DynEqBand::OnOnOffClicked(wxCommandEvent&)
{
    if (!m_band)
        return;
    m_off = !m_off;
    ShowOnOff();
    // The parameter is 1 while the band is on, the reverse of m_off.
    Write(m_band->Byp, m_off ? 0 : 1);
    PostNotify("BYPASS");
}

void DynEqBand::OnOnChecked(wxCommandEvent&)
{
    if (!m_band)
        return;
    // The button has flipped itself: its new state is written.
    m_off = !m_onCheck->IsChecked();
    ShowOnOff();
    Write(m_band->Byp, m_off ? 0 : 1);
    PostNotify("BYPASS");
}

void DynEqBand::OnSetFocus(wxFocusEvent& event)
{
    Highlight();
    PostNotify("SETFOCUS");
    // Skipping passes the event on to the native control, which needs it to take the focus
    // properly.
    event.Skip();
}

void DynEqBand::OnKillFocus(wxFocusEvent& event)
{
    Unhighlight();
    // Some families announce that the focus has left; for the others only the highlight is
    // removed.
    if (m_family->focusLossNotifies)
        PostFocusCleared();
    Refresh();
    event.Skip();
}

// Bound only in families where focus loss notifies. In the others, leaving a value box does not
// remove the highlight; that happens when a list or button loses the focus or the graph selects
// another band.
void DynEqBand::OnFieldKillFocus(wxFocusEvent& event, const ValueField& field)
{
    // A changed text is applied by the field and keeps the band red.
    if (!field.Box()->IsModified()) {
        Unhighlight();
        PostFocusCleared();
        Refresh();
    }
    event.Skip();
}

void DynEqBand::PostFocusCleared()
{
    // Uses the same word as gaining the focus, with 256 in the place of the band number.
    DevicePanel::PostNotify("DYNAMICEQ", "SETFOCUS", 256);
}

// The event's string names the handle and its extra long carries the amount. A drag that is
// switched off in the settings, or an unknown name, leaves `changed` null and ends without a write
// or a notification.
void DynEqBand::OnGraphDrag(wxCommandEvent& event)
{
    if (!m_band || m_members.empty())
        return;
    const CSettings& settings = CurrentSettings();
    const wxString what = event.GetString();
    const long value = event.GetExtraLong();
    const Member* changed = nullptr;
    int index = 0;
    if (what == "FREQ" && settings.m_frequencyDrag) {
        changed = &m_members[kFreqMember];
        // The graph works in Hz and dB, so the value is converted to an index before it is
        // clamped.
        index = HzToFreqIndex(static_cast<double>(value));
    } else if (what == "GAIN" && settings.m_gainDrag) {
        changed = &m_members[kGainMember];
        index = DbToGainIndex(static_cast<double>(value));
    } else if (what == "BANDSHAPE" && settings.m_gainDrag && m_shape == 0) {
        changed = &m_members[kBandMember];
        // Unlike the other two, this amount is a change and not a new value: a bandwidth of 19 and
        // a drag of -3 give 16. It applies to shape 0 only, the one shape with an editable
        // bandwidth.
        index = m_bandwidth + static_cast<int>(value);
    }
    if (!changed)
        return;
    SetMember(*changed, (this->*changed->limits).Clamp(index));
    PostNotify(changed->word);
}

void DynEqBand::OnGraphSelect(wxCommandEvent& event)
{
    // The event carries the number of the selected band: a match highlights this band and posts
    // the same message as a focus change, any other number only removes the highlight.
    if (event.GetInt() == m_number) {
        Highlight();
        PostNotify("SETFOCUS");
    } else {
        Unhighlight();
    }
    Refresh();
}

} // namespace sonvia

BrisaDynEqpanel::BrisaDynEqpanel(wxWindow* parent, CDynEq* band, CDeviceNode* node)
{
    // The three panels differ only in the table row they pass, which sets the control ids, the
    // look, the button design and the handling of focus loss.
    CreateBand(parent, band, node, sonvia::PanelRows<sonvia::family::Brisa>::eq);
}

RuvoDynEqpanel::RuvoDynEqpanel(wxWindow* parent, CDynEq* band, CDeviceNode* node)
{
    CreateBand(parent, band, node, sonvia::PanelRows<sonvia::family::Ruvo>::eq);
}

LmDynEqpanel::LmDynEqpanel(wxWindow* parent, CDynEq* band, CDeviceNode* node)
{
    CreateBand(parent, band, node, sonvia::PanelRows<sonvia::family::Lm>::eq);
}

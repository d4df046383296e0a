/*
 * Keeps one equaliser band on screen and in the device in step through a row of controls.
 * CreateRow stores the family, band and limits, which CreateControls needs while it builds the
 * row. Values read from the band are held as copies in the row; steppers, typed text, the type
 * list and graph handles change a copy and send the value out through Write. The filter type
 * decides which controls can be used and how the bandwidth reads, so it is stored before anything
 * that depends on it. User edits finish with a notification that the section handles before the
 * call returns.
 */
#include "panels/eq/ParEqRow.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "appstate/COptions.h"
#include "appstate/CSettings.h"
#include "devices/EqTypeCapability.h"
#include "devices/LabelLists.h"
#include "devices/scales/ValueScales.h"
#include "model/CParEq.h"
#include "panels/common/AccessRule.h"
#include "panels/common/ColourButton.h"
#include "panels/common/PanelFamily.h"
#include "panels/eq/EqFamily.h"
#include "panels/eq/EqTables.h"
#include "panels/plot/GraphicPlotFrame.h"
#include "widgets/KitFont.h"
#include "widgets/PanelNotify.h"
#include "widgets/plot/zwxGraphicPlot.h"
#include "widgets/zwxSpinButton.h"
#include "widgets/plot/zwxPalettes.h"

// wxWidgets can make these classes by name through their default constructors. An object made that
// way has not run CreateRow, so its family pointer is still null and it has no controls. The class
// info names wxPanel as the base, so a runtime kind check does not see ParEqRow in between.
wxIMPLEMENT_DYNAMIC_CLASS(BrisaParEqpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RuvoParEqpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmParEqpanel, wxPanel);

namespace sonvia {

// One edited value of the row: its parameter, the row's copy, its limits, its field and
// the word its changes are told with.
struct ParEqRow::Member {
    // Pointers to members rather than addresses: the description holds no band or row of its own
    // and can be copied into handlers that outlive the array it came from.
    CBaseData CParEq::*param;
    int ParEqRow::*copy;
    ValueLimits ParEqRow::*limits;
    // Owned by the row's unique_ptr; the description must not outlive the row.
    ValueField* field;
    const char* word;
};

namespace {

// A position on the frequency scale, not hertz. m_freq starts with the same position.
constexpr int kFreq1k = 120;

// Offsets of the row's controls from the family's first id.
enum RowId { kOnOff, kFreqDown, kFreqBox, kFreqUp, kGainDown, kGainBox, kGainUp, kBandDown, kBandBox, kBandUp,
             kSlopeDown, kSlopeBox, kSlopeUp, kTypeList, kClear };

} // namespace

void ApplyRowLook(const PanelFamily& family, wxWindow& control)
{
    if (family.boxedLook)
        ApplyFamilyLook(family, control);
    else
        control.SetFont(KitFont(8));
}

std::vector<int> ParEqRow::ColumnWidths() const
{
    // A column's pitch: its width and the gap after it, so that heads laid side by side
    // stand over their columns.
    auto* grid = static_cast<wxGridBagSizer*>(GetSizer());
    // The sizer works out its column widths in CalcMin; without it they would be missing or left
    // from an earlier layout.
    grid->CalcMin();
    const wxArrayInt& columns = grid->GetColWidths();
    std::vector<int> widths;
    // The last column has no gap after it. With a gap of 1, columns of 37, 68 and 27 give 38, 69
    // and 27.
    for (size_t i = 0; i < columns.size(); ++i)
        widths.push_back(columns[i] + (i + 1 < columns.size() ? grid->GetHGap() : 0));
    return widths;
}

// Widens by adding a spacer below the control instead of resizing the control. The cell in the
// second row can hold one item, so a column is to be widened once. Nothing happens when the column
// has no control or is already wide enough.
void ParEqRow::WidenColumn(int column, int width)
{
    auto* grid = static_cast<wxGridBagSizer*>(GetSizer());
    wxGBSizerItem* item = grid->FindItemAtPosition(wxGBPosition(0, column));
    if (!item || item->GetSize().x + 2 * item->GetBorder() >= width)
        return;
    item->SetFlag(item->GetFlag() | wxALIGN_CENTER_HORIZONTAL);
    // An empty second row holds the column open.
    grid->Add(width, 0, wxGBPosition(1, column));
    // Refits the row to its new minimum size, which the spacer has just raised.
    grid->SetSizeHints(this);
}

void AllowLongTyping(ValueField& field)
{
    // Bound after the field's own handler, so it runs first: a printable key the field
    // would refuse for its length goes into the box here.
    field.WhenBoxMade([](wxTextCtrl& made) {
        wxTextCtrl* box = &made;
        box->Bind(wxEVT_CHAR, [box](wxKeyEvent& event) {
            const wxChar typed = event.GetUnicodeKey();
            // Keys without a character, such as the arrows, give 0 here and go on to the usual
            // handling, as do Backspace, Enter, Delete and shortcuts.
            if (typed < 32 || typed == 127 || event.HasModifiers()) {
                event.Skip();
                return;
            }
            long from = 0;
            long to = 0;
            box->GetSelection(&from, &to);
            // Counts the length the text would have after the key, with the selection replaced. If
            // the limit is five, "1000h" with nothing selected gives 5 - 0 + 1 = 6 and the key is
            // inserted below; with two characters selected it gives 4 and the field takes the key
            // itself.
            if (static_cast<long>(box->GetValue().length()) - (to - from) + 1 <= ValueField::kMaxTyped) {
                event.Skip();
                return;
            }
            // The event is not skipped on this path, so the field's own handler does not see the
            // key and cannot refuse it.
            box->Replace(from, to, wxString(typed));
            // Leaving the box applies its text only when it is marked as modified, and
            // OnFieldKillFocus asks for the same mark. A character put in by code has to set it
            // like a typed one.
            box->MarkDirty();
        });
    });
}

ParEqRow::~ParEqRow() = default;

// A null band is accepted: the limits keep their defaults from the header, and the methods that
// would read or write the band return early.
bool ParEqRow::CreateRow(wxWindow* parent, CParEq* band, CDeviceNode* node, const EqFamily& family)
{
    m_family = &family;
    m_band = band;
    BindNode(node);
    if (band) {
        m_index = band->GraphInfo.index;
        m_freqLimits.TakeDescriptor(band->Freq);
        m_gainLimits.TakeDescriptor(band->Gain);
        m_bandLimits.TakeDescriptor(band->Band);
        m_slopeLimits.TakeDescriptor(band->Slope);
        m_typeLimits.TakeDescriptor(band->Type);
        m_flatMin = band->Flat.GlobalInfo.min;
        m_flatMax = band->Flat.GlobalInfo.max;
    }
    // Comes last because building the controls needs the family set above, and the type list is
    // filled from the type limits.
    return CreatePanel(parent, wxID_ANY, wxTAB_TRAVERSAL | wxBORDER_NONE);
}

void ParEqRow::CreateControls()
{
    const int id = m_family->parEqFirstId;
    const PanelFamily& look = *m_family->look;
    auto* grid = new wxGridBagSizer(0, 1);
    SetSizer(grid);

    // The label is a placeholder until UpdateFromDevice writes the band number; without a band it
    // stays.
    m_flatButton = new ColourButton(this, id + kOnOff, "Eq1", wxSize(35, 20), ColourButton::kPush);
    grid->Add(m_flatButton, wxGBPosition(0, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 1);

    const auto field = [&](int first, int width, long style, ValueField::Formatter format, ValueField::Parser parse) {
        auto f = std::make_unique<ValueField>(this, ValueField::Ids{id + first, id + first + 1, id + first + 2},
                                              std::move(format), std::move(parse),
                                              ValueField::FocusLoss::ApplyWhenModified, width, wxTE_RIGHT | style);
        ApplyRowLook(look, *f->Box());
        AllowLongTyping(*f);
        return f;
    };
    // The formatter and parser turn a scale position into text and back, so the fields, the copies
    // and the device all work in positions.
    m_freqField = field(kFreqDown, 66, wxBORDER_SUNKEN, FormatFreq, ParseFreq);
    m_gainField = field(kGainDown, 66, 0, FormatGain, ParseGain);
    // These two go through the row because the text of a bandwidth depends on the current filter
    // type and on a display setting, both looked up at each call.
    m_bandField = field(kBandDown, 70, 0, [this](int n) { return BandwidthToText(n); },
                        [this](wxString& text, int& n) { return ParseBandwidth(text, n); });
    m_slopeField = field(kSlopeDown, 84, 0, FormatSlope, ParseSlope);

    // The order here is the order on screen: the loop below puts the four fields into columns 1 to
    // 4.
    Member members[] = {
        {&CParEq::Freq, &ParEqRow::m_freq, &ParEqRow::m_freqLimits, m_freqField.get(), "FREQ"},
        {&CParEq::Gain, &ParEqRow::m_gain, &ParEqRow::m_gainLimits, m_gainField.get(), "GAIN"},
        {&CParEq::Band, &ParEqRow::m_bandwidth, &ParEqRow::m_bandLimits, m_bandField.get(), "BAND"},
        {&CParEq::Slope, &ParEqRow::m_slope, &ParEqRow::m_slopeLimits, m_slopeField.get(), "SLOPE"},
    };
    int column = 1;
    for (const Member& m : members) {
        ValueField& f = *m.field;
        grid->Add(f.GetSizer(), wxGBPosition(0, column++), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 1);
        // The description is captured by copy, since the array is gone when this method returns.
        f.onStep = [this, m](int direction) { Step(m, direction); };
        f.onEntered = [this, m](bool parsed, int index) { Entered(m, parsed, index); };
        f.Box()->Bind(wxEVT_SET_FOCUS, &ParEqRow::OnSetFocus, this);
        // The reference is to the field object the row owns, not to the loop variable, so it stays
        // good after the loop.
        f.Box()->Bind(wxEVT_KILL_FOCUS, [this, &f](wxFocusEvent& e) { OnFieldKillFocus(e, f); });
    }

    // The first entry stands for the lowest permitted type, not for type 0. UpdateFromDevice and
    // OnTypeSelected subtract and add that minimum.
    m_typeList = new wxComboBox(this, id + kTypeList, wxString(), wxDefaultPosition, wxSize(130, 20),
                                LabelRange(EqTypeLabels, m_typeLimits.min, m_typeLimits.max), wxCB_READONLY);
    ApplyRowLook(look, *m_typeList);
    grid->Add(m_typeList, wxGBPosition(0, column++), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    m_clearButton = new wxButton(this, id + kClear, m_family->resetLabel, wxDefaultPosition, wxSize(25, 19),
                                 wxBORDER_NONE);
    if (m_family->resetBack.IsOk())
        m_clearButton->SetBackgroundColour(m_family->resetBack);
    if (m_family->resetText.IsOk())
        m_clearButton->SetForegroundColour(m_family->resetText);
    grid->Add(m_clearButton, wxGBPosition(0, column), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 1);

    for (wxWindow* w : std::initializer_list<wxWindow*>{m_flatButton, m_typeList, m_clearButton}) {
        w->Bind(wxEVT_SET_FOCUS, &ParEqRow::OnSetFocus, this);
        w->Bind(wxEVT_KILL_FOCUS, &ParEqRow::OnKillFocus, this);
    }
    m_flatButton->Bind(wxEVT_BUTTON, &ParEqRow::OnFlatButton, this);
    m_typeList->Bind(wxEVT_COMBOBOX, &ParEqRow::OnTypeSelected, this);
    m_clearButton->Bind(wxEVT_BUTTON, &ParEqRow::OnClearButton, this);
    Bind(EVT_PLOT_HANDLE_CHANGE, &ParEqRow::OnGraphDrag, this);
    Bind(EVT_PLOT_HANDLE_SELECT, &ParEqRow::OnGraphSelect, this);

    // The values come first because both steps after it look at m_type. The access step comes last
    // because it joins the access rules with the type's abilities, while EnableByFilterType knows
    // the type alone.
    UpdateFromDevice();
    EnableByFilterType();
    ApplyAccessState(CurrentAccessOptions());
}

void ParEqRow::UpdateFromDevice()
{
    if (!m_band)
        return;
    m_flat = m_band->Flat.value == 1;
    m_type = m_band->Type.value;
    m_freq = m_band->Freq.value;
    m_gain = m_band->Gain.value;
    m_bandwidth = m_band->Band.value;
    m_slope = m_band->Slope.value;
    ShowFlatState();
    m_flatButton->SetLabel(wxString::Format("EQ %d", m_index + 1));
    // With a minimum of 2, type 5 is entry 3. A type outside the list leaves nothing selected.
    // Setting the selection from code raises no event, so the refresh is not written back to the
    // device.
    const int position = m_type - m_typeLimits.min;
    m_typeList->SetSelection(position >= 0 && position < static_cast<int>(m_typeList->GetCount()) ? position
                                                                                                 : wxNOT_FOUND);
    ShowValues();
}

void ParEqRow::ShowFlatState()
{
    // Seven colours are used, for indexes 0 to 6; any other index takes the first.
    const int colour = m_index >= 0 && m_index < 7 ? m_index : 0;
    m_flatButton->SetBackgroundColour(m_flat ? BandColoursDark[colour] : BandColours[colour]);
    m_flatButton->SetForegroundColour(m_flat ? *wxWHITE : *wxBLACK);
    // The list needs both the flat state and a type that permits a change. ApplyAccessState uses
    // the same two conditions, and they should be kept alike.
    m_typeList->Enable(m_flat && GetEqTypeCapability(m_type).typeList);
}

void ParEqRow::ShowValues()
{
    const std::pair<ValueField*, int> shown[] = {
        {m_freqField.get(), m_freq}, {m_gainField.get(), m_gain}, {m_bandField.get(), m_bandwidth},
        {m_slopeField.get(), m_slope}};
    for (const auto& [field, value] : shown)
        field->Show(value);
}

// Combines two questions for each group: what the user may do with the parameter, and what the
// filter type can use. The type can only turn Enabled into Disabled, so a hidden group stays
// hidden whatever the type.
void ParEqRow::ApplyAccessState(const COptions& options)
{
    if (!m_band)
        return;
    const EqTypeCapability cap = GetEqTypeCapability(m_type);
    const auto group = [&](const CBaseData& param, bool capable, std::initializer_list<wxWindow*> windows) {
        Access access = AccessRule(options, param.GlobalInfo);
        if (access == Access::Enabled && !capable)
            access = Access::Disabled;
        ApplyAccess(access, windows);
        return access;
    };
    group(m_band->Flat, cap.onOff, {m_flatButton});
    const auto fieldGroup = [&](const CBaseData& param, bool capable, ValueField& f) {
        group(param, capable, {f.Box(), f.Down(), f.Up()});
    };
    fieldGroup(m_band->Freq, cap.freq, *m_freqField);
    fieldGroup(m_band->Gain, cap.gain, *m_gainField);
    fieldGroup(m_band->Band, cap.band, *m_bandField);
    fieldGroup(m_band->Slope, cap.slope, *m_slopeField);
    group(m_band->Type, cap.typeList && m_flat, {m_typeList});

    // The reset button ("C" or "d") writes five parameters whatever their groups show: it
    // goes with the row's groups and works only when all five may be edited.
    const bool shown = AccessRule(options.m_accessLevel, options.m_advancedMode != 0, true, true) != Access::Hidden;
    bool editable = true;
    // The type is not in this list because ClearBand leaves it alone; a locked type does not block
    // the button.
    for (const CBaseData* p : {&m_band->Flat, &m_band->Freq, &m_band->Gain, &m_band->Band, &m_band->Slope})
        editable = editable && AccessRule(options, p->GlobalInfo) == Access::Enabled;
    ApplyAccess(shown ? (editable ? Access::Enabled : Access::Disabled) : Access::Hidden, {m_clearButton});
    // Groups may have been shown or hidden, so the columns are laid out again.
    Layout();
}

// Looks at the filter type alone and can enable a control that the access rules would lock, so
// ApplyAccessState has to follow it.
void ParEqRow::EnableByFilterType()
{
    const EqTypeCapability cap = GetEqTypeCapability(m_type);
    const std::pair<ValueField*, bool> groups[] = {
        {m_freqField.get(), cap.freq}, {m_gainField.get(), cap.gain}, {m_bandField.get(), cap.band},
        {m_slopeField.get(), cap.slope}};
    for (const auto& [field, on] : groups) {
        for (wxWindow* w : std::initializer_list<wxWindow*>{field->Box(), field->Down(), field->Up()})
            w->Enable(on);
    }
    m_typeList->Enable(cap.typeList);
}

// Takes the value as it is and does not redraw: callers clamp where that is needed and show the
// result themselves.
void ParEqRow::Store(CBaseData& param, int& copy, int value)
{
    Write(param, value);
    copy = value;
}

// Leaves m_flat as it was, so ClearBand can send a passing 1 and still know which state to put
// back.
void ParEqRow::StoreFlat(int value)
{
    Write(m_band->Flat, value);
}

void ParEqRow::SetMember(const Member& member, int value)
{
    Store(m_band->*member.param, this->*member.copy, value);
    member.field->Show(value);
}

// Counts from the row's copy, not from text being typed. With limits of 0 to 220, a step up from
// 220 gives 221 and is clamped back to 220, which is still written and told.
void ParEqRow::Step(const Member& member, int direction)
{
    if (!m_band)
        return;
    member.field->Box()->SetFocus();
    SetMember(member, (this->*member.limits).Clamp(this->*member.copy + direction));
    PostNotify(member.word);
}

// Text that could not be parsed writes nothing and keeps the old value, yet the section is told
// all the same.
void ParEqRow::Entered(const Member& member, bool parsed, int index)
{
    if (!m_band)
        return;
    if (parsed)
        SetMember(member, (this->*member.limits).Clamp(index));
    PostNotify(member.word);
}

// Must use the same type and display setting as ParseBandwidth, or a text shown here could be read
// back as another position.
wxString ParEqRow::BandwidthToText(int index) const
{
    return FormatShape(m_type, index, CurrentSettings().m_shapeDisplay);
}

bool ParEqRow::ParseBandwidth(wxString text, int& index) const
{
    return ParseBandShape(m_type, text, CurrentSettings().m_shapeDisplay, index);
}

// Expects m_type to hold the new type already. It does not notify; OnTypeSelected does so once
// everything is written.
void ParEqRow::ApplyTypeDefaults()
{
    if (!m_band)
        return;
    const EqTypeDefaults d = GetEqTypeDefaults(m_type, false);
    if (d.setsFreq)
        Store(m_band->Freq, m_freq, kFreq1k);
    // These three go out without clamping, so the table's values have to fit the band's limits.
    Store(m_band->Gain, m_gain, d.gain);
    Store(m_band->Band, m_bandwidth, d.band);
    Store(m_band->Slope, m_slope, d.slope);
    ShowValues();
}

// Sends 1 for the flat value, then the four values, then the state held in m_flat. A row with
// m_flat false therefore sends 1 and later 0. The button needs no redraw because m_flat does not
// change.
void ParEqRow::ClearBand()
{
    if (!m_band)
        return;
    const EqTypeDefaults d = GetEqTypeDefaults(m_type, true);
    StoreFlat(1);
    Store(m_band->Freq, m_freq, kFreq1k);
    Store(m_band->Gain, m_gain, d.gain);
    Store(m_band->Band, m_bandwidth, d.band);
    Store(m_band->Slope, m_slope, d.slope);
    StoreFlat(m_flat ? 1 : 0);
    ShowValues();
}

// Writes past the row's copies, so the row shows the old values until UpdateFromDevice runs.
void ParEqRow::ApplyBand(const CParEq& source)
{
    if (!m_band)
        return;
    // The source is held to this band's limits, not to its own, since the two may differ.
    const auto clamped = [](const ValueLimits& limits, const CBaseData& param) { return limits.Clamp(param.value); };
    StoreFlat(1);
    Write(m_band->Freq, clamped(m_freqLimits, source.Freq));
    Write(m_band->Gain, clamped(m_gainLimits, source.Gain));
    Write(m_band->Band, clamped(m_bandLimits, source.Band));
    Write(m_band->Slope, clamped(m_slopeLimits, source.Slope));
    Write(m_band->Type, clamped(m_typeLimits, source.Type));
    // Goes last, so that the source's own state takes effect after its values. std::clamp requires
    // the minimum not to exceed the maximum.
    StoreFlat(std::clamp(source.Flat.value, m_flatMin, m_flatMax));
    PostNotify("SETDEFAULT");
}

// The handlers have run when this returns, so callers store their values before they call it.
void ParEqRow::PostNotify(const wxString& word)
{
    wxCommandEvent event = MakePanelNotify(this, "STATICEQ", word, m_index);
    ProcessWindowEvent(event);
}

void ParEqRow::HighlightBand()
{
    if (m_highlighted)
        return;
    m_highlighted = true;
    // The on/off button is left out because ShowFlatState sets its text colour.
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_freqField->Box(), m_gainField->Box(), m_bandField->Box(),
                                                        m_slopeField->Box(), m_typeList}) {
        w->SetForegroundColour(kRowHighlight);
        w->Refresh();
    }
}

void ParEqRow::UnhighlightBand()
{
    // Repainting a row's controls is what a notification costs most: only a change is drawn.
    if (!m_highlighted)
        return;
    m_highlighted = false;
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_freqField->Box(), m_gainField->Box(), m_bandField->Box(),
                                                        m_slopeField->Box(), m_typeList}) {
        // A null colour makes wxWidgets return to the control's default text colour.
        w->SetForegroundColour(m_family->unhighlighted.IsOk() ? m_family->unhighlighted : wxNullColour);
        w->Refresh();
    }
}

void ParEqRow::OnFlatButton(wxCommandEvent&)
{
    if (!m_band)
        return;
    m_flat = !m_flat;
    StoreFlat(m_flat ? 1 : 0);
    ShowFlatState();
    PostNotify("FLAT");
}

// The new type is stored first: the defaults, the bandwidth text and the access state are all
// worked out from m_type. With a minimum of 2, entry 3 is stored as type 5.
void ParEqRow::OnTypeSelected(wxCommandEvent& event)
{
    event.Skip();
    if (!m_band || m_typeList->GetSelection() == wxNOT_FOUND)
        return;
    Store(m_band->Type, m_type, m_typeLimits.Clamp(m_typeList->GetSelection() + m_typeLimits.min));
    ApplyTypeDefaults();
    ApplyAccessState(CurrentAccessOptions());
    PostNotify("TYPE");
}

void ParEqRow::OnClearButton(wxCommandEvent&)
{
    ClearBand();
    PostNotify("SETDEFAULT");
}

void ParEqRow::OnSetFocus(wxFocusEvent& event)
{
    HighlightBand();
    Refresh();
    PostNotify("SETFOCUS");
    // Focus events have to be passed on, or the native control may not handle its caret and focus
    // properly.
    event.Skip();
}

void ParEqRow::OnKillFocus(wxFocusEvent& event)
{
    UnhighlightBand();
    Refresh();
    if (m_family->focusLossNotifies) {
        // Built by hand because PostNotify would send this row's index. kNoBand tells the section
        // that no band has the focus.
        wxCommandEvent notify = MakePanelNotify(this, "STATICEQ", "SETFOCUS", kNoBand);
        ProcessWindowEvent(notify);
    }
    event.Skip();
}

// While a changed text waits to be applied, the row stays highlighted and no kNoBand notice goes
// out.
void ParEqRow::OnFieldKillFocus(wxFocusEvent& event, ValueField& field)
{
    // Runs before the field applies a changed text; an unchanged one only loses the red.
    if (!field.Box()->IsModified())
        OnKillFocus(event);
    else
        event.Skip();
}

// The event's string names the quantity and its extra long carries the amount. Frequency arrives
// in hertz and gain in decibels, both converted to scale positions; BANDSHAPE is a number of steps
// from the present value. A drag that the settings or the filter type do not permit changes
// nothing and is not told.
void ParEqRow::OnGraphDrag(wxCommandEvent& event)
{
    if (!m_band)
        return;
    const CSettings& settings = CurrentSettings();
    const wxString what = event.GetString();
    const long value = event.GetExtraLong();
    // The same four descriptions as in CreateControls; a change to one set belongs in the other.
    Member freq{&CParEq::Freq, &ParEqRow::m_freq, &ParEqRow::m_freqLimits, m_freqField.get(), "FREQ"};
    Member gain{&CParEq::Gain, &ParEqRow::m_gain, &ParEqRow::m_gainLimits, m_gainField.get(), "GAIN"};
    Member band{&CParEq::Band, &ParEqRow::m_bandwidth, &ParEqRow::m_bandLimits, m_bandField.get(), "BAND"};
    Member slope{&CParEq::Slope, &ParEqRow::m_slope, &ParEqRow::m_slopeLimits, m_slopeField.get(), "SLOPE"};
    Member* changed = nullptr;
    int index = 0;
    if (what == "FREQ" && settings.m_frequencyDrag) {
        changed = &freq;
        index = HzToFreqIndex(static_cast<double>(value));
    } else if (what == "GAIN" && settings.m_gainDrag && (m_type == 0 || (m_type >= 2 && m_type <= 7))) {
        changed = &gain;
        index = DbToGainIndex(static_cast<double>(value));
    } else if (what == "BANDSHAPE" && settings.m_gainDrag) {
        // The handle moves the bandwidth or the slope, depending on the type; types 2, 3, 5 and 6
        // have neither. For type 0 at bandwidth 19, a value of -3 gives 16.
        if (m_type == 0 || m_type == 1 || (m_type >= 8 && m_type <= 13))
            changed = &band;
        else if (m_type == 4 || m_type == 7)
            changed = &slope;
        if (changed)
            index = this->*changed->copy + static_cast<int>(value);
    }
    if (!changed)
        return;
    SetMember(*changed, (this->*changed->limits).Clamp(index));
    PostNotify(changed->word);
}

// Selecting a handle marks the row and tells the section as focus would, but the keyboard focus
// stays where it is. A row with another index drops its highlight without a notice.
void ParEqRow::OnGraphSelect(wxCommandEvent& event)
{
    if (event.GetInt() == m_index) {
        HighlightBand();
        PostNotify("SETFOCUS");
    } else {
        UnhighlightBand();
    }
    Refresh();
}

} // namespace sonvia

// The three panels differ in the family entry they pass, which brings the ids, look and colours.
// CreateRow runs inside the constructor, so a Write override in a class derived from this one is
// not yet in effect.
BrisaParEqpanel::BrisaParEqpanel(wxWindow* parent, CParEq* band, CDeviceNode* node)
{
    CreateRow(parent, band, node, sonvia::PanelRows<sonvia::family::Brisa>::eq);
}

RuvoParEqpanel::RuvoParEqpanel(wxWindow* parent, CParEq* band, CDeviceNode* node)
{
    CreateRow(parent, band, node, sonvia::PanelRows<sonvia::family::Ruvo>::eq);
}

LmParEqpanel::LmParEqpanel(wxWindow* parent, CParEq* band, CDeviceNode* node)
{
    CreateRow(parent, band, node, sonvia::PanelRows<sonvia::family::Lm>::eq);
}

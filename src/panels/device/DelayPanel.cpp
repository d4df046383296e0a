/*
 * Turns a delay held in samples into text in one of six units and back, and sends changes to the
 * device block. Typed text goes through ParseDelayText and Enter, spin clicks through Step, and a
 * unit choice through SelectUnit; m_value and m_unit carry the state between them. Construct has
 * to settle the sample rate and the limits before CreateControls runs, which sizes the value field
 * and fills the unit list from them. Without a block the setters and UpdateFromDevice do nothing.
 */
#include "panels/device/DelayPanel.h"

#include <cmath>
#include <limits>

#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "devices/LabelLists.h"
#include "devices/scales/SpeedOfSoundTable.h"
#include "devices/scales/ValueScales.h"
#include "util/NameText.h"
#include "model/CDelay.h"
#include "net/CDeviceNode.h"
#include "panels/common/AccessRule.h"
#include "panels/common/ValueField.h"
#include "widgets/zwxSpinButton.h"

namespace sonvia {

namespace {

// What a unit is typed and shown as.
struct UnitForm {
    const char* word;
    const char* format;
};

// Indexed by the unit number, so the order has to match the cases in TextIn and ValueToSamples.
constexpr UnitForm kUnitForms[DelayPanel::kUnits] = {
    {"us", "%4.1f"}, {"ms", "%4.3f"}, {"mm", "%4.1f"}, {"m", "%4.2f"}, {"in", "%4.2f"}, {"ft", "%4.1f"},
};

// Half up, an out-of-int value at the nearer end.
int Nearest(double x)
{
    // 2.5 gives 3 and -2.5 gives -2.
    return SaturatedIndex(std::floor(x + 0.5));
}

// The single-precision factors the typed values always went through.
const double kMicro = static_cast<double>(0.000001f);
const double kMilli = static_cast<double>(0.001f);
const double kInch = static_cast<double>(0.0254f);
constexpr double kFoot = 0.3048;

} // namespace

DelayPanel::DelayPanel(const PanelFamily& family) : m_family(&family) {}

DelayPanel::DelayPanel(const PanelFamily& family, const CompactDelayRow& compact)
    : m_family(&family), m_compact(&compact)
{
}

// Defined here because the unique_ptr needs the complete ValueField type to destroy it, and the
// header just declares it.
DelayPanel::~DelayPanel() = default;

void DelayPanel::Construct(wxWindow* parent, CDelay* block, CDeviceNode* node, wxWindowID id)
{
    BindNode(node);
    m_block = block;
    m_sampleRate = DelaySampleRate(*m_family, node ? node->GetTypeCode() : -1);
    if (block) {
        m_valueMin = block->Dly.GlobalInfo.min;
        m_valueMax = block->Dly.GlobalInfo.max;
        m_unitMin = block->DUnit.GlobalInfo.min;
        m_unitMax = block->DUnit.GlobalInfo.max;
        // A maximum of 0 in the descriptor is replaced by the family's own for the value and by
        // kUnits for the unit. Families whose delayMaxWhenZero is 0 keep the zero.
        if (!m_compact && m_family->delayMaxWhenZero != 0) {
            if (m_valueMax == 0)
                m_valueMax = m_family->delayMaxWhenZero;
            if (m_unitMax == 0)
                m_unitMax = kUnits;
        }
    }
    // The compact form ignores the id passed in and takes the one in its row; the full form uses
    // the passed id only if the family's ownWindowId is set.
    if (m_compact)
        CreatePanel(parent, m_compact->window, wxBORDER_NONE);
    else
        CreatePanel(parent, m_family->ownWindowId ? id : wxID_ANY, m_family->border);
}

void DelayPanel::CreateControls()
{
    if (m_compact)
        PlaceCompact();
    else
        PlaceFull();
    // Both calls use m_valueField and m_unitList directly, so the controls have to be placed
    // first.
    UpdateFromDevice(256, 256, 256, 256);
    ApplyAccessState(CurrentAccessOptions());
}

void DelayPanel::PlaceFull()
{
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 20));
    SetSizer(grid);
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;

    m_valueLabel = new wxStaticText(this, wxID_STATIC, "Delay Value:", wxDefaultPosition, wxDefaultSize, 0,
                                    "staticText");
    grid->Add(m_valueLabel, wxGBPosition(0, 0), wxGBSpan(1, 1), cell, 5);
    MakeValueField(m_family->delay, 70, 0);
    grid->Add(m_valueField->GetSizer(), wxGBPosition(0, 1), wxGBSpan(1, 1), cell, 5);

    m_unitLabel = new wxStaticText(this, wxID_STATIC, "Delay Unit:", wxDefaultPosition, wxDefaultSize, 0,
                                   "staticText");
    grid->Add(m_unitLabel, wxGBPosition(1, 0), wxGBSpan(1, 1), cell, 5);
    MakeUnitList(m_family->delay, wxSize(135, -1));
    grid->Add(m_unitList, wxGBPosition(1, 1), wxGBSpan(1, 1), cell, 5);
}

void DelayPanel::PlaceCompact()
{
    auto* grid = new wxGridBagSizer(0, 0);
    SetSizer(grid);
    m_caption = new wxStaticText(this, wxID_STATIC, "Delay", wxDefaultPosition, wxDefaultSize,
                                 wxALIGN_CENTRE_HORIZONTAL, "staticText");
    grid->Add(m_caption, wxGBPosition(0, 0), wxGBSpan(1, 1), wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    MakeValueField(m_compact->ids, 75, wxBORDER_SUNKEN);
    // Any length can be typed here.
    m_valueField->SetMaxTyped(std::numeric_limits<int>::max());
    grid->Add(m_valueField->GetSizer(), wxGBPosition(1, 0), wxGBSpan(1, 1),
              wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 1);
    MakeUnitList(m_compact->ids, wxSize(60, -1));
    grid->Add(m_unitList, wxGBPosition(2, 0), wxGBSpan(1, 1), wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 1);
    grid->Add(5, 5, wxGBPosition(3, 0));
}

void DelayPanel::MakeValueField(const DelayIds& ids, int boxWidth, long boxStyle)
{
    // The callbacks read m_unit when they run, so a unit change needs no new field. They can hold
    // this because the panel owns the field.
    m_valueField = std::make_unique<ValueField>(
        this, ValueField::Ids{ids.down, ids.value, ids.up}, [this](int samples) { return SamplesToText(samples); },
        [this](wxString& text, int& samples) { return ParseDelayText(text, samples); },
        ValueField::FocusLoss::ApplyWhenModified, boxWidth, boxStyle);
    ApplyFamilyLook(*m_family, *m_valueField->Box());
    m_valueField->onStep = [this](int direction) { Step(direction); };
    m_valueField->onEntered = [this](bool parsed, int samples) { Enter(parsed, samples); };
    // Wide enough for the longest delay in any unit at the highest temperature.
    wxArrayString longest;
    const double fastest = SpeedOfSound(kSpeedOfSoundEntries - 1);
    for (int unit = 0; unit < kUnits; ++unit) {
        // The length depends on the unit, so each one is measured: at 48000 Hz, 48000 samples read
        // 1000000.0 us but 1000.000 ms.
        longest.push_back(TextIn(unit, m_valueMin, fastest));
        longest.push_back(TextIn(unit, m_valueMax, fastest));
    }
    m_valueField->FitTexts(longest);
}

void DelayPanel::MakeUnitList(const DelayIds& ids, const wxSize& size)
{
    const wxArrayString units = LabelRange(DelayUnitLabels, m_unitMin, m_unitMax);
    m_unitList = new wxComboBox(this, ids.unit, units.empty() ? wxString() : units[0], wxDefaultPosition, size, units,
                                wxCB_READONLY);
    ApplyFamilyLook(*m_family, *m_unitList);
    m_unitList->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
        event.Skip();
        SelectUnit(m_unitList->GetSelection());
    });
}

double DelayPanel::SpeedOfSoundNow() const
{
    // The temperature value serves directly as the index into the speed table; without a block,
    // entry 50 is used.
    return SpeedOfSound(m_block ? m_block->Temp.value : 50);
}

wxString DelayPanel::SamplesToText(int samples) const
{
    return TextIn(m_unit, samples, SpeedOfSoundNow());
}

// Samples divided by the rate give seconds, and times c metres. With 480 samples at 48000 Hz and c
// = 340 this shows 10.000 ms, 3.40 m or 11.2 ft. A unit outside the table gives an empty text.
wxString DelayPanel::TextIn(int unit, int samples, double c) const
{
    if (unit < 0 || unit >= kUnits)
        return wxString();
    const double s = samples;
    const double fs = m_sampleRate;
    double shown = 0;
    switch (unit) {
    case 0: shown = s / fs * 1000000.0; break;
    case 1: shown = s / fs * 1000.0; break;
    case 2: shown = s * c / fs * 1000.0; break;
    case 3: shown = s * c / fs; break;
    case 4: shown = s * c / fs * 1000.0 / 25.4; break;
    default: shown = s * c / fs / kFoot; break;
    }
    return PrintNumber(kUnitForms[unit].format, shown) + " " + kUnitForms[unit].word;
}

int DelayPanel::ValueToSamples(double v) const
{
    const double fs = m_sampleRate;
    const double c = SpeedOfSoundNow();
    switch (m_unit) {
    case 0: return Nearest(v * kMicro * fs);
    case 1: return Nearest(v * kMilli * fs);
    case 2: return Nearest(std::floor(v + 0.5) * kMilli * fs / c);
    // 3.44 m becomes 34 tenths, so 3.4 m, which is 480 samples at 48000 Hz and c = 340.
    case 3: return Nearest(std::floor(10 * v + 0.5) / 10 * fs / c);
    case 4: return Nearest(std::floor(10 * v + 0.5) / 10 * kInch * fs / c);
    case 5: return Nearest(std::floor(20 * v + 0.5) / 20 * kFoot * fs / c);
    default: return Nearest(v);
    }
}

bool DelayPanel::ParseDelayText(wxString text, int& samples) const
{
    StripBlanks(text);
    // The unit word (if any) stands after the number; it must be the selected unit's.
    size_t end = text.length();
    // Walks back over the trailing letters: 12.5ms splits into 12.5 and ms. A bare number leaves
    // the word empty and counts as the current unit.
    while (end > 0 && wxIsalpha(text[end - 1]))
        --end;
    const wxString word = text.Mid(end).Lower();
    if (!word.empty()) {
        bool known = false;
        for (const UnitForm& form : kUnitForms)
            known = known || word == form.word;
        // The range test on m_unit has to come before the table access. With metres selected, 5 ft
        // is refused and samples stays untouched.
        if (!known || m_unit < 0 || m_unit >= kUnits || word != kUnitForms[m_unit].word)
            return false;
        text.Truncate(end);
    }
    double value = 0;
    if (!ReadNumber(text, nullptr, value) || std::isnan(value))
        return false;
    samples = ValueToSamples(value);
    return true;
}

// Metres move by 0.1 and feet by 0.5, the other units by one sample. At 48000 Hz and c = 340 that
// is 14 samples for metres (14.1) and 22 for feet (21.5).
int DelayPanel::GetStepSamples(int direction) const
{
    const double fs = m_sampleRate;
    const double c = SpeedOfSoundNow();
    switch (m_unit) {
    case 3: return Nearest(direction * 0.1 * fs / c);
    case 5: return Nearest(direction * 0.5 * kFoot * fs / c);
    case 0:
    case 1:
    case 2:
    case 4: return direction;
    default: return 0;
    }
}

int DelayPanel::ClampSamples(int samples) const
{
    const ValueLimits limits{0, kPanelMax, m_valueMin, m_valueMax};
    return limits.Clamp(samples);
}

// Sends the number as given and leaves m_value alone; Enter and Step clamp before they call it.
void DelayPanel::SetDelayValue(int samples)
{
    if (m_block)
        SendValue(m_block->Dly, samples);
}

void DelayPanel::SetDelayUnit(int unit)
{
    if (m_block)
        SendValue(m_block->DUnit, unit);
}

void DelayPanel::PostDelayEvent(const wxString& detail)
{
    PostNotify("DELAY", detail);
}

void DelayPanel::UpdateFromDevice(int, int, int, int)
{
    if (!m_block)
        return;
    // The unit is loaded before the value, because the field's text is formatted by SamplesToText
    // in m_unit.
    m_unit = m_block->DUnit.value;
    if (m_unit >= 0 && m_unit < static_cast<int>(m_unitList->GetCount()))
        m_unitList->SetSelection(m_unit);
    m_value = m_block->Dly.value;
    m_valueField->Show(m_value);
}

void DelayPanel::ApplyAccessState(const COptions& options, int)
{
    if (!m_block)
        return;
    ApplyAccess(AccessRule(options, m_block->Dly.GlobalInfo),
                {m_valueField->Box(), m_valueField->Down(), m_valueField->Up()});
    ApplyAccess(AccessRule(options, m_block->DUnit.GlobalInfo), {m_unitLabel, m_unitList});
    Layout();
}

void DelayPanel::Enter(bool parsed, int samples)
{
    // Text that could not be parsed sends nothing, and the field goes back to the last m_value;
    // the notification is posted in both cases.
    if (parsed) {
        m_value = ClampSamples(samples);
        SetDelayValue(m_value);
    }
    m_valueField->Show(m_value);
    PostDelayEvent("DELAY");
}

void DelayPanel::Step(int direction)
{
    // In feet at 48000 Hz and c = 340, a step up from 480 gives 502, shown as 11.7 ft; read back,
    // that is 503 samples, and 503 is what gets sent.
    m_value = ClampSamples(m_value + GetStepSamples(direction));
    m_valueField->Show(m_value);
    // The shown text read back, so the value sits on the unit's display grid.
    int snapped = 0;
    if (ParseDelayText(m_valueField->Box()->GetValue(), snapped)) {
        // Rounding to the grid can pass a limit again, hence the second clamp.
        m_value = ClampSamples(snapped);
        SetDelayValue(m_value);
    }
    m_valueField->Show(m_value);
    PostDelayEvent("DELAY");
}

void DelayPanel::SelectUnit(int selection)
{
    const ValueLimits limits{0, kUnits, m_unitMin, m_unitMax};
    m_unit = limits.Clamp(selection);
    // Sent before UpdateFromDevice, which reloads m_unit from the block; the other way round the
    // old unit would return. The delay itself is not sent, just shown in the new unit.
    SetDelayUnit(m_unit);
    UpdateFromDevice(256, 256, 256, 256);
    ApplyAccessState(CurrentAccessOptions());
    PostDelayEvent("DELAY");
}

} // namespace sonvia

wxIMPLEMENT_DYNAMIC_CLASS(BrisaDelayCtrlpanel, wxPanel);

BrisaDelayCtrlpanel::BrisaDelayCtrlpanel() : DelayPanel(sonvia::PanelRows<sonvia::family::Brisa>::look) {}

// This constructor takes no window id, so wx is left to choose one.
BrisaDelayCtrlpanel::BrisaDelayCtrlpanel(wxWindow* parent, CDelay* block, CDeviceNode* node)
    : DelayPanel(sonvia::PanelRows<sonvia::family::Brisa>::look)
{
    Construct(parent, block, node, wxID_ANY);
}

/*
 * Edits one scheduled event as a row of controls that work directly on the event in the block. The
 * row keeps copies of the values; UpdateFromDevice fills them from the event and shows them, and
 * the setters write them back. Channel, parameter and value depend on each other in that order:
 * the channel decides which parameters are offered, and both decide the value's range, text and
 * default. They must therefore be set in that order. Sizes come either from measuring, as the
 * first row does, or from another row's Fitted sizes.
 */
#include "panels/utility/LmSingleScenepanel.h"

#include <algorithm>

#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/CSingleScene.h"
#include "net/CDeviceNode.h"
#include "panels/common/EditorColours.h"
#include "panels/common/PanelFamily.h"
#include "panels/eq/ParEqRow.h"
#include "panels/utility/SceneValueKinds.h"
#include "widgets/TextFit.h"
#include "widgets/zwxCheckBox.h"
#include "widgets/zwxDropList.h"

using namespace sonvia;

wxIMPLEMENT_DYNAMIC_CLASS(LmSingleScenepanel, wxPanel);

wxBEGIN_EVENT_TABLE(LmSingleScenepanel, wxPanel)
    EVT_CHECKBOX(LmSingleScenepanel::kEnableId, LmSingleScenepanel::OnEnableClicked)
    EVT_COMBOBOX(LmSingleScenepanel::kDayId, LmSingleScenepanel::OnDaySelected)
    EVT_COMBOBOX(LmSingleScenepanel::kChannelId, LmSingleScenepanel::OnChannelSelected)
    EVT_COMBOBOX(LmSingleScenepanel::kParameterId, LmSingleScenepanel::OnParameterSelected)
wxEND_EVENT_TABLE()

namespace {

constexpr int kRowHeight = 20;
const wxColour kDisabledText{200, 200, 200};

// Gives the nearer limit for a value outside the range: with 0 to 23, 25 becomes 23 and -1 becomes
// 0. If the limits were ever reversed the result would be the low one, where std::clamp would be
// undefined.
int Clamp(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

// Selecting a list entry costs a round through the toolkit: only when it changes.
void Select(zwxDropList* list, int entry)
{
    if (list->GetSelection() != entry)
        list->SetSelection(entry);
}

} // namespace

LmSingleScenepanel::LmSingleScenepanel(wxWindow* parent, CSingleScene* event, CDeviceNode* node, int program,
                                       int index, int outputs, wxWindowID, const wxPoint&, const wxSize&, long,
                                       const Fitted* fitted)
    : m_event(event), m_program(program), m_index(index), m_outputs(Clamp(outputs, 0, 6)), m_fitted(fitted)
{
    BindNode(node);
    // The time limits are read once, here; without an event the members keep their initial values.
    if (m_event) {
        m_hourMin = m_event->TimeHH.GlobalInfo.min;
        m_hourMax = m_event->TimeHH.GlobalInfo.max;
        m_minuteMin = m_event->TimeMM.GlobalInfo.min;
        m_minuteMax = m_event->TimeMM.GlobalInfo.max;
    }
    CreatePanel(parent, wxID_ANY, wxBORDER_NONE);
    // The sizes belong to the caller and are needed only while the controls are built, so the
    // pointer is dropped before it can outlive them.
    m_fitted = nullptr;
}

void LmSingleScenepanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = m_grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, kRowHeight));
    top->Add(grid, 1, wxEXPAND);

    const Fitted* fitted = m_fitted;
    // The number's size is fixed, as measuring its text again for each row costs much; both
    // colours go to the toolkit in one restyle.
    m_number = new wxStaticText(this, wxID_STATIC, wxString(), wxDefaultPosition,
                                fitted ? fitted->number : wxSize(15, GetCharHeight()), wxST_NO_AUTORESIZE);
    SetColours(*m_number, GetBackgroundColour(), GetForegroundColour());
    m_enable = new zwxCheckBox(this, kEnableId, wxDefaultPosition, wxSize(20, kRowHeight));
    m_day = new zwxDropList(this, kDayId, wxDefaultPosition, fitted ? fitted->day : wxSize(50, kRowHeight),
                           EventDayTexts());
    // Builds one of the three typed fields with its own ids, width, formatter and parser. The ids
    // are taken as an array of exactly three, so a wrong number of them does not compile. All
    // three fields share the height of the fitted time box, or -1 when this row does the
    // measuring.
    auto field = [this, fitted](const int (&ids)[3], int width, ValueField::Formatter format, ValueField::Parser parse) {
        return std::make_unique<ValueField>(this, ValueField::Ids{ids[0], ids[1], ids[2]}, std::move(format),
                                            std::move(parse), ValueField::FocusLoss::ApplyWhenModified, width,
                                            wxTE_RIGHT | wxBORDER_SUNKEN, fitted ? fitted->time.y : -1,
                                            ValueField::BoxKind::Drawn);
    };
    auto time = [](wxString& text, int& value) { return ParseTime(text, value); };
    m_hourField = field(kHourIds, 30, FormatTime, time);
    m_minuteField = field(kMinuteIds, 30, FormatTime, time);
    m_channel = new zwxDropList(this, kChannelId, wxDefaultPosition,
                               fitted ? fitted->channel : wxSize(70, kRowHeight), EventChannelTexts(m_outputs));
    // The list starts with the texts for an ordinary channel; ShowParameterList exchanges them
    // once the event's channel is known.
    m_parameter = new zwxDropList(this, kParameterId, wxDefaultPosition,
                                 fitted ? fitted->parameter : wxSize(70, kRowHeight), EventParameterTexts(false));
    // Both functions read the row's current parameter and channel at each call, so the same number
    // can be written differently after a change. Those two copies must be up to date before the
    // field shows or parses anything.
    m_valueField = field(
        kValueIds, 58, [this](int value) { return FormatEventValue(value, m_parameterValue, m_channelValue); },
        [this](wxString& text, int& value) {
            return ParseEventValue(text, m_parameterValue, m_channelValue, value);
        });
    AllowLongTyping(*m_valueField);

    const int expand = wxEXPAND | wxALIGN_CENTER_VERTICAL;
    grid->Add(m_number, wxGBPosition(0, 0), wxGBSpan(1, 1), wxEXPAND | wxALL, 3);
    grid->Add(m_enable, wxGBPosition(0, 1), wxGBSpan(1, 1), expand | wxLEFT | wxRIGHT, 2);
    grid->Add(m_day, wxGBPosition(0, 2), wxGBSpan(1, 1), expand | wxTOP | wxBOTTOM, 1);
    grid->Add(m_hourField->GetSizer(), wxGBPosition(0, 3), wxGBSpan(1, 1), wxEXPAND | wxALL, 1);
    grid->Add(m_minuteField->GetSizer(), wxGBPosition(0, 4), wxGBSpan(1, 1), wxEXPAND | wxALL, 1);
    grid->Add(m_channel, wxGBPosition(0, 5), wxGBSpan(1, 1), expand | wxTOP | wxBOTTOM, 1);
    grid->Add(m_parameter, wxGBPosition(0, 6), wxGBSpan(1, 1), expand | wxTOP | wxBOTTOM, 1);
    grid->Add(m_valueField->GetSizer(), wxGBPosition(0, 7), wxGBSpan(1, 1), wxEXPAND | wxALL, 1);

    // The colour is recorded here with the same test that UpdateFromDevice uses for m_enabled.
    // ShowTextColours, called at the end of the building, then finds nothing to change and spares
    // a second restyling of six controls.
    m_textColour = m_event && m_event->En.value != 1 ? kDisabledText : kBoxedText;
    for (wxWindow* control : ValueControls()) {
        // The toolkit rebuilds a control's whole style on each font or colour change: the
        // font and the background are only stored here and go in with the text colour.
        control->wxWindowBase::SetFont(BoxedFont());
        control->wxWindowBase::SetBackgroundColour(kBoxedBack);
        control->SetForegroundColour(m_textColour);
    }
    if (fitted) {
        wxWindow* box = m_valueField->BoxWindow();
        // Setting a size again costs time in every row, so it is done only where the box differs
        // from the measured one.
        if (box->GetMinSize() != fitted->value) {
            box->SetMinSize(fitted->value);
            box->SetSize(fitted->value);
        }
    } else {
        // The value box is measured with a long text of either sign, so that it need not grow when
        // the value changes.
        wxArrayString widest;
        widest.Add("+15.0 dB");
        widest.Add("-30.0 dB");
        m_valueField->FitTexts(widest);
        // GTK lists need room for their button besides the text.
        for (zwxDropList* list : {m_day, m_channel, m_parameter}) {
            // The parameter list is measured with the texts offered for the preset too, although
            // it holds the shorter set now; otherwise choosing the preset later could need a wider
            // list than the column allows.
            const wxArrayString texts = list == m_parameter ? EventParameterTexts(true) : list->GetStrings();
            const int width = list->GetSizeFromTextSize(WidestText(*list, texts)).x;
            if (width > list->GetMinSize().x)
                list->SetMinSize(wxSize(width, list->GetMinSize().y));
        }
        FitHeight(NeededHeight());
    }

    m_hourField->onStep = [this](int d) { StepTime(*m_hourField, m_hourValue, m_hourMin, m_hourMax, d); };
    m_hourField->onEntered = [this](bool parsed, int value) {
        TimeEntered(*m_hourField, m_hourValue, m_hourMin, m_hourMax, parsed, value);
    };
    m_minuteField->onStep = [this](int d) { StepTime(*m_minuteField, m_minuteValue, m_minuteMin, m_minuteMax, d); };
    m_minuteField->onEntered = [this](bool parsed, int value) {
        TimeEntered(*m_minuteField, m_minuteValue, m_minuteMin, m_minuteMax, parsed, value);
    };
    // A step starts from the row's own copy, which is already within range, and is clamped again,
    // so stepping past an end stays on it.
    m_valueField->onStep = [this](int d) { SetEventValue(ClampEventValue(m_value + d, m_parameterValue, m_channelValue)); };
    // Text that does not parse changes neither the copy nor the event.
    m_valueField->onEntered = [this](bool parsed, int value) {
        if (parsed)
            SetEventValue(ClampEventValue(value, m_parameterValue, m_channelValue));
        else
            ShowTextColours();
    };

    UpdateFromDevice();
}

// The six controls that are dimmed, given the boxed style and fitted in height together. The
// number and the check box are left out, so the box that switches a disabled event on again is not
// dimmed with the rest.
std::array<wxWindow*, 6> LmSingleScenepanel::ValueControls() const
{
    return {m_day, m_hourField->BoxWindow(), m_minuteField->BoxWindow(), m_channel, m_parameter, m_valueField->BoxWindow()};
}

int LmSingleScenepanel::NeededHeight() const
{
    // A box asked for its best height answers with what it was given plus its frame: the
    // lists, which show their text in the same kind of entry, tell the least height.
    int height = kRowHeight;
    for (zwxDropList* list : {m_day, m_channel, m_parameter}) {
        // The toolkit caches the best size; without dropping it, a call made once the row is on
        // screen would get the answer from before.
        list->InvalidateBestSize();
        height = std::max(height, list->GetBestSize().y);
    }
    for (const ValueField* field : {m_hourField.get(), m_minuteField.get(), m_valueField.get()})
        height = std::max(height, field->BoxWindow()->GetMinSize().y);
    return height;
}

// GTK draws lists and boxes at their own least height, whatever the given pitch: the six
// controls get the larger of the two, and the row grows with them.
bool LmSingleScenepanel::FitHeight(int height)
{
    bool grew = false;
    for (wxWindow* control : ValueControls()) {
        const wxSize held = control->GetMinSize();
        // Heights only grow: a control held at 20 goes to 26 when 26 is asked for, and a second
        // call with 26 changes nothing and returns false. The width is kept.
        if (height > held.y) {
            control->SetMinSize(wxSize(held.x, height));
            control->SetSize(wxSize(control->GetSize().x, height));
            grew = true;
        }
    }
    // The row's least size follows its controls, as the grid around the rows would otherwise go on
    // reserving the old height.
    if (grew && GetSizer())
        SetMinSize(GetSizer()->CalcMin());
    return grew;
}

LmSingleScenepanel::Fitted LmSingleScenepanel::FittedSizes() const
{
    // The hour box answers for both time boxes, which are built with the same width.
    return {m_number->GetMinSize(), m_day->GetMinSize(), m_channel->GetMinSize(), m_parameter->GetMinSize(), m_hourField->BoxWindow()->GetMinSize(),
            m_valueField->BoxWindow()->GetMinSize()};
}

std::vector<int> LmSingleScenepanel::ColumnWidths() const
{
    std::vector<int> widths;
    if (m_grid)
        for (int width : m_grid->GetColWidths())
            widths.push_back(width);
    return widths;
}

// The preset is the entry after the m_outputs + 4 ordinary ones: with 6 outputs, entries 0 to 9
// are channels of the same number and entry 10 is the preset. On a node of type code 64 entries 8
// and 9 count as the preset as well. An entry outside the list gives -1, which SetChannel takes as
// a refusal.
int LmSingleScenepanel::ChannelOfEntry(int entry) const
{
    const int preset = m_outputs + 4;
    if (entry < 0 || entry > preset)
        return -1;
    const bool fourOutputType = m_node && m_node->GetTypeCode() == 64;
    if (entry == preset || (fourOutputType && entry > 7))
        return kChannelPreset;
    return entry;
}

// The reverse of ChannelOfEntry. With 6 outputs channel 5 gives entry 5 and the preset gives entry
// 10; on type code 64 channel 8 gives 10 too, so the way there and back does not always return the
// same entry. A channel the list has no place for gives wxNOT_FOUND, which shows an empty
// selection.
int LmSingleScenepanel::EntryOfChannel(int channel) const
{
    const int preset = m_outputs + 4;
    const bool fourOutputType = m_node && m_node->GetTypeCode() == 64;
    if (channel == kChannelPreset || (fourOutputType && channel > 7))
        return preset;
    return channel >= 0 && channel < preset ? channel : wxNOT_FOUND;
}

int LmSingleScenepanel::ClampChannel(int channel) const
{
    // The range comes first, so a negative channel becomes 0. On type code 64 a channel 9 then
    // ends up as the preset.
    channel = Clamp(channel, 0, kChannelPreset);
    // A target the list does not offer shows as the preset: keep what is shown.
    return EntryOfChannel(channel) == m_outputs + 4 ? kChannelPreset : channel;
}

void LmSingleScenepanel::UpdateFromDevice()
{
    if (!m_event)
        return;
    // A new label makes the text measure itself again: only when it changes.
    const wxString number = wxString::Format("%d", m_index + 1);
    if (m_number->GetLabel() != number)
        m_number->SetLabel(number);

    // All copies are taken before anything is shown, because the colours, the lists and the
    // value's text are worked out from them.
    m_enabled = m_event->En.value == 1;
    m_dayValue = m_event->Day.value;
    m_hourValue = m_event->TimeHH.value;
    m_minuteValue = m_event->TimeMM.value;
    m_channelValue = m_event->Chan.value;
    m_parameterValue = m_event->Par.value;

    ShowTextColours();
    m_enable->SetValue(m_enabled);
    // A day outside the list shows as no selection and stays as it is in the event.
    Select(m_day, m_dayValue >= 0 && m_dayValue < kEventDays ? m_dayValue : wxNOT_FOUND);
    m_hourField->Show(m_hourValue);
    m_minuteField->Show(m_minuteValue);
    Select(m_channel, EntryOfChannel(m_channelValue));
    ShowParameterList();
    // The clamp needs the channel and parameter read above. It limits the shown copy only: the
    // event keeps its stored value until the user steps, types or picks something that sets a new
    // one.
    m_value = ClampEventValue(m_event->Val.value, m_parameterValue, m_channelValue);
    ShowValue();
    Refresh();
}

void LmSingleScenepanel::ShowParameterList()
{
    const bool preset = m_channelValue == kChannelPreset;
    // The number of entries tells which set of texts the list holds, so it is filled again only
    // when the channel changes to or from the preset. Filling it loses the selection, which is why
    // the selection is set afterwards.
    if (m_parameter->GetCount() != (preset ? 4u : 3u))
        m_parameter->Set(EventParameterTexts(preset));
    const int count = static_cast<int>(m_parameter->GetCount());
    Select(m_parameter, m_parameterValue >= 0 && m_parameterValue < count ? m_parameterValue : wxNOT_FOUND);
    // With the preset there is nothing to choose, as SetChannel fixes the parameter to
    // kEventNumber.
    m_parameter->Enable(!preset);
}

void LmSingleScenepanel::ShowValue()
{
    m_valueField->Show(m_value);
}

void LmSingleScenepanel::ShowTextColours()
{
    // Restyling a control is costly, and so is asking a control that was never given a
    // colour for its own: the colour shown is kept here and set only when it changes.
    const wxColour colour = m_enabled ? kBoxedText : kDisabledText;
    // A colour that was never set is not Ok, so the first call always goes on to colour the
    // controls.
    if (m_textColour.IsOk() && m_textColour == colour)
        return;
    m_textColour = colour;
    for (wxWindow* control : ValueControls()) {
        control->SetForegroundColour(colour);
        control->Refresh();
    }
}

void LmSingleScenepanel::ApplyEvent(const CSingleScene& source)
{
    if (!m_event)
        return;
    // The channel is settled first, since it decides how far the parameter may go, and both decide
    // the value's range. A value that was valid under the source's channel may thus be cut here.
    const int channel = ClampChannel(source.Chan.value);
    const int parameter = Clamp(source.Par.value, 0, channel == kChannelPreset ? kEventNumber : kEventThresh);
    m_event->Day.value = Clamp(source.Day.value, 0, kEventDays - 1);
    m_event->TimeHH.value = Clamp(source.TimeHH.value, m_hourMin, m_hourMax);
    m_event->TimeMM.value = Clamp(source.TimeMM.value, m_minuteMin, m_minuteMax);
    m_event->Chan.value = channel;
    m_event->Par.value = parameter;
    m_event->Val.value = ClampEventValue(source.Val.value, parameter, channel);
    // The row's copies and controls still hold the old event after this; UpdateFromDevice has to
    // follow before the user edits the row.
    m_event->En.value = Clamp(source.En.value, 0, 1);
}

void LmSingleScenepanel::SetEnable(bool enabled)
{
    if (!m_event)
        return;
    m_event->En.value = enabled ? 1 : 0;
    // The full refresh is what dims or restores the six value controls.
    UpdateFromDevice();
}

void LmSingleScenepanel::SetDay(int entry)
{
    // An empty selection arrives as -1 and is ignored, so the event keeps its day. The list is not
    // set here, because a choice made by the user is already visible in it.
    if (!m_event || entry < 0 || entry >= kEventDays)
        return;
    m_dayValue = entry;
    m_event->Day.value = entry;
}

void LmSingleScenepanel::SetHour(int hour)
{
    StoreTime(*m_hourField, m_hourValue, m_hourMin, m_hourMax, hour);
}

void LmSingleScenepanel::SetMinute(int minute)
{
    StoreTime(*m_minuteField, m_minuteValue, m_minuteMin, m_minuteMax, minute);
}

void LmSingleScenepanel::StoreTime(ValueField& field, int& copy, int low, int high, int value)
{
    if (!m_event)
        return;
    // The limited value goes to the copy, the event and the field alike. With limits of 0 and 23,
    // typing 30 stores and shows 23.
    copy = Clamp(value, low, high);
    (&field == m_hourField.get() ? m_event->TimeHH : m_event->TimeMM).value = copy;
    field.Show(copy);
    ShowTextColours();
}

void LmSingleScenepanel::TimeEntered(ValueField& field, int& copy, int low, int high, bool parsed, int value)
{
    if (parsed)
        StoreTime(field, copy, low, high, value);
    else
        ShowTextColours();
}

void LmSingleScenepanel::StepTime(ValueField& field, int& copy, int low, int high, int direction)
{
    // Times stop at their limits and do not wrap: a step up from the highest minute stays there
    // and leaves the hour alone.
    StoreTime(field, copy, low, high, copy + direction);
}

void LmSingleScenepanel::SetChannel(int entry)
{
    const int channel = ChannelOfEntry(entry);
    if (!m_event || channel < 0)
        return;
    // The old channel is noted before it is overwritten. Entering the preset forces the parameter
    // to kEventNumber, leaving it falls back to kEventMute, and a change between two ordinary
    // channels keeps the parameter.
    const bool wasPreset = m_channelValue == kChannelPreset;
    m_channelValue = channel;
    if (channel == kChannelPreset)
        m_parameterValue = kEventNumber;
    else if (wasPreset)
        m_parameterValue = kEventMute;
    m_event->Chan.value = m_channelValue;
    m_event->Par.value = m_parameterValue;
    // The picked entry may not be the one that stands for the stored channel: with 6 outputs on
    // type code 64, picking entry 8 stores the preset and the list has to jump to entry 10.
    m_channel->SetSelection(EntryOfChannel(m_channelValue));
    ShowParameterList();
    // Comes last, as the default depends on the new channel and parameter. It also runs when the
    // same channel is picked again, so the value is lost then too.
    ResetValue();
}

void LmSingleScenepanel::SetParameter(int entry)
{
    if (!m_event || entry < 0 || entry >= kEventParameters)
        return;
    m_parameterValue = entry;
    m_event->Par.value = entry;
    // The old number may mean something else under the new parameter, so it is replaced by that
    // parameter's default instead of being carried over.
    ResetValue();
}

void LmSingleScenepanel::ResetValue()
{
    // Does not test m_event itself: both callers have returned already if there is none.
    m_value = DefaultEventValue(m_parameterValue, m_channelValue);
    m_event->Val.value = m_value;
    ShowValue();
}

void LmSingleScenepanel::SetEventValue(int value)
{
    if (!m_event)
        return;
    // Stores the number as given; the field's handlers clamp it before calling. The refresh below
    // limits only the shown copy, so another caller has to clamp as well.
    m_value = value;
    m_event->Val.value = value;
    UpdateFromDevice();
}

void LmSingleScenepanel::OnEnableClicked(wxCommandEvent& event)
{
    SetEnable(event.IsChecked());
}

void LmSingleScenepanel::OnDaySelected(wxCommandEvent& event)
{
    // The entry is the day's number itself, whereas a channel entry has to be translated first.
    SetDay(event.GetSelection());
}

void LmSingleScenepanel::OnChannelSelected(wxCommandEvent& event)
{
    SetChannel(event.GetSelection());
}

void LmSingleScenepanel::OnParameterSelected(wxCommandEvent& event)
{
    SetParameter(event.GetSelection());
}

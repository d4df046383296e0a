/*
 * Builds three panels for an array's editor (name and colour, an info hint, level and mute) and
 * tells the parent window about changes made in them. Create makes the window, then its controls,
 * then fits it to them. A change is first handed to the array or its level block and then posted
 * upward as a queued notification, so the handler finds the new value in place. UpdateFromDevice
 * goes the other way, from the stored data to the controls, and posts nothing. The panels keep
 * plain pointers to the array and its data, so these must outlive them.
 */
#include "array/ArrayPanels.h"

#include <wx/clrpicker.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "appstate/MainWindow.h"
#include "array/CArrayManager.h"
#include "canvas/CArrayShape.h"
#include "devices/scales/ValueScales.h"
#include "net/Msg4Vscp.h"
#include "panels/common/ColourButton.h"
#include "panels/common/ValueField.h"
#include "widgets/KitFont.h"
#include "widgets/NameField.h"
#include "widgets/PanelNotify.h"
#include "widgets/zwxFader.h"

wxIMPLEMENT_DYNAMIC_CLASS(ArrayPropertiespanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(ArrayInfopanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(ArrayLevelpanel, wxPanel);

wxBEGIN_EVENT_TABLE(ArrayPropertiespanel, wxPanel)
    EVT_TEXT_ENTER(ArrayPropertiespanel::kNameId, ArrayPropertiespanel::OnNameEnter)
    EVT_COLOURPICKER_CHANGED(ArrayPropertiespanel::kColourId, ArrayPropertiespanel::OnColourChanged)
wxEND_EVENT_TABLE()

namespace {

constexpr int kInfoPanelId = 29031;
constexpr int kFaderStyle = 0x1F0;

wxFont CaptionFont()
{
    return wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Tahoma");
}

wxStaticText* Caption(wxWindow* parent, const wxString& text)
{
    auto* caption = new wxStaticText(parent, wxID_STATIC, text);
    caption->SetFont(CaptionFont());
    return caption;
}

// Runs before the child controls are made: the fader copies its colours from the panel, so the
// panel must have the parent's by then. Without a parent the default colours stay.
void TakeParentColours(wxWindow& panel, const wxWindow* parent)
{
    if (!parent)
        return;
    panel.SetBackgroundColour(parent->GetBackgroundColour());
    panel.SetForegroundColour(parent->GetForegroundColour());
}

bool CreateArrayPanel(wxPanel& panel, wxWindow* parent, int id)
{
    return panel.wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL,
                                 "panel");
}

// SetSizeHints sizes the panel to what its sizer needs and makes that the minimum, so the controls
// must already be in the sizer.
void FitAndCentre(wxPanel& panel)
{
    if (panel.GetSizer())
        panel.GetSizer()->SetSizeHints(&panel);
    panel.Centre(wxBOTH);
}

} // namespace

// Asked anew at each use, so a panel can be built for an array that has no main window yet.
CArrayManager* ArrayManagerOf(const CArrayShape* array)
{
    sonvia::MainWindow* main = array ? array->GetMainWindow() : nullptr;
    return main ? main->GetArrayManager() : nullptr;
}

// The message takes page, register and size from the parameter but the value from `value`;
// parameter.value is neither read nor written, so the caller stores it.
void PostParameterNotify(wxWindow* panel, const wxString& section, const wxString& param, const CBaseData& parameter,
                         int value, int number)
{
    if (!panel || !panel->GetParent())
        return;
    const ParameterMessage message =
        ParameterMessage::Make(parameter.VscpInfo.page, parameter.VscpInfo.reg, parameter.VscpInfo.size, value);
    sonvia::PanelMessageEvent event =
        sonvia::MakePanelNotify(panel, section, param, sonvia::PanelMessage{message.bytes}, number);
    // wxPostEvent queues a copy, so the local event may go out of scope and the parent handles it
    // after the present handler has returned.
    wxPostEvent(panel->GetParent(), event);
}

// Properties.

ArrayPropertiespanel::ArrayPropertiespanel(wxWindow* parent, CArrayShape* array)
    : m_array(array), m_data(array ? &array->m_data : nullptr)
{
    Create(parent);
}

// On false no control exists and m_name and m_colour stay null. The other methods use them
// unchecked, so they may be called only once this has succeeded.
bool ArrayPropertiespanel::Create(wxWindow* parent)
{
    if (!CreateArrayPanel(*this, parent, kPanelId))
        return false;
    CreateControls();
    FitAndCentre(*this);
    return true;
}

void ArrayPropertiespanel::CreateControls()
{
    TakeParentColours(*this, GetParent());
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    row->Add(grid, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    grid->Add(Caption(this, wxGetTranslation("Array Name:  ")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 2);
    // wxTE_PROCESS_ENTER is what makes the entry send the Enter event that the event table maps to
    // OnNameEnter.
    m_name = new wxTextCtrl(this, kNameId, wxString(), wxDefaultPosition, wxSize(200, -1),
                            wxTE_PROCESS_ENTER | wxBORDER_SUNKEN, wxDefaultValidator, "text");
    m_name->SetMaxLength(CArrayDeviceData::kNameBytes);
    m_name->SetValidator(sonvia::NameFieldValidator());
    grid->Add(m_name, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 5);

    grid->Add(Caption(this, wxGetTranslation("Array colour:  ")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL,
              2);
    m_colour = new wxColourPickerCtrl(this, kColourId, *wxBLACK, wxDefaultPosition, wxDefaultSize,
                                      wxCLRP_DEFAULT_STYLE, wxDefaultValidator, "colourpicker");
    grid->Add(m_colour, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Bound on the entry itself: focus events do not travel up to the parent, so an entry in the
    // panel's event table would not see them.
    m_name->Bind(wxEVT_KILL_FOCUS, &ArrayPropertiespanel::OnNameKillFocus, this);
}

void ArrayPropertiespanel::UpdateFromDevice(int node, int, int, int)
{
    if (node != 256 || !m_data)
        return;
    ShowName();
    m_colour->SetColour(m_data->m_colour);
}

// ChangeValue, unlike SetValue, sends no text event, so showing the stored name does not look like
// typing.
void ArrayPropertiespanel::ShowName()
{
    if (m_data)
        m_name->ChangeValue(m_data->m_name);
}

// Three outcomes: a name no array has is taken, the array's own name changes nothing and stays
// silent, another array's name brings the warning. Without an array manager no duplicate can be
// found and any text but an empty one is taken.
bool ArrayPropertiespanel::ApplyName()
{
    if (!m_array)
        return false;
    const wxString name = m_name->GetValue();
    if (name.empty())
        return false;
    const CArrayManager* arrays = ArrayManagerOf(m_array);
    const CArrayShape* found = arrays ? arrays->FindArrayByName(name) : nullptr;
    if (!found) {
        // The name is set before the notification goes out, since those who receive it read the
        // name back from the array.
        m_array->SetName(name);
        m_array->Refresh();
        PostConfigEvent("DEVNAME");
        return true;
    }
    // The search also finds this array itself, so Enter on an unchanged name ends here without a
    // warning.
    if (name == m_array->GetName())
        return false;
    const wxString text = "Warning: another array with the same name detected! Please, change this array name.";
    if (sonvia::MainWindow* main = m_array->GetMainWindow())
        main->GetMessages().ShowMessage(text, "Properties", wxOK | wxICON_WARNING);
    return false;
}

void ArrayPropertiespanel::PostConfigEvent(const wxString& token)
{
    if (GetParent())
        wxPostEvent(GetParent(), sonvia::MakePanelNotify(this, "CONFIG", token));
}

// A refused name is replaced by the stored one, so the entry does not go on showing a name the
// array does not have.
void ArrayPropertiespanel::OnNameEnter(wxCommandEvent& event)
{
    if (!ApplyName())
        ShowName();
    event.Skip();
}

void ArrayPropertiespanel::OnNameKillFocus(wxFocusEvent& event)
{
    // A name typed without Enter is dropped.
    ShowName();
    // The native text control needs to see the focus event too; without Skip its own focus
    // handling would be cut off.
    event.Skip();
}

// The colour needs no check, as arrays may share one. The array is repainted here, while the
// editor's frame follows from the notification.
void ArrayPropertiespanel::OnColourChanged(wxColourPickerEvent& event)
{
    if (m_array) {
        m_array->SetColour(m_colour->GetColour());
        m_array->Refresh();
        PostConfigEvent("COLOUR");
    }
    event.Skip();
}

// Info.

ArrayInfopanel::ArrayInfopanel(wxWindow* parent, CArrayShape* array) : m_array(array)
{
    Create(parent);
}

bool ArrayInfopanel::Create(wxWindow* parent)
{
    if (!CreateArrayPanel(*this, parent, kInfoPanelId))
        return false;
    CreateControls();
    FitAndCentre(*this);
    return true;
}

void ArrayInfopanel::CreateControls()
{
    TakeParentColours(*this, GetParent());
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* column = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* grid = new wxFlexGridSizer(1, 2, 0, 0);
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    grid->Add(Caption(this, wxGetTranslation("Array Name:  ")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 2);
    // Only a placeholder: the page that holds this panel sets the real name through GetNameLabel.
    m_nameLabel = Caption(this, "Array");
    grid->Add(m_nameLabel, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 2);
    auto* hint = new wxStaticText(
        this, wxID_STATIC,
        wxGetTranslation("Select and view a single device into the array \nto monitor its levels and other infos."));
    column->Add(hint, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// Level.

ArrayLevelpanel::ArrayLevelpanel() = default;

// The parameter's limits must be read before Create, which builds the controls. Without a level
// block they stay at 0 and 180, and the panel only shows values.
ArrayLevelpanel::ArrayLevelpanel(wxWindow* parent, CLevel* level) : m_level(level)
{
    if (m_level) {
        m_paramMax = m_level->Level.GlobalInfo.max;
        m_paramMin = m_level->Level.GlobalInfo.min;
    }
    Create(parent);
}

// Defined here because the header only forward-declares ValueField, and the unique_ptr needs the
// complete type to delete it.
ArrayLevelpanel::~ArrayLevelpanel() = default;

bool ArrayLevelpanel::Create(wxWindow* parent)
{
    if (!CreateArrayPanel(*this, parent, kPanelId))
        return false;
    CreateControls();
    FitAndCentre(*this);
    return true;
}

void ArrayLevelpanel::CreateControls()
{
    TakeParentColours(*this, GetParent());
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND | wxALL, 1);
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 20));
    row->Add(grid, 0, wxEXPAND | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, wxGetTranslation("Level"), wxDefaultPosition, wxSize(-1, 18),
                               wxALIGN_CENTRE_HORIZONTAL),
              wxGBPosition(0, 0), wxDefaultSpan, wxEXPAND);

    m_fader = new zwxFader(this, kFaderId, wxDefaultPosition, wxSize(30, 150), kFaderStyle | wxBORDER_NONE, "fader",
                           nullptr, nullptr, nullptr);
    m_fader->SetBackgroundColour(GetBackgroundColour());
    m_fader->SetForegroundColour(GetForegroundColour());
    m_fader->SetFont(sonvia::KitFont(7));
    m_fader->SetRange(static_cast<float>(m_controlMin), static_cast<float>(m_controlMax));
    m_fader->SetValue(static_cast<float>(m_shown));
    // Twelve divisions need the thirteen labels below. Over the range 0 to 180 each spans 15
    // steps, so the label "  0", tenth above the bottom one, stands at 150, where m_shown starts.
    m_fader->divisionCount = 12;
    // One label every 3 dB from -30 dB at the bottom.
    wxArrayString labels;
    for (const char* text : {"-30", "", "", "", "", "-15", "", "", "- 6", "", "  0", "", "+ 6"})
        labels.push_back(text);
    m_fader->SetScaleLabels(labels);
    m_fader->FitLabels();
    m_fader->Bind(wxEVT_SLIDER, &ArrayLevelpanel::OnFaderChanged, this);
    grid->Add(m_fader, wxGBPosition(1, 0), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);

    grid->Add(new wxStaticText(this, wxID_STATIC, wxGetTranslation("In Level"), wxDefaultPosition, wxDefaultSize,
                               wxALIGN_CENTRE_HORIZONTAL),
              wxGBPosition(2, 0), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);

    // The field turns an index into text and back with FormatLevel and ParseLevel; range checks
    // are left to the callbacks below. Leaving the field applies its text only if it was edited.
    m_field = std::make_unique<sonvia::ValueField>(
        this, sonvia::ValueField::Ids{kDownId, kTextId, kUpId}, [](int index) { return sonvia::FormatLevel(index); },
        [](wxString& text, int& index) { return sonvia::ParseLevel(text, index); },
        sonvia::ValueField::FocusLoss::ApplyWhenModified);
    // A step counts from m_shown, not from the text in the field. From 150 one step up gives 151;
    // at 180 it gives 181, which Clamp turns into the upper limit.
    m_field->onStep = [this](int direction) { Take(Clamp(m_shown + direction)); };
    // Text that cannot be parsed stores and sends nothing; the fader is set to the last accepted
    // level.
    m_field->onEntered = [this](bool parsed, int index) {
        if (parsed)
            Take(Clamp(index));
        else
            m_fader->SetValue(static_cast<float>(m_shown));
    };
    grid->Add(m_field->GetSizer(), wxGBPosition(3, 0), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_mute = new sonvia::ColourButton(this, kMuteId, "MUTE", wxSize(43, 22), sonvia::ColourButton::kToggle, "check");
    m_mute->Bind(wxEVT_TOGGLEBUTTON, &ArrayLevelpanel::OnMuteToggle, this);
    grid->Add(m_mute, wxGBPosition(4, 0), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL | wxTOP, 1);

    // Comes last because it writes to the fader, the field and the mute button, which must all
    // exist.
    UpdateFromDevice();
}

// The test uses the control's range, but the result beyond it is the parameter's own limit as read
// from the level block. So 181 gives m_paramMax and -1 gives m_paramMin.
int ArrayLevelpanel::Clamp(int index) const
{
    if (index > m_controlMax)
        return m_paramMax;
    if (index < m_controlMin)
        return m_paramMin;
    return index;
}

// The one way in for steps, typed values and fader moves, so field and fader cannot drift apart.
// The index must have been clamped already. It is sent even when it equals the level shown before.
void ArrayLevelpanel::Take(int index)
{
    m_shown = index;
    SetLevel(index);
    m_field->Show(index);
    m_fader->SetValue(static_cast<float>(index));
}

// Stores and sends but leaves the controls alone; Take does the showing.
void ArrayLevelpanel::SetLevel(int index)
{
    if (!m_level)
        return;
    m_level->Level.value = index;
    PostParameterNotify(this, "INLEVEL", "LEVEL", m_level->Level, index);
}

void ArrayLevelpanel::SetMute(int value)
{
    if (!m_level)
        return;
    m_level->Mute.value = value;
    PostParameterNotify(this, "INLEVEL", "MUTE", m_level->Mute, value);
}

// The arguments are ignored: any call shows the whole block. It bypasses Take, which would send
// the values out again.
void ArrayLevelpanel::UpdateFromDevice(int, int, int, int)
{
    if (!m_level)
        return;
    m_shown = m_level->Level.value;
    m_fader->SetValue(static_cast<float>(m_shown));
    m_field->Show(m_shown);
    // Only the value 1 counts as muted; any other shows the button as off.
    ShowMute(m_level->Mute.value == 1);
}

void ArrayLevelpanel::ShowMute(bool muted)
{
    m_muted = muted;
    m_mute->SetValue(muted);
    m_mute->SetBackgroundColour(muted ? *wxRED : *wxLIGHT_GREY);
}

void ArrayLevelpanel::OnFaderChanged(wxCommandEvent&)
{
    // The fader's value is cut to the index below it.
    Take(Clamp(static_cast<int>(m_fader->GetValue())));
}

// The new state is the opposite of m_muted, not what the button reports, and ShowMute then sets
// the button to match. Without a level block the button still changes, but nothing is stored or
// sent.
void ArrayLevelpanel::OnMuteToggle(wxCommandEvent&)
{
    const bool muted = !m_muted;
    SetMute(muted ? 1 : 0);
    ShowMute(muted);
}

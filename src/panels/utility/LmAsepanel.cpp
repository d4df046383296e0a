/*
 * Shows one device's SPL manager block and sends changes to it: a clock line, the on/off switch,
 * the program choice and a nested panel for the program settings. UpdateFromDevice carries values
 * from m_block into the fields and controls, while clicks and choices go the other way through
 * SetActive and SelectProgram to SendUnmarked. Load and paste share one path: parse into a copy of
 * the block, hand it to ApplyLoaded, then refresh the controls from m_block. The block may be
 * null; the panel is then still built, but shows no values and sends none.
 */
#include "panels/utility/LmAsepanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include "appstate/MainWindow.h"
#include "devices/CDeviceData.h"
#include "model/CAse.h"
#include "panels/common/AccessRule.h"
#include "panels/common/OnSwitch.h"
#include "panels/common/PanelFamily.h"
#include "panels/eq/PresetExchange.h"
#include "panels/utility/LmScenepanel.h"
#include "panels/utility/SendUnmarked.h"
#include "widgets/KitFont.h"
#include "widgets/zwxButton.h"

using namespace sonvia;

wxIMPLEMENT_DYNAMIC_CLASS(LmAsepanel, wxPanel);

wxBEGIN_EVENT_TABLE(LmAsepanel, wxPanel)
    EVT_PAINT(LmAsepanel::OnPaint)
    EVT_CONTEXT_MENU(LmAsepanel::OnContextMenu)
    EVT_COMBOBOX(LmAsepanel::kProgramId, LmAsepanel::OnSceneChoice)
    EVT_BUTTON(LmAsepanel::kActiveId, LmAsepanel::OnActiveClick)
    EVT_MENU(kMenuCopy, LmAsepanel::OnCopy)
    EVT_MENU(kMenuPaste, LmAsepanel::OnPaste)
    EVT_MENU(kMenuSave, LmAsepanel::OnStoreCommand)
    EVT_MENU(kMenuLoad, LmAsepanel::OnLoadCommand)
wxEND_EVENT_TABLE()

namespace {

constexpr const char* kWarningText = "WARNING! If you disconnect the remote device from PC without locking the "
                                     "system, the SPL Manager will be deactivated.";

// Program numbers count from 0 and index Scenes directly, so a stored value has to pass this test
// before it is used as an index.
bool IsProgram(int index)
{
    return index >= 0 && index < CAse::kScenes;
}

int ClampInto(int value, int low, int high)
{
    if (value > high)
        return high;
    return value < low ? low : value;
}

} // namespace

// Keeps the limits of the switch and the program number, which ApplyLoaded later clamps against.
// The online state is also read just once, here, so a panel built offline keeps the clock
// placeholder for its whole life.
LmAsepanel::LmAsepanel(wxWindow* parent, CAse* block, CDeviceNode* node, int outputs, wxWindowID, const wxPoint&,
                       const wxSize&, long)
    : m_block(block), m_outputs(outputs)
{
    BindNode(node);
    if (MainWindow* main = GetMainWindow())
        m_onlineAtBuild = main->GetViewState().IsOnline();
    if (m_block) {
        m_active = m_block->AseActive.value;
        m_activeMin = m_block->AseActive.GlobalInfo.min;
        m_activeMax = m_block->AseActive.GlobalInfo.max;
        m_program = m_block->AseSceneActive.value;
        m_programMin = m_block->AseSceneActive.GlobalInfo.min;
        m_programMax = m_block->AseSceneActive.GlobalInfo.max;
    }
    CreatePanel(parent, wxID_ANY, wxBORDER_NONE);
}

void LmAsepanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0, wxEXPAND | wxALL, 5);

    m_dateBox = new wxBoxSizer(wxVERTICAL);
    column->Add(m_dateBox, 0, wxEXPAND | wxALL, 2);
    m_dateTitle = new wxStaticText(this, wxID_STATIC, "Current Device Date/Time:", wxDefaultPosition,
                                   wxSize(150, -1), wxALIGN_CENTRE_HORIZONTAL);
    // The title is never narrower than its own text, so a wide system font cannot cut it off; 150
    // is only the lower bound.
    m_dateTitle->SetMinSize(wxSize(std::max(150, m_dateTitle->GetBestSize().x), -1));
    m_dateBox->Add(m_dateTitle, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 5);
    m_dateText = new wxStaticText(this, wxID_STATIC, wxString(), wxDefaultPosition, wxSize(160, -1),
                                  wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    m_dateBox->Add(m_dateText, 0, wxALIGN_CENTER_HORIZONTAL);
    column->Add(5, 5, 0);

    m_programs = new wxComboBox(this, kProgramId, wxString(), wxDefaultPosition, wxSize(150, -1), 0, nullptr,
                                wxCB_READONLY);
    m_programs->SetFont(BoxedFont());
    m_programs->SetForegroundColour(kBoxedText);
    m_programs->SetBackgroundColour(kBoxedBack);
    column->Add(m_programs, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);

    m_warning = new wxStaticText(this, wxID_STATIC, kWarningText, wxDefaultPosition, wxSize(255, 50));
    m_warning->SetFont(KitFont(9));
    m_warning->Wrap(250);
    column->Add(m_warning, 0, wxALIGN_CENTER_HORIZONTAL | wxFIXED_MINSIZE | wxALL, 3);
    column->Add(5, 5, 0);

    auto* switchRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(switchRow, 0, wxALIGN_CENTER_HORIZONTAL | wxFIXED_MINSIZE | wxALL, 2);
    m_onButton = MakeOnSwitch(this, kActiveId, "ON");
    switchRow->Add(m_onButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_managerText = new wxStaticText(this, wxID_STATIC, "SPL Manager");
    switchRow->Add(m_managerText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);

    auto* programBox = new wxBoxSizer(wxHORIZONTAL);
    row->Add(programBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_programPanel = new LmScenepanel(this, m_block ? &m_block->Scenes[0] : nullptr, m_node, m_outputs);
    programBox->Add(m_programPanel, 0, wxALIGN_CENTER_VERTICAL);

    // Access comes last: UpdateFromDevice shows the warning whenever the switch is on, and would
    // bring it back after the access rule had hidden it.
    RefreshDateTime();
    UpdateFromDevice();
    ApplyAccessState(CurrentAccessOptions(), m_deviceData ? m_deviceData->GetLockType() : 0);
}

// Builds the clock text from the block's raw fields. The year counts from 1900 and the month from
// 0, so year 124, month 1, day 29, 9:05 gives "Thu, 29-02-2024   09:05", while day 30 in the same
// month gives the placeholder.
wxString LmAsepanel::ClockLine(const CAse& block, bool placeholder)
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const int year = block.ClockYear.value + 1900;
    const int month = block.ClockMonth.value;
    const int hour = block.ClockHour.value;
    const int minute = block.ClockMinute.value;
    // Values that name no date or time of day show as the placeholder too.
    const bool valid = month >= 0 && month < 12 && year >= 1900 && year <= 9999 && hour >= 0 && hour < 24 &&
                       minute >= 0 && minute < 60 &&
                       block.ClockDay.value <= wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month), year);
    if (placeholder || !valid)
        return "dd/mm/yyyy   hh:mm";
    // A day below 1 passes the test above and is shown as the 1st, since wxDateTime cannot hold
    // day 0.
    const int day = block.ClockDay.value >= 1 ? block.ClockDay.value : 1;
    const wxDateTime date(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month), year,
                          static_cast<wxDateTime::wxDateTime_t>(hour), static_cast<wxDateTime::wxDateTime_t>(minute));
    return wxString::Format("%s, %02d-%02d-%04d   %02d:%02d", kDays[date.GetWeekDay()], day, month + 1, year, hour,
                            minute);
}

void LmAsepanel::RefreshDateTime()
{
    if (!m_block)
        return;
    // Modified data also turns the clock line into the placeholder, even on a panel that was built
    // online.
    const bool modified = m_deviceData && m_deviceData->IsModified();
    m_dateText->SetLabel(ClockLine(*m_block, modified || !m_onlineAtBuild));
    m_dateBox->Layout();
}

// Changes the controls only: m_active and the device are left to the caller. The warning takes up
// room only while shown, so callers run Layout afterwards.
void LmAsepanel::ShowActive(bool on)
{
    m_onButton->SetChecked(on);
    m_warning->Show(on);
}

void LmAsepanel::UpdateFromDevice()
{
    if (!m_block)
        return;
    m_active = m_block->AseActive.value;
    ShowActive(m_active == 1);
    m_program = m_block->AseSceneActive.value;
    m_programs->Clear();
    for (int k = 0; k < CAse::kScenes; ++k)
        m_programs->Append(wxString::Format("%d - ", k + 1) + m_block->Scenes[static_cast<size_t>(k)].GetName());
    // Clear dropped the selection, so it is set again once the list is full; a program number
    // outside the list selects nothing. Setting it from code raises no combo box event, so a
    // refresh does not send the program back.
    m_programs->SetSelection(IsProgram(m_program) ? m_program : wxNOT_FOUND);
    m_programPanel->UpdateFromDevice(0, 0, 0, 0);
    Layout();
}

// The lock level is ignored; each control follows the options and the GlobalInfo of its own value.
// The "SPL Manager" label goes with the program list, not with the switch beside it, and Scenes[0]
// decides for the whole program panel.
void LmAsepanel::ApplyAccessState(const COptions& options, int)
{
    if (!m_block)
        return;
    const Access on = AccessRule(options, m_block->AseActive.GlobalInfo);
    ApplyAccess(on, {m_onButton});
    if (on == Access::Hidden)
        m_warning->Hide();
    ApplyAccess(AccessRule(options, m_block->AseSceneActive.GlobalInfo), {m_programs, m_managerText});
    ApplyAccess(AccessRule(options, m_block->Scenes[0].GlobalInfo), {m_programPanel});
    Layout();
}

void LmAsepanel::SetActive(int value)
{
    if (!m_block)
        return;
    SendUnmarked(*this, m_block->AseActive, value);
}

void LmAsepanel::SetScene(int program)
{
    if (!m_block)
        return;
    SendUnmarked(*this, m_block->AseSceneActive, program);
}

// Moves the SceneActive mark from the old program to the new one, so the old mark must be cleared
// before m_program is overwritten. Choosing the same program again clears and then sets its mark.
// The caller must have checked m_block.
void LmAsepanel::SelectProgram(int program)
{
    if (IsProgram(m_program))
        m_block->Scenes[static_cast<size_t>(m_program)].SceneActive.value = 0;
    m_program = program;
    SetScene(program);
    if (IsProgram(m_program))
        m_block->Scenes[static_cast<size_t>(m_program)].SceneActive.value = 1;
}

// Takes just the switch, the program number and the first scene from the loaded block; its clock
// values are dropped. Numbers beyond the device's limits are pulled to the nearest one: with
// limits 0 and 7, a 9 becomes 7.
void LmAsepanel::ApplyLoaded(const CAse& loaded)
{
    if (!m_block)
        return;
    m_active = ClampInto(loaded.AseActive.value, m_activeMin, m_activeMax);
    SetActive(m_active);
    SelectProgram(ClampInto(loaded.AseSceneActive.value, m_programMin, m_programMax));
    m_programPanel->ApplyScene(loaded.Scenes[0]);
}

bool LmAsepanel::LoadSplmFile()
{
    if (!m_block)
        return false;
    const wxString path = AskPresetFile(this, "Load SPLM Preset", "spm", false);
    if (path.empty())
        return false;
    // The file is read into a copy, and m_block is changed only by ApplyLoaded after the read
    // succeeded.
    CAse copy(*m_block);
    bool loaded = false;
    {
        // Log messages are silenced just for this scope, so logging works again before the error
        // box opens.
        wxLogNull quiet;
        loaded = CAse::LoadXmlFile(path, copy);
    }
    if (!loaded) {
        ShowPresetError(GetMainWindow(), "Error! Can't load the processor Preset ", "Load SPLM Preset");
        return false;
    }
    wxBusyCursor busy;
    ApplyLoaded(copy);
    UpdateFromDevice();
    return true;
}

bool LmAsepanel::StoreSplmFile()
{
    if (!m_block)
        return false;
    const wxString path = AskPresetFile(this, "Store SPLM Preset", "spm", true);
    if (path.empty())
        return false;
    bool stored = false;
    {
        // The error box below says it; no second report from the file layer.
        wxLogNull quiet;
        stored = m_block->SaveXmlFile(path);
    }
    if (!stored) {
        ShowPresetError(GetMainWindow(), "Error! Can't store the processor Preset ", "Store SPLM Preset");
        return false;
    }
    return true;
}

// When the block cannot be turned into XML, the clipboard keeps what it held.
void LmAsepanel::CopyToClipboard()
{
    if (!m_block)
        return;
    wxXmlDocument doc;
    if (CAse::ToXml(doc, *m_block))
        CopyPresetText(kClipFormat, PresetDocumentText(doc));
}

void LmAsepanel::PasteFromClipboard()
{
    wxString text;
    wxXmlDocument doc;
    // The tests run in order, each needing the result of the one before. Clipboard content that is
    // missing or does not parse ends the paste silently; the error box is kept for a document that
    // FromXml rejects.
    if (!m_block || !PastePresetText(kClipFormat, text) || !ParsePresetText(text, doc))
        return;
    CAse copy(*m_block);
    if (!CAse::FromXml(doc, copy)) {
        ShowPresetError(GetMainWindow(), "Error! Can't paste processor Preset ", "Paste SPLM Preset");
        return;
    }
    wxBusyCursor busy;
    ApplyLoaded(copy);
    UpdateFromDevice();
}

void LmAsepanel::OnPaint(wxPaintEvent& event)
{
    event.Skip();
    wxPaintDC dc(this);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    // A sizer has no window and so no border of its own; the frame is drawn here from the place
    // Layout gave it. The transparent brush leaves the inside unfilled.
    if (m_dateBox)
        dc.DrawRoundedRectangle(m_dateBox->GetPosition(), m_dateBox->GetSize(), 3);
}

void LmAsepanel::OnContextMenu(wxContextMenuEvent&)
{
    PopupPresetMenu(*this, true, kClipFormat);
}

void LmAsepanel::OnSceneChoice(wxCommandEvent& event)
{
    // A negative selection means no row is chosen. This test also guards SelectProgram, which uses
    // m_block unchecked.
    if (m_block && m_programs->GetSelection() >= 0)
        SelectProgram(m_programs->GetSelection());
    event.Skip();
}

void LmAsepanel::OnActiveClick(wxCommandEvent&)
{
    if (!m_block)
        return;
    // Toggles the stored value instead of reading the button, so any value other than 1 counts as
    // off and becomes 1.
    m_active = m_active == 1 ? 0 : 1;
    ShowActive(m_active == 1);
    Layout();
    SetActive(m_active);
}

void LmAsepanel::OnCopy(wxCommandEvent&)
{
    CopyToClipboard();
}

void LmAsepanel::OnPaste(wxCommandEvent&)
{
    PasteFromClipboard();
}

void LmAsepanel::OnStoreCommand(wxCommandEvent&)
{
    // The result can be dropped, as StoreSplmFile has already shown its own error box.
    StoreSplmFile();
}

void LmAsepanel::OnLoadCommand(wxCommandEvent&)
{
    LoadSplmFile();
}

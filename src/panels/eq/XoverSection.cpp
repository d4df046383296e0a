/*
 * Shows and edits one crossover as two filter rows, each with a side label, a type list and a
 * frequency field. A changed value is clamped, sent with SendValue and announced by a queued
 * notification; XoverSection then clears the other row's highlight and passes the event to its
 * parent. Refreshes run the other way, from UpdateFromDevice to the row's UpdateControls, which
 * copies the model into members and controls. The next arrow step starts from m_freq, so a change
 * made by another route needs UpdateControls afterwards.
 */
#include "panels/eq/XoverSection.h"

#include <algorithm>

#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include "appstate/COptions.h"
#include "appstate/CSettings.h"
#include "devices/LabelLists.h"
#include "devices/scales/ValueScales.h"
#include "model/CXover.h"
#include "net/CDeviceNode.h"
#include "panels/common/AccessRule.h"
#include "panels/common/PanelFamily.h"
#include "panels/eq/EqFamily.h"
#include "panels/eq/EqTables.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/PresetExchange.h"
#include "panels/plot/GraphicPlotFrame.h"
#include "widgets/KitColour.h"
#include "widgets/PanelNotify.h"
#include "widgets/FontSizes.h"
#include "widgets/TextFit.h"
#include "widgets/plot/zwxGraphicPlot.h"
#include "widgets/zwxSpinButton.h"
#include "widgets/plot/zwxPalettes.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisaXovEqpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RuvoXovEqpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmXovEqpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(BrisaXoverpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RuvoXoverpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmXoverpanel, wxPanel);

namespace sonvia {

namespace {

constexpr int kAll = 256;
constexpr int kListEntries = 13;
constexpr int kFirstOutput = 128;
constexpr int kOutputs = 6;
// Copy and paste both use this format name, so a preset copied from one section can be pasted into
// another.
const char* const kFormat = "zwx_processor_xov";

// Offsets from the family's xovFirstId: the label has the first id, the up arrow the first plus 4.
// Rows of one family reuse the same five ids, so find a control through its row and not by id from
// the section.
enum RowId { kLabel, kTypeList, kDown, kBox, kUp };

} // namespace

// Channel 130 with index 1 gives output 2 and colour 2 * 2 + 1 = 5. The range test keeps the
// palette index between 0 and 11.
wxColour XoverLabelColour(const CXovEq& filter)
{
    const int output = filter.GraphInfo.channel - kFirstOutput;
    const int number = filter.GraphInfo.index;
    if (output < 0 || output >= kOutputs || number < 0 || number > 1)
        return NamedColour("LIGHT GREY");
    return Palette12[2 * output + number];
}

XovRow::~XovRow() = default;

bool XovRow::CreateRow(wxWindow* parent, CXovEq* filter, CDeviceNode* node, int kind, const EqFamily& family)
{
    m_family = &family;
    m_filter = filter;
    m_kind = kind;
    BindNode(node);
    // A row without a filter keeps number 0 and the default limits, 0 to 220 for the frequency and
    // 0 to 25 for the type.
    if (filter) {
        m_number = filter->GraphInfo.index;
        m_freqLimits.TakeDescriptor(filter->Freq);
        m_typeLimits.TakeDescriptor(filter->Type);
    }
    // The wxAutoBufferedPaintDC in OnPaint requires wxBG_STYLE_PAINT. With that style wx does not
    // erase the background, so DrawFrame clears it.
    if (family.xovRowFrame) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &XovRow::OnPaint, this);
    }
    return CreatePanel(parent, wxID_ANY, wxTAB_TRAVERSAL | wxBORDER_NONE);
}

void XovRow::CreateControls()
{
    const int id = m_family->xovFirstId;
    auto* grid = new wxGridBagSizer(0, 1);
    grid->SetEmptyCellSize(wxSize(10, 20));
    SetSizer(grid);
    m_label = new wxTextCtrl(this, id + kLabel, "LP", wxDefaultPosition, wxSize(35, 20),
                             wxTE_READONLY | wxTE_CENTRE);
    grid->Add(m_label, wxGBPosition(0, 0), wxDefaultSpan, wxEXPAND | wxALL, 1);
    m_typeList = new wxComboBox(this, id + kTypeList, wxString(), wxDefaultPosition, wxSize(130, 20),
                                LabelRange(XoverShortTypeLabels, 0, kListEntries), wxCB_READONLY);
    ApplyRowLook(*m_family->look, *m_typeList);
    grid->Add(m_typeList, wxGBPosition(0, 1), wxDefaultSpan, wxEXPAND | wxALL, 1);
    m_freqField = std::make_unique<ValueField>(this, ValueField::Ids{id + kDown, id + kBox, id + kUp}, FormatFreq,
                                               ParseFreq, ValueField::FocusLoss::ApplyWhenModified, 80,
                                               wxTE_RIGHT | wxBORDER_SUNKEN);
    ApplyRowLook(*m_family->look, *m_freqField->Box());
    AllowLongTyping(*m_freqField);
    grid->Add(m_freqField->GetSizer(), wxGBPosition(0, 2));

    // The callbacks capture the row, which owns the field, so the field does not outlive what they
    // point to.
    m_freqField->onStep = [this](int direction) { StepFreq(direction); };
    m_freqField->onEntered = [this](bool parsed, int index) { EnteredFreq(parsed, index); };
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_label, m_typeList}) {
        w->Bind(wxEVT_SET_FOCUS, &XovRow::OnSetFocus, this);
        w->Bind(wxEVT_KILL_FOCUS, &XovRow::OnKillFocus, this);
    }
    // The box has its own focus-loss handler because typed text may still be waiting. It is bound
    // after the field is built: wx calls the latest bound handler first, so OnFreqKillFocus sees
    // the box while it still counts as modified.
    m_freqField->Box()->Bind(wxEVT_SET_FOCUS, &XovRow::OnSetFocus, this);
    m_freqField->Box()->Bind(wxEVT_KILL_FOCUS, &XovRow::OnFreqKillFocus, this);
    m_typeList->Bind(wxEVT_COMBOBOX, &XovRow::OnTypeSelected, this);
    Bind(EVT_PLOT_HANDLE_CHANGE, &XovRow::OnGraphDrag, this);
    Bind(EVT_PLOT_HANDLE_SELECT, &XovRow::OnGraphSelect, this);

    // Label and first entry are set here for a row without a filter, where UpdateControls returns
    // at once.
    m_label->ChangeValue(LabelText(XoverSideLabels, m_kind));
    m_typeList->SetSelection(0);
    UpdateControls();
    ApplyAccessState(CurrentAccessOptions());
}

// ChangeValue and SetSelection send no change events, so a refresh does not come back as a user
// edit. The type code is converted to a list position; the way back, in OnTypeSelected, also needs
// the row's kind.
void XovRow::UpdateControls()
{
    if (!m_filter)
        return;
    m_label->SetBackgroundColour(XoverLabelColour(*m_filter));
    m_label->SetForegroundColour(*wxBLACK);
    m_label->ChangeValue(LabelText(XoverSideLabels, m_kind));
    m_freq = m_filter->Freq.value;
    m_freqField->Show(m_freq);
    m_type = m_filter->Type.value;
    m_typeList->SetSelection(XoverTypeToListIndex(m_type));
}

// The frequency's rule governs the box and both arrows together, the type's rule the list alone,
// so one can be locked while the other stays editable.
void XovRow::ApplyAccessState(const COptions& options)
{
    if (!m_filter)
        return;
    ApplyAccess(AccessRule(options, m_filter->Freq.GlobalInfo),
                {m_freqField->Box(), m_freqField->Down(), m_freqField->Up()});
    ApplyAccess(AccessRule(options, m_filter->Type.GlobalInfo), {m_typeList});
    Layout();
}

// The list grows but does not shrink: at 130 pixels with 150 needed it becomes 150 and returns
// true, and the same call again returns false. Laying out is left to the caller.
bool XovRow::FitTypeList()
{
    const wxSize size = m_typeList->GetMinSize();
    const int needed = ListWidthForEntries(*m_typeList);
    if (needed <= size.x)
        return false;
    m_typeList->SetMinSize(wxSize(needed, size.y));
    return true;
}

int XovRow::ClampFreq(int index) const
{
    return m_freqLimits.Clamp(index);
}

int XovRow::ClampType(int code) const
{
    return m_typeLimits.Clamp(code);
}

// Like SetFreq, sends the value as given; the callers in this class clamp it first.
void XovRow::SetType(int code)
{
    if (m_filter)
        SendValue(m_filter->Type, code);
}

void XovRow::SetFreq(int index)
{
    if (m_filter)
        SendValue(m_filter->Freq, index);
}

// Leaves m_freq, m_type and the controls as they were. UpdateControls has to follow, or the next
// arrow step would start from the old frequency.
void XovRow::ApplyFilter(const CXovEq& source)
{
    SetFreq(ClampFreq(source.Freq.value));
    SetType(ClampType(source.Type.value));
    PostNotify("SETDEFAULT");
}

void XovRow::PostNotify(const wxString& word)
{
    DevicePanel::PostNotify("XOVER", word, m_number);
}

// Sets colours without repainting; the callers do the Refresh. The flag makes repeated calls cheap
// and tells the section which row to clear.
void XovRow::Highlight()
{
    if (m_highlighted)
        return;
    m_highlighted = true;
    m_typeList->SetForegroundColour(kRowHighlight);
    m_freqField->Box()->SetForegroundColour(kRowHighlight);
}

void XovRow::ClearHighlight()
{
    if (!m_highlighted)
        return;
    m_highlighted = false;
    // wxNullColour puts a control back to its default text colour, for families that name none.
    const wxColour normal = m_family->unhighlighted.IsOk() ? m_family->unhighlighted : wxNullColour;
    m_typeList->SetForegroundColour(normal);
    m_freqField->Box()->SetForegroundColour(normal);
}

// Taking the focus first highlights the row through OnSetFocus. The step counts from m_freq, not
// from the text in the box. At the upper limit of 220 a further step up stays at 220 but is still
// sent and announced.
void XovRow::StepFreq(int direction)
{
    if (!m_filter)
        return;
    m_freqField->Box()->SetFocus();
    m_freq = ClampFreq(m_freq + direction);
    SetFreq(m_freq);
    m_freqField->Show(m_freq);
    PostNotify("FREQ");
}

// Show runs after the clamp, so an entry beyond the limits is replaced by the value sent. Text
// that did not parse changes no value, but "FREQ" is posted all the same.
void XovRow::EnteredFreq(bool parsed, int index)
{
    if (!m_filter)
        return;
    if (parsed) {
        m_freq = ClampFreq(index);
        SetFreq(m_freq);
        m_freqField->Show(m_freq);
    }
    PostNotify("FREQ");
}

void XovRow::OnTypeSelected(wxCommandEvent& event)
{
    event.Skip();
    if (!m_filter || m_typeList->GetSelection() == wxNOT_FOUND)
        return;
    // Both rows offer the same entries, so the list position alone does not settle the code;
    // m_kind is passed with it.
    m_type = ClampType(XoverListIndexToType(m_typeList->GetSelection(), m_kind));
    SetType(m_type);
    ApplyAccessState(CurrentAccessOptions());
    PostNotify("TYPE");
}

void XovRow::OnSetFocus(wxFocusEvent& event)
{
    Highlight();
    Refresh();
    PostNotify("SETFOCUS");
    event.Skip();
}

void XovRow::OnKillFocus(wxFocusEvent& event)
{
    ClearHighlight();
    Refresh();
    // Posts 256 in place of m_number: the section treats 0 or 1 as the row to keep, and 256 makes
    // ClearOtherHighlights clear both.
    if (m_family->focusLossNotifies)
        DevicePanel::PostNotify("XOVER", "SETFOCUS", kNoFilter);
    event.Skip();
}

void XovRow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    DrawFrame(dc);
}

void XovRow::DrawFrame(wxDC& dc) const
{
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(wxPen(GetForegroundColour(), 1, wxPENSTYLE_SOLID));
    // The transparent brush keeps the rectangle from filling the area just cleared.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRoundedRectangle(0, 0, size.x, size.y, 3);
}

void XovRow::OnFreqKillFocus(wxFocusEvent& event)
{
    // Runs before the field applies a changed text, which keeps the row red.
    if (!m_family->xovKeepsHighlight && !m_freqField->Box()->IsModified()) {
        ClearHighlight();
        Refresh();
    }
    // Without Skip the field's own handler would not see the focus loss, and the typed text would
    // not be applied.
    event.Skip();
}

// The event carries a frequency in whole Hz, which is turned into an index before clamping. The
// row does not compare the event's number with its own, so the sender has to choose the right row.
// Unlike an arrow step, a drag does not take the focus.
void XovRow::OnGraphDrag(wxCommandEvent& event)
{
    if (!m_filter || event.GetString() != "FREQ" || !CurrentSettings().m_frequencyDrag)
        return;
    m_freq = ClampFreq(HzToFreqIndex(static_cast<double>(event.GetExtraLong())));
    SetFreq(m_freq);
    m_freqField->Show(m_freq);
    PostNotify("FREQ");
}

// The row whose number matches lights up and posts "SETFOCUS"; a row that does not match clears
// itself silently, so one selection is not announced twice. The shared Refresh repaints either
// outcome.
void XovRow::OnGraphSelect(wxCommandEvent& event)
{
    if (event.GetInt() == m_number) {
        Highlight();
        PostNotify("SETFOCUS");
    } else {
        ClearHighlight();
    }
    Refresh();
}

// Family, block and node are stored before CreatePanel because CreateControls reads them.
bool XoverSection::CreateSection(wxWindow* parent, CXover* block, CDeviceNode* node, wxWindowID id,
                                 const EqFamily& family)
{
    m_family = &family;
    m_block = block;
    BindNode(node);
    return CreatePanel(parent, id, wxTAB_TRAVERSAL | wxBORDER_NONE);
}

void XoverSection::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* heads = new wxBoxSizer(wxHORIZONTAL);
    top->Add(heads, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 3);
    // The gap of 37 is the label's 35 pixels plus its border of 1 on both sides; the type head's
    // 132 is likewise the list's 130 plus 2.
    heads->Add(37, 5);
    m_typeHead = new wxStaticText(this, wxID_STATIC, "Xover Type", wxDefaultPosition, wxSize(132, -1),
                                  wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    heads->Add(m_typeHead);
    heads->Add(new wxStaticText(this, wxID_STATIC, "Xover Freq.", wxDefaultPosition, wxSize(112, -1),
                                wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE));
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 20));
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 3);
    // Row order and kind values run opposite ways: row 0 is the high-pass with kind 1, row 1 the
    // low-pass with kind 0. ClearOtherHighlights takes a filter number as a row index, so the
    // first filter's GraphInfo.index must be 0 and the second's 1.
    for (int k = 0; k < 2; ++k) {
        m_rows[k] = m_family->makeXovRow(this, m_block ? &m_block->Filters[k] : nullptr, m_node,
                                         k == 0 ? XovRow::kHighPass : XovRow::kLowPass);
        grid->Add(m_rows[k], wxGBPosition(k, 0), wxDefaultSpan, wxALIGN_CENTER);
    }
    Bind(EVT_PANEL_NOTIFY, &XoverSection::OnPanelNotify, this);
    Bind(wxEVT_CONTEXT_MENU, &XoverSection::OnContextMenu, this);
    if (m_family->xoverPresets) {
        Bind(wxEVT_MENU, [this](wxCommandEvent&) { CopyToClipboard(); }, kMenuCopy);
        Bind(wxEVT_MENU, [this](wxCommandEvent&) { PasteFromClipboard(); }, kMenuPaste);
        Bind(wxEVT_MENU, [this](wxCommandEvent&) { SaveToFile(); }, kMenuSave);
        Bind(wxEVT_MENU, [this](wxCommandEvent&) { LoadFromFile(); }, kMenuLoad);
    }
    // Fitting just sets minimum sizes; the Layout inside ApplyAccessState puts them into effect,
    // so it comes second.
    FitTypeLists();
    ApplyAccessState(CurrentAccessOptions());
}

// Registers below CXovEq::kRegisters belong to row 0, the next group of that size to row 1, and
// others are ignored. This refreshes values only; access rules need ApplyAccessState.
void XoverSection::UpdateFromDevice(int node, int, int reg, int)
{
    if (node != kAll && (!m_node || node != m_node->GetNickname()))
        return;
    if (reg == kAll) {
        m_rows[0]->UpdateControls();
        m_rows[1]->UpdateControls();
    } else if (reg >= 0 && reg < 2 * CXovEq::kRegisters) {
        m_rows[reg / CXovEq::kRegisters]->UpdateControls();
    }
}

// Applies the filter's overall rule to the row window. The separate rules for frequency and type
// are handled by XovRow::ApplyAccessState.
void XoverSection::ApplyAccessState(const COptions& options)
{
    for (XovRow* row : m_rows) {
        if (row->GetFilter())
            ApplyAccess(AccessRule(options, row->GetFilter()->GlobalInfo), {row});
    }
    Layout();
}

bool XoverSection::FitTypeLists()
{
    // Both calls are made before the test, since joining them with || would skip the second list
    // once the first had grown. With lists of 130 and 150 pixels the head becomes 152 wide.
    const bool first = m_rows[0]->FitTypeList();
    const bool second = m_rows[1]->FitTypeList();
    if (!first && !second)
        return false;
    // The head stands over the lists: their width and their borders.
    const int width = std::max(m_rows[0]->GetTypeList()->GetMinSize().x, m_rows[1]->GetTypeList()->GetMinSize().x);
    m_typeHead->SetMinSize(wxSize(width + 2, -1));
    return true;
}

void XoverSection::ClearOtherHighlights(int filter)
{
    // Any other number (a focus that left the section) clears both rows.
    if (filter != 0 && filter != 1) {
        ClearHighlights();
        return;
    }
    // 1 - filter is the other row: 0 gives 1 and 1 gives 0.
    if (m_rows[1 - filter]->IsHighlighted()) {
        m_rows[1 - filter]->ClearHighlight();
        m_rows[1 - filter]->Refresh();
    }
}

void XoverSection::ClearHighlights()
{
    for (XovRow* row : m_rows) {
        if (row->IsHighlighted()) {
            row->ClearHighlight();
            row->Refresh();
        }
    }
}

// Every notification counts, not just "SETFOCUS", so a frequency or type change in one row also
// clears the other. wxPostEvent queues a copy for the parent.
void XoverSection::OnPanelNotify(wxCommandEvent& event)
{
    ClearOtherHighlights(event.GetInt());
    if (wxWindow* parent = GetParent())
        wxPostEvent(parent, event);
}

void XoverSection::OnContextMenu(wxContextMenuEvent& event)
{
    // Families without presets have no menu commands bound; Skip lets the event travel on to the
    // parent window.
    if (!m_family->xoverPresets) {
        event.Skip();
        return;
    }
    PopupPresetMenu(*this, CanApplyPresets(CurrentAccessOptions()), kFormat);
}

// Tests exactly what ApplyFilter writes, frequency and type of both filters. One locked value or
// missing filter refuses the whole preset.
bool XoverSection::CanApplyPresets(const COptions& options) const
{
    for (const XovRow* row : m_rows) {
        const CXovEq* filter = row->GetFilter();
        if (!filter || AccessRule(options, filter->Freq.GlobalInfo) != Access::Enabled ||
            AccessRule(options, filter->Type.GlobalInfo) != Access::Enabled)
            return false;
    }
    return true;
}

void XoverSection::ApplyPreset(const CXover& preset)
{
    m_rows[0]->ApplyFilter(preset.Filters[0]);
    m_rows[1]->ApplyFilter(preset.Filters[1]);
}

// The refresh after writing brings m_freq, m_type and the controls in line, which ApplyFilter
// leaves undone.
void XoverSection::ApplyAndRefresh(const CXover& preset)
{
    wxBusyCursor busy;
    ApplyPreset(preset);
    UpdateFromDevice(kAll, 0, kAll, 0);
}

void XoverSection::CopyToClipboard()
{
    if (!m_block)
        return;
    wxXmlDocument doc;
    CXover::ToXml(doc, *m_block);
    CopyPresetText(kFormat, PresetDocumentText(doc));
}

// Text that is missing or does not parse ends the paste without a message from here; a document
// that FromXml rejects reports an error. The preset is read into a copy, so a rejected one is not
// applied.
void XoverSection::PasteFromClipboard()
{
    if (!m_block || !CanApplyPresets(CurrentAccessOptions()))
        return;
    wxString text;
    wxXmlDocument doc;
    if (!PastePresetText(kFormat, text) || !ParsePresetText(text, doc))
        return;
    CXover copy(*m_block);
    if (!CXover::FromXml(doc, copy)) {
        ShowPresetError(GetMainWindow(), "Error! Can't paste processor Preset ", "Paste Xover Preset");
        return;
    }
    ApplyAndRefresh(copy);
}

// True means the file was written. False covers a missing block, an empty path and a failed save,
// of which just the last shows an error.
bool XoverSection::SaveToFile()
{
    if (!m_block)
        return false;
    const wxString path = AskPresetFile(this, "Store Xover Preset", "xov", true);
    if (path.empty())
        return false;
    if (!m_block->SaveXmlFile(path)) {
        ShowPresetError(GetMainWindow(), "Error! Can't store the processor Preset ", "Store Xover Preset");
        return false;
    }
    return true;
}

// Access is tested before the dialog opens. True means the preset was read and handed to the rows.
bool XoverSection::LoadFromFile()
{
    if (!m_block || !CanApplyPresets(CurrentAccessOptions()))
        return false;
    const wxString path = AskPresetFile(this, "Load Xover Preset", "xov", false);
    if (path.empty())
        return false;
    CXover copy(*m_block);
    if (!CXover::LoadXmlFile(path, copy)) {
        ShowPresetError(GetMainWindow(), "Error! Can't load the processor Preset ", "Load Xover Preset");
        return false;
    }
    ApplyAndRefresh(copy);
    return true;
}

} // namespace sonvia

BrisaXovEqpanel::BrisaXovEqpanel(wxWindow* parent, CXovEq* filter, CDeviceNode* node, int kind)
{
    CreateRow(parent, filter, node, kind, sonvia::PanelRows<sonvia::family::Brisa>::eq);
}

RuvoXovEqpanel::RuvoXovEqpanel(wxWindow* parent, CXovEq* filter, CDeviceNode* node, int kind)
{
    CreateRow(parent, filter, node, kind, sonvia::PanelRows<sonvia::family::Ruvo>::eq);
}

LmXovEqpanel::LmXovEqpanel(wxWindow* parent, CXovEq* filter, CDeviceNode* node, int kind)
{
    CreateRow(parent, filter, node, kind, sonvia::PanelRows<sonvia::family::Lm>::eq);
}

BrisaXoverpanel::BrisaXoverpanel(wxWindow* parent, CXover* block, CDeviceNode* node)
{
    CreateSection(parent, block, node, wxID_ANY, sonvia::PanelRows<sonvia::family::Brisa>::eq);
}

// Takes its window id from the family table, as LmXoverpanel does, while BrisaXoverpanel uses
// wxID_ANY.
RuvoXoverpanel::RuvoXoverpanel(wxWindow* parent, CXover* block, CDeviceNode* node)
{
    const sonvia::EqFamily& family = sonvia::PanelRows<sonvia::family::Ruvo>::eq;
    CreateSection(parent, block, node, family.xoverSectionId, family);
}

LmXoverpanel::LmXoverpanel(wxWindow* parent, CXover* block, CDeviceNode* node)
{
    const sonvia::EqFamily& family = sonvia::PanelRows<sonvia::family::Lm>::eq;
    CreateSection(parent, block, node, family.xoverSectionId, family);
}

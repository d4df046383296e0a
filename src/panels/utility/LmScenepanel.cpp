/*
 * Edits one scene program: its name field and a scrolled grid of event rows, each row bound to its
 * own event in the program's block. Building creates the first row, lets it measure its controls
 * and hands those sizes to the others, then fits the headers and the scroll area to the result.
 * The first idle event on screen measures again and enlarges the rows and the surrounding windows
 * if needed. UpdateFromDevice carries the block to the controls, while ApplyScene writes only the
 * block, so a refresh has to follow it.
 */
#include "panels/utility/LmScenepanel.h"

#include <algorithm>
#include <vector>

#include <wx/dcclient.h>
#include <wx/gbsizer.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/CScene.h"
#include "panels/common/AccessRule.h"
#include "panels/common/EditorColours.h"
#include "panels/common/PanelFamily.h"
#include "panels/utility/LmSingleScenepanel.h"
#include "widgets/IdleEvents.h"
#include "widgets/NameField.h"

using namespace sonvia;

wxIMPLEMENT_DYNAMIC_CLASS(LmScenepanel, wxPanel);

wxBEGIN_EVENT_TABLE(LmScenepanel, wxPanel)
    EVT_PAINT(LmScenepanel::OnPaint)
    EVT_TEXT_ENTER(LmScenepanel::kNameId, LmScenepanel::OnNameEnter)
wxEND_EVENT_TABLE()

LmScenepanel::LmScenepanel(wxWindow* parent, CScene* program, CDeviceNode* node, int outputs, wxWindowID,
                           const wxPoint&, const wxSize&, long)
    : m_program(program), m_outputs(outputs)
{
    // The id, position, size and style arguments are not used. The program and the outputs are set
    // in the initialiser list because CreateControls already needs them while the panel is being
    // created.
    BindNode(node);
    CreatePanel(parent, wxID_ANY, wxBORDER_NONE);
}

void LmScenepanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_title = new wxStaticText(this, wxID_STATIC, "SPLM program");
    top->Add(m_title, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(nameRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 1);
    m_name = new wxTextCtrl(this, kNameId, wxString(), wxDefaultPosition, wxSize(200, -1),
                            wxTE_PROCESS_ENTER | wxBORDER_SUNKEN);
    m_name->SetMaxLength(12);
    m_name->SetValidator(sonvia::NameFieldValidator());
    m_name->SetFont(BoxedFont());
    m_name->SetForegroundColour(kBoxedText);
    m_name->SetBackgroundColour(kBoxedBack);
    // A framed box asked again for its best height answers with what it was given plus its
    // frame: it keeps the height measured now, so that layouts stay put.
    m_name->SetMinSize(wxSize(200, m_name->GetBestSize().y));
    nameRow->Add(m_name, 0, wxALIGN_CENTER_VERTICAL);
    nameRow->Add(new wxStaticText(this, wxID_STATIC, "Program Name"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* scrollBox = new wxBoxSizer(wxVERTICAL);
    top->Add(scrollBox, 0, wxEXPAND | wxALL, 2);
    m_scroll = new wxScrolledWindow(this, kScrollId, wxDefaultPosition, wxSize(500, 190),
                                    wxVSCROLL | wxHSCROLL | wxBORDER_SUNKEN, "panel");
    m_scroll->SetScrollRate(1, 1);
    m_scroll->SetMinSize(wxSize(500, 190));
    scrollBox->Add(m_scroll, 1, wxEXPAND | wxALL, 2);

    auto* rows = new wxGridBagSizer(0, 0);
    rows->SetEmptyCellSize(wxSize(10, 20));
    m_scroll->SetSizer(rows);
    auto* headers = new wxGridBagSizer(0, 0);
    headers->SetEmptyCellSize(wxSize(10, 20));
    const struct {
        const char* text;
        int width;
    } kHeaders[] = {{"enable", 35}, {"day", 38},     {"hour", 38},  {"min", 40},
                    {"channel", 55}, {"param", 55}, {"value", 55}};
    int column = 0;
    std::vector<wxStaticText*> headerTexts;
    for (const auto& h : kHeaders) {
        auto* text = new wxStaticText(m_scroll, wxID_STATIC, h.text, wxDefaultPosition, wxSize(h.width, -1),
                                      wxALIGN_CENTRE_HORIZONTAL);
        SetColours(*text, GetBackgroundColour(), GetForegroundColour());
        headers->Add(text, wxGBPosition(0, column++), wxGBSpan(1, 1), wxALIGN_CENTER | wxALL, 5);
        headerTexts.push_back(text);
    }
    rows->Add(headers, wxGBPosition(0, 0), wxGBSpan(1, 1), wxEXPAND | wxALIGN_CENTER_VERTICAL);
    LmSingleScenepanel::Fitted fitted;
    for (int i = 0; i < kRows; ++i) {
        // Without a program the rows are still built, each with a null event, so m_rows holds no
        // null pointer once the panel is built.
        CSingleScene* event = m_program ? &m_program->Events[static_cast<size_t>(i)] : nullptr;
        const int number = m_program ? m_program->ProgramIndex.value : 0;
        // The first row measures its lists and value box; the others take its sizes.
        m_rows[static_cast<size_t>(i)] = new LmSingleScenepanel(m_scroll, event, m_node, number, i, m_outputs,
                                                                wxID_ANY, wxDefaultPosition, wxSize(-1, 20), 0,
                                                                i == 0 ? nullptr : &fitted);
        if (i == 0)
            fitted = m_rows[0]->FittedSizes();
        rows->Add(m_rows[static_cast<size_t>(i)], wxGBPosition(i + 1, 0), wxGBSpan(1, 1),
                  wxEXPAND | wxALIGN_CENTER_VERTICAL);
    }
    // Each header over its column of the rows: "enable" over the number and the box.
    m_rows[0]->Layout();
    // The grid knows its column widths only after the layout just done. The row has eight columns
    // but there are seven headers, as the first header covers two of them.
    const std::vector<int> widths = m_rows[0]->ColumnWidths();
    if (widths.size() == 8) {
        const int spans[7] = {widths[0] + widths[1], widths[2], widths[3], widths[4], widths[5], widths[6], widths[7]};
        for (size_t k = 0; k < headerTexts.size(); ++k) {
            // The 10 is the header's own border, 5 on either side: over a column 70 wide the text
            // gets 60. A header whose text needs more keeps its best width, so that it is not cut
            // off.
            const int width = std::max(spans[k] - 10, headerTexts[k]->GetBestSize().x);
            headerTexts[k]->SetMinSize(wxSize(width, -1));
        }
    }
    FitScrollArea();
    // The toolkit measures its lists and boxes for real once they are on screen.
    WantIdleEvents(*this);
    Bind(wxEVT_IDLE, &LmScenepanel::OnIdle, this);
    m_name->Bind(wxEVT_KILL_FOCUS, &LmScenepanel::OnNameKillFocus, this);

    // Both calls need the title, the name field and all rows, so they come last.
    UpdateFromDevice();
    ApplyAccessState(CurrentAccessOptions());
}

wxString LmScenepanel::GetProgramName() const
{
    return m_program ? m_program->GetName() : wxString();
}

void LmScenepanel::FitScrollArea()
{
    m_scroll->FitInside();
    // Wide enough for a whole row: the rows scroll up and down only. Tall enough for all
    // rows until a smaller page asks for less (FitRowsHeight).
    const wxSize rowsSize = m_scroll->GetSizer()->GetMinSize();
    const int rowsWidth = rowsSize.x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_scroll) + 4;
    // The maximum keeps this height from falling below kLeastRowsHeight, which the std::clamp in
    // FitRowsHeight relies on: its lower bound must not exceed its upper one.
    m_allRowsHeight = std::max(kLeastRowsHeight, rowsSize.y + m_scroll->GetWindowBorderSize().y);
    m_scroll->SetMinSize(wxSize(std::max(500, rowsWidth), m_allRowsHeight));
}

void LmScenepanel::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_rows[0] || !IsShownOnScreen())
        return;
    // The handler removes itself, so the measuring happens once; until the panel is visible it
    // stays bound and returns early above.
    Unbind(wxEVT_IDLE, &LmScenepanel::OnIdle, this);
    const int height = m_rows[0]->NeededHeight();
    bool grew = false;
    // FitHeight stands before the "or" so that it runs for every row; the other way round, the
    // first row that grew would stop the rest from being fitted.
    for (LmSingleScenepanel* row : m_rows)
        grew = row->FitHeight(height) || grew;
    if (!grew)
        return;
    FitScrollArea();
    SetMinSize(GetSizer()->CalcMin());
    // The manager around the program, and the page or frame around that, make room.
    wxWindow* parent = GetParent();
    // Only a parent that was given a least size gets a new one. Without this the old, smaller size
    // would remain and the taller rows would not get their room.
    if (parent && parent->GetSizer() && parent->GetMinSize() != wxDefaultSize)
        parent->SetMinSize(parent->GetSizer()->CalcMin());
    if (wxWindow* above = parent ? parent->GetParent() : nullptr)
        above->SendSizeEvent();
    else if (parent)
        parent->Layout();
}

int LmScenepanel::RowsHeight() const
{
    return m_scroll ? m_scroll->GetMinSize().y : 0;
}

bool LmScenepanel::FitRowsHeight(int height)
{
    if (!m_scroll)
        return false;
    const wxSize held = m_scroll->GetMinSize();
    // With all rows needing 420, a request for 300 gives 300, 100 gives 190 and 600 gives 420.
    const int fit = std::clamp(height, kLeastRowsHeight, m_allRowsHeight);
    if (fit == held.y)
        return false;
    m_scroll->SetMinSize(wxSize(held.x, fit));
    SetMinSize(GetSizer()->CalcMin());
    return true;
}

void LmScenepanel::UpdateFromDevice(int, int, int, int)
{
    if (!m_program)
        return;
    m_title->SetLabel(wxString::Format("SPLM Program %d", m_program->ProgramIndex.value + 1));
    // ChangeValue sends no text event and clears the field's modified mark, so a refresh is not
    // taken for typing when the focus leaves later.
    m_name->ChangeValue(GetProgramName());
    for (LmSingleScenepanel* row : m_rows)
        row->UpdateFromDevice();
    Layout();
}

void LmScenepanel::ApplyAccessState(const COptions& options)
{
    if (!m_program)
        return;
    ApplyAccess(AccessRule(options, m_program->Name.GlobalInfo), {m_name});
    // Each row follows the access information of its own event, so rows of one program can differ
    // in what they allow.
    for (size_t i = 0; i < m_rows.size(); ++i)
        ApplyAccess(AccessRule(options, m_program->Events[i].GlobalInfo), {m_rows[i]});
    m_scroll->FitInside();
}

void LmScenepanel::ApplyScene(const CScene& source)
{
    if (!m_program)
        return;
    // The cut comes first, so that the subtraction below cannot go under zero. A name of 5
    // characters gets 7 spaces, one of 15 loses its last 3.
    wxString name = source.GetName().Left(kNameLength);
    name.Pad(kNameLength - name.length());
    m_program->Name.SetName(name);
    // The rows limit the values to what they can hold before storing them, so the events are not a
    // plain copy of the source.
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i]->ApplyEvent(source.Events[i]);
}

void LmScenepanel::StoreName()
{
    if (!m_program)
        return;
    m_program->Name.SetName(m_name->GetValue());
    // The name is read back so that the field shows what the block really holds. This also clears
    // the modified mark, and leaving the field after Enter does not store the name a second time.
    m_name->ChangeValue(GetProgramName());
}

void LmScenepanel::OnNameEnter(wxCommandEvent& event)
{
    event.Skip();
    StoreName();
}

void LmScenepanel::OnNameKillFocus(wxFocusEvent& event)
{
    event.Skip();
    // Merely passing through the field leaves the block's name alone.
    if (m_name->IsModified())
        StoreName();
}

void LmScenepanel::OnPaint(wxPaintEvent& event)
{
    event.Skip();
    // A paint handler has to create a wxPaintDC even if it draws nothing, or the toolkit may keep
    // asking for the same area to be painted.
    wxPaintDC dc(this);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    if (wxSizer* sizer = GetSizer())
        dc.DrawRectangle(sizer->GetPosition(), sizer->GetSize());
}

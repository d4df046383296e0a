/*
 * Builds and runs a panel of five band rows under column heads for one CStaticEq block. A family
 * table picks the row class, heads, border and clipboard format, so the three concrete panels
 * differ just in the table and window id they pass. CreateSection comes first, because later calls
 * use the rows without a null test. Refreshes enter through UpdateFromDevice and go down to the
 * rows, while row notifications leave through OnBandMessage to the parent. Paste and load ask
 * CanApplyPresets about the whole set before the first row is written.
 */
#include "panels/eq/StaticEqSection.h"

#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include "appstate/COptions.h"
#include "model/CStaticEq.h"
#include "net/CDeviceNode.h"
#include "panels/common/AccessRule.h"
#include "panels/common/PanelFamily.h"
#include "panels/eq/EqFamily.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/PresetExchange.h"
#include "widgets/PanelNotify.h"
#include "widgets/TextFit.h"

// Creation by class name uses the default constructors, which build no window and no rows; the
// constructors with arguments do both.
wxIMPLEMENT_DYNAMIC_CLASS(BrisaStaticEqpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RuvoStaticEqpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmStaticEqpanel, wxPanel);

namespace sonvia {

namespace {

// Wildcard for the node and the register of a refresh; it lies above the highest register, 29, so
// it cannot be taken for one.
constexpr int kAll = 256;
// Pixels a column head keeps free beside its text.
constexpr int kHeadRoom = 4;

} // namespace

// CreateControls reads the family, block and node, so they are stored before CreatePanel.
bool StaticEqSection::CreateSection(wxWindow* parent, CStaticEq* block, CDeviceNode* node, wxWindowID id,
                                    const EqFamily& family)
{
    m_family = &family;
    m_block = block;
    BindNode(node);
    return CreatePanel(parent, id, wxTAB_TRAVERSAL | family.look->border);
}

void StaticEqSection::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* heads = new wxBoxSizer(wxHORIZONTAL);
    top->Add(heads, 0, wxALIGN_LEFT | wxLEFT | wxTOP, 1);
    auto* grid = new wxGridBagSizer(0, 0);
    top->Add(grid, 0, wxALL, 1);
    for (int k = 0; k < kRows; ++k) {
        // Without a block the rows are still made, each with a null band; ApplyAccessState and
        // CanApplyPresets test for that.
        m_rows[k] = m_family->makeParEqRow(this, m_block ? &m_block->Bands[k] : nullptr, m_node);
        grid->Add(m_rows[k], wxGBPosition(k, 0));
    }
    // Each head stands over its column of the rows; a column is as wide as its head.
    for (size_t i = 0; i < m_family->staticEqHeads.size() && m_family->staticEqHeads[i]; ++i) {
        // A head text 40 pixels wide asks for 44. Every row gets the same request, which keeps the
        // columns aligned and lets row 0 speak for all five below.
        const int needed = WidestText(*this, {m_family->staticEqHeads[i]}) + kHeadRoom;
        for (ParEqRow* row : m_rows)
            row->WidenColumn(static_cast<int>(i), needed);
    }
    // Read after the widening, since the heads are created at their final width and do not resize
    // themselves. A head beyond the reported columns takes the family's fixed width.
    const std::vector<int> columns = m_rows[0]->ColumnWidths();
    for (size_t i = 0; i < m_family->staticEqHeads.size() && m_family->staticEqHeads[i]; ++i) {
        const int width = i < columns.size() ? columns[i] : m_family->staticEqHeadWidths[i];
        auto* head = new wxStaticText(this, wxID_STATIC, m_family->staticEqHeads[i], wxDefaultPosition,
                                      wxSize(width, -1), wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
        heads->Add(head, 0, wxALIGN_CENTER_VERTICAL);
    }
    Bind(wxEVT_CONTEXT_MENU, &StaticEqSection::OnContextMenu, this);
    Bind(EVT_PANEL_NOTIFY, &StaticEqSection::OnBandMessage, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { CopyToClipboard(); }, kMenuCopy);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { PasteFromClipboard(); }, kMenuPaste);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { StorePreset(); }, kMenuSave);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { LoadPreset(); }, kMenuLoad);

    UpdateFromDevice(kAll, 0, kAll, 0);
    ApplyAccessState(CurrentAccessOptions());
}

ParEqRow* StaticEqSection::GetRow(int index) const
{
    return index >= 0 && index < kRows ? m_rows[index] : nullptr;
}

// With six registers a band, register 13 gives 13 / 6 = 2, the third row, and register 30 is
// ignored. A section without a node answers just to node 256. Each refreshed row gets its access
// rules again as well.
void StaticEqSection::UpdateFromDevice(int node, int, int reg, int)
{
    if (node != kAll && (!m_node || node != m_node->GetNickname()))
        return;
    int first = 0;
    int last = kRows - 1;
    if (reg != kAll) {
        if (reg < 0 || reg >= kRows * CParEq::kRegisters)
            return;
        first = last = reg / CParEq::kRegisters;
    }
    const COptions& options = CurrentAccessOptions();
    for (int k = first; k <= last; ++k) {
        m_rows[k]->UpdateFromDevice();
        m_rows[k]->ApplyAccessState(options);
    }
}

// Applies the rule of the band as a whole to the row window; a row without a band keeps its state.
void StaticEqSection::ApplyAccessState(const COptions& options)
{
    for (ParEqRow* row : m_rows) {
        if (row->GetBand())
            ApplyAccess(AccessRule(options, row->GetBand()->GlobalInfo), {row});
    }
    Layout();
}

// One locked parameter refuses the whole preset, so a paste or load does not start on bands it may
// not finish. A missing band refuses it too.
bool StaticEqSection::CanApplyPresets(const COptions& options) const
{
    for (const ParEqRow* row : m_rows) {
        const CParEq* band = row->GetBand();
        if (!band)
            return false;
        for (const CBaseData* p : {&band->Type, &band->Freq, &band->Band, &band->Gain, &band->Flat, &band->Slope}) {
            if (AccessRule(options, p->GlobalInfo) != Access::Enabled)
                return false;
        }
    }
    return true;
}

// Tests no access itself; PasteFromClipboard and LoadPreset ask CanApplyPresets first.
void StaticEqSection::ApplyPreset(const CStaticEq& preset)
{
    for (int k = 0; k < kRows; ++k)
        m_rows[k]->ApplyBand(preset.Bands[k]);
}

void StaticEqSection::ApplyAndRefresh(const CStaticEq& preset)
{
    wxBusyCursor busy;
    ApplyPreset(preset);
    UpdateFromDevice(kAll, 0, kAll, 0);
}

void StaticEqSection::ClearHighlights()
{
    for (ParEqRow* row : m_rows) {
        if (row->IsHighlighted()) {
            row->UnhighlightBand();
            row->Refresh();
        }
    }
}

void StaticEqSection::OnBandMessage(wxCommandEvent& event)
{
    // The other rows lose their highlight; a row whose look did not change needs no repaint.
    const int band = event.GetInt();
    // Band 2 clears rows 0, 1, 3 and 4; a number outside 0 to 4 matches no row, so all five are
    // cleared.
    for (int k = 0; k < kRows; ++k) {
        if (k != band && m_rows[k]->IsHighlighted()) {
            m_rows[k]->UnhighlightBand();
            m_rows[k]->Refresh();
        }
    }
    if (wxWindow* parent = GetParent())
        wxPostEvent(parent, event);
}

void StaticEqSection::OnContextMenu(wxContextMenuEvent&)
{
    PopupPresetMenu(*this, CanApplyPresets(CurrentAccessOptions()), m_family->staticEqFormat);
}

void StaticEqSection::CopyToClipboard()
{
    if (!m_block)
        return;
    wxXmlDocument doc;
    CStaticEq::ToXml(doc, *m_block);
    CopyPresetText(m_family->staticEqFormat, PresetDocumentText(doc));
}

// Tests access again, as the menu's answer dates from when it opened. Missing or unparsable text
// ends the paste without a message from this method; XML that FromXml rejects gets one.
void StaticEqSection::PasteFromClipboard()
{
    if (!m_block || !CanApplyPresets(CurrentAccessOptions()))
        return;
    wxString text;
    wxXmlDocument doc;
    if (!PastePresetText(m_family->staticEqFormat, text) || !ParsePresetText(text, doc))
        return;
    CStaticEq copy(*m_block);
    if (!CStaticEq::FromXml(doc, copy)) {
        ShowPresetError(GetMainWindow(), "Error! Can't paste processor Preset ", "Paste Eq. Preset");
        return;
    }
    ApplyAndRefresh(copy);
}

void StaticEqSection::StorePreset()
{
    if (!m_block)
        return;
    const wxString path = AskPresetFile(this, "Store Eq. Preset", "peq", true);
    if (path.empty())
        return;
    if (!m_block->SaveXmlFile(path))
        ShowPresetError(GetMainWindow(), "Error! Can't store the processor Preset ", "Store Eq. Preset");
}

// The access test comes before the file dialog, so nobody picks a file that could not be applied.
void StaticEqSection::LoadPreset()
{
    if (!m_block || !CanApplyPresets(CurrentAccessOptions()))
        return;
    const wxString path = AskPresetFile(this, "Load Eq. Preset", "peq", false);
    if (path.empty())
        return;
    CStaticEq copy(*m_block);
    if (!CStaticEq::LoadXmlFile(path, copy)) {
        ShowPresetError(GetMainWindow(), "Error! Can't load the processor Preset ", "Load Eq. Preset");
        return;
    }
    ApplyAndRefresh(copy);
}

} // namespace sonvia

BrisaStaticEqpanel::BrisaStaticEqpanel(wxWindow* parent, CStaticEq* block, CDeviceNode* node)
{
    CreateSection(parent, block, node, wxID_ANY, sonvia::PanelRows<sonvia::family::Brisa>::eq);
}

RuvoStaticEqpanel::RuvoStaticEqpanel(wxWindow* parent, CStaticEq* block, CDeviceNode* node, wxWindowID id)
{
    CreateSection(parent, block, node, id, sonvia::PanelRows<sonvia::family::Ruvo>::eq);
}

LmStaticEqpanel::LmStaticEqpanel(wxWindow* parent, CStaticEq* block, CDeviceNode* node, wxWindowID id)
{
    CreateSection(parent, block, node, id, sonvia::PanelRows<sonvia::family::Lm>::eq);
}

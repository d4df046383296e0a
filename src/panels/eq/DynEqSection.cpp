/*
 * Builds one row of three band panels over a single dynamic EQ block and routes traffic both ways
 * between them and the rest of the program. Device refreshes come in through UpdateFromDevice and
 * go down to the bands concerned, while band notifications go up through OnBandMessage to the
 * parent window. Pasting and loading both check access, fill a copy of the block and end in
 * ApplyAndRefresh; copying and saving only read the block. The band pointers stay null until
 * CreateControls has run with a block and a band factory, so the loops test each one.
 */
#include "panels/eq/DynEqSection.h"

#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include "appstate/COptions.h"
#include "model/CDynamicEq.h"
#include "net/CDeviceNode.h"
#include "panels/common/AccessRule.h"
#include "panels/eq/DynEqBand.h"
#include "panels/eq/EqFamily.h"
#include "panels/eq/PresetExchange.h"
#include "widgets/PanelNotify.h"

// Run-time creation by wxWidgets uses the default constructors, which leave the block, the family
// and the bands null.
wxIMPLEMENT_DYNAMIC_CLASS(BrisaDynamicEqpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RuvoDynamicEqpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmDynamicEqpanel, wxPanel);

namespace sonvia {

namespace {

constexpr int kAll = 256;
const char* const kFormat = "zwx_processor_deq";
const char* const kExtension = "deq";

} // namespace

// CreateControls dereferences m_family and reads m_block, so both are set before the panel is
// created. Only the family's address is kept, so the family must outlive the section, as must the
// block.
bool DynEqSection::CreateSection(wxWindow* parent, CDynamicEq* block, CDeviceNode* node, const EqFamily& family)
{
    m_family = &family;
    m_block = block;
    BindNode(node);
    if (!CreatePanel(parent, wxID_ANY, wxTAB_TRAVERSAL | wxBORDER_NONE))
        return false;
    // Sized by its bands as they are once shown.
    SetMinSize(wxDefaultSize);
    return true;
}

void DynEqSection::CreateControls()
{
    if (!m_block || !m_family->makeDynEqBand)
        return;
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL, 5);
    for (int k = 0; k < kBands; ++k) {
        // The spacer goes in front of the second and third band only, giving two gaps and none at
        // the outer edges.
        if (k > 0)
            row->Add(m_family->dynEqGap, 1, 0, wxALIGN_CENTER_VERTICAL, 5);
        m_bands[k] = m_family->makeDynEqBand(this, &m_block->Bands[k], m_node);
        row->Add(m_bands[k], 0, wxEXPAND, 5);
    }
    Bind(wxEVT_CONTEXT_MENU, &DynEqSection::OnContextMenu, this);
    Bind(EVT_PANEL_NOTIFY, &DynEqSection::OnBandMessage, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { CopyToClipboard(); }, kMenuCopy);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { PasteFromClipboard(); }, kMenuPaste);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { SaveToFile(); }, kMenuSave);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { LoadFromFile(); }, kMenuLoad);
    // Needs the bands in place, so it comes after the loop.
    ApplyAccessState(CurrentAccessOptions());
}

DynEqBand* DynEqSection::GetBand(int index) const
{
    return index >= 0 && index < kBands ? m_bands[index] : nullptr;
}

// Without a node only a call for all nodes gets through. The page and the last argument are
// ignored.
void DynEqSection::UpdateFromDevice(int node, int, int reg, int)
{
    if (node != kAll && (!m_node || node != m_node->GetNickname()))
        return;
    int first = 0;
    int last = kBands - 1;
    if (reg != kAll) {
        if (reg < 0 || reg >= kBands * CDynEq::kRegisters)
            return;
        // Registers are numbered through the bands in equal runs. With 0 to 50 for three bands a
        // run is 17 long, so register 20 gives 20 / 17 = 1, the middle band.
        first = last = reg / CDynEq::kRegisters;
    }
    for (int k = first; k <= last; ++k) {
        if (m_bands[k])
            m_bands[k]->UpdateControls();
    }
}

void DynEqSection::RefreshMeters()
{
    for (DynEqBand* band : m_bands) {
        if (band)
            band->RefreshMeters();
    }
}

void DynEqSection::ClearMeters()
{
    for (DynEqBand* band : m_bands) {
        if (band)
            band->ClearMeters();
    }
}

void DynEqSection::ApplyAccessState(const COptions& options)
{
    for (DynEqBand* band : m_bands) {
        if (band && band->GetBand())
            ApplyAccess(AccessRule(options, band->GetBand()->GlobalInfo), {band});
    }
    // One layout after the last band serves all three.
    Layout();
}

// A preset writes ten parameters in each of the three bands, so a single one that is not enabled
// refuses the whole preset.
bool DynEqSection::CanApplyPresets(const COptions& options) const
{
    if (!m_block)
        return false;
    for (const CDynEq& b : m_block->Bands) {
        for (const CBaseData* p : {&b.Type, &b.Freq, &b.Band, &b.Gain, &b.Atk, &b.Rel, &b.Thr, &b.Inv, &b.Side, &b.Byp}) {
            if (AccessRule(options, p->GlobalInfo) != Access::Enabled)
                return false;
        }
    }
    return true;
}

void DynEqSection::ApplyPreset(const CDynamicEq& preset)
{
    for (int k = 0; k < kBands; ++k) {
        if (m_bands[k])
            m_bands[k]->ApplyBand(preset.Bands[k]);
    }
}

// ApplyBand leaves the controls as they were, so the refresh of all bands has to follow the
// writes. The busy cursor lasts until the function returns.
void DynEqSection::ApplyAndRefresh(const CDynamicEq& preset)
{
    wxBusyCursor busy;
    ApplyPreset(preset);
    UpdateFromDevice(kAll, 0, kAll, 0);
}

// The number is compared with the zero-based index. A number outside 0 to 2, such as 256, matches
// no band and so clears every highlight.
void DynEqSection::ClearOtherHighlights(int band)
{
    for (int k = 0; k < kBands; ++k) {
        if (k != band && m_bands[k] && m_bands[k]->IsHighlighted()) {
            m_bands[k]->Unhighlight();
            m_bands[k]->Refresh();
        }
    }
}

void DynEqSection::OnBandMessage(wxCommandEvent& event)
{
    ClearOtherHighlights(event.GetInt());
    // wxPostEvent queues a copy, so the parent handles the message after this handler has
    // returned, with the highlights already cleared.
    if (wxWindow* parent = GetParent())
        wxPostEvent(parent, event);
}

void DynEqSection::OnContextMenu(wxContextMenuEvent&)
{
    PopupPresetMenu(*this, CanApplyPresets(CurrentAccessOptions()), kFormat);
}

void DynEqSection::CopyToClipboard()
{
    if (!m_block)
        return;
    wxXmlDocument doc;
    CDynamicEq::ToXml(doc, *m_block);
    CopyPresetText(kFormat, PresetDocumentText(doc));
}

void DynEqSection::PasteFromClipboard()
{
    // Access is checked here as well as for the menu, because this method is public and can be
    // called without it.
    if (!m_block || !CanApplyPresets(CurrentAccessOptions()))
        return;
    wxString text;
    wxXmlDocument doc;
    // If either helper returns false, the paste ends with no message from here; only XML that
    // FromXml rejects reaches the error box.
    if (!PastePresetText(kFormat, text) || !ParsePresetText(text, doc))
        return;
    CDynamicEq copy(*m_block);
    if (!CDynamicEq::FromXml(doc, copy)) {
        ShowPresetError(GetMainWindow(), "Error! Can't paste processor Preset ", "Paste Dynamic Eq. Preset");
        return;
    }
    ApplyAndRefresh(copy);
}

bool DynEqSection::SaveToFile()
{
    if (!m_block)
        return false;
    const wxString path = AskPresetFile(this, "Store Dynamic Eq. Preset", kExtension, true);
    // An empty path and a failed write both return false, but only the failure shows a message.
    if (path.empty())
        return false;
    if (!m_block->SaveXmlFile(path)) {
        ShowPresetError(GetMainWindow(), "Error! Can't store the processor Preset ", "Store Dynamic Eq. Preset");
        return false;
    }
    return true;
}

bool DynEqSection::LoadFromFile()
{
    if (!m_block || !CanApplyPresets(CurrentAccessOptions()))
        return false;
    const wxString path = AskPresetFile(this, "Load Dynamic Eq. Preset", kExtension, false);
    if (path.empty())
        return false;
    CDynamicEq copy(*m_block);
    if (!CDynamicEq::LoadXmlFile(path, copy)) {
        ShowPresetError(GetMainWindow(), "Error! Can't load the processor Preset ", "Load Dynamic Eq. Preset");
        return false;
    }
    ApplyAndRefresh(copy);
    return true;
}

} // namespace sonvia

// The three constructors differ only in the family row they pass. The DynEqSection base is
// complete by the time the body runs, so its CreateControls override is already in effect.
BrisaDynamicEqpanel::BrisaDynamicEqpanel(wxWindow* parent, CDynamicEq* block, CDeviceNode* node)
{
    CreateSection(parent, block, node, sonvia::PanelRows<sonvia::family::Brisa>::eq);
}

RuvoDynamicEqpanel::RuvoDynamicEqpanel(wxWindow* parent, CDynamicEq* block, CDeviceNode* node)
{
    CreateSection(parent, block, node, sonvia::PanelRows<sonvia::family::Ruvo>::eq);
}

LmDynamicEqpanel::LmDynamicEqpanel(wxWindow* parent, CDynamicEq* block, CDeviceNode* node)
{
    CreateSection(parent, block, node, sonvia::PanelRows<sonvia::family::Lm>::eq);
}

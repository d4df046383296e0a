#include "editor/loudspeaker/DynEqPage.h"

#include <wx/sizer.h>

#include "devices/core/CCoreinputch.h"
#include "panels/common/AccessRule.h"
#include "panels/eq/DynEqBand.h"
#include "panels/eq/DynEqSection.h"
#include "panels/plot/DynEqGraph.h"

namespace sonvia {

void DynEqPage::BuildBody()
{
    CCoreinputch* input = Input();
    if (!input)
        return;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(row, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 2);
    m_sectionBox = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_sectionBox, 0, wxEXPAND, 5);
    m_section = new BrisaDynamicEqpanel(this, &input->DynamicEq, m_node);
    m_sectionBox->Add(m_section, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);
    row->Add(1, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_graphBox = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_graphBox, 0, wxEXPAND, 5);
    m_graph = new BrisaDynEqGraphpanel(this, &input->DynamicEq, m_node);
    const long sides = Cabinet().subwoofer ? wxLEFT | wxRIGHT | wxTOP : wxALL;
    m_graphBox->Add(m_graph, 0, wxFIXED_MINSIZE | wxALIGN_CENTER_VERTICAL | sides, 5);
    for (int k = 0; k < DynEqSection::kBands; ++k)
        m_graph->SetBandRow(k, m_section->GetBand(k));
}

void DynEqPage::ResetPageControls()
{
    SpeakerPage::ResetPageControls();
    m_sectionBox = nullptr;
    m_section = nullptr;
    m_graphBox = nullptr;
    m_graph = nullptr;
}

void DynEqPage::UpdatePage(int node, int, int, int reg)
{
    if (!IsForMe(node) || !m_section || !m_graph)
        return;
    m_section->UpdateFromDevice(node, 0, reg, 0);
    m_graph->UpdateCurves(DynEqResponseGraph::kAll);
}

void DynEqPage::ApplyAccessLevel(const COptions& options, int)
{
    if (!m_section || !m_graph)
        return;
    const Access access = AccessRule(options, m_section->GetBlock()->GlobalInfo);
    ApplyAccess(access, {m_section});
    // The graph goes with the section but is never shown again here.
    if (access == Access::Hidden)
        m_graph->Hide();
    else
        m_graph->Enable(access == Access::Enabled);
    Layout();
}

void DynEqPage::RefreshMeters()
{
    for (int k = 0; m_section && k < DynEqSection::kBands; ++k) {
        if (DynEqBand* band = m_section->GetBand(k))
            band->RefreshMeters();
    }
}

void DynEqPage::ClearMeters()
{
    for (int k = 0; m_section && k < DynEqSection::kBands; ++k) {
        if (DynEqBand* band = m_section->GetBand(k))
            band->ClearMeters();
    }
}

void DynEqPage::HandlePanelNotify(wxCommandEvent& event)
{
    if (m_graph)
        m_graph->UpdateCurves(event.GetInt());
}

std::vector<wxRect> DynEqPage::FrameRects() const
{
    std::vector<wxRect> rects;
    if (m_sectionBox) {
        wxRect r = SizerRect(m_sectionBox);
        if (!Cabinet().subwoofer)
            r.width += 4;
        r.height += 8;
        rects.push_back(r);
    }
    // The subwoofer frames the graph window itself, the satellite its box.
    if (Cabinet().subwoofer && m_graph) {
        wxRect r = m_graph->GetRect();
        r.width += 4;
        r.height += 8;
        rects.push_back(r);
    } else if (!Cabinet().subwoofer && m_graphBox) {
        wxRect r = SizerRect(m_graphBox);
        r.width += 4;
        r.height += 8;
        rects.push_back(r);
    }
    return rects;
}

} // namespace sonvia

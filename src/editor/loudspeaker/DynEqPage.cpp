#include "editor/loudspeaker/DynEqPage.h"

#include <tuple>

#include <wx/sizer.h>

#include "devices/core/CCoreinputch.h"
#include "panels/eq/DynEqBand.h"
#include "panels/eq/DynEqSection.h"
#include "panels/plot/DynEqGraph.h"

namespace sonvia {

void DynEqPage::BuildBody()
{
    CCoreinputch* input = Input();
    if (!input)
        return;
    std::tie(m_sectionBox, m_graphBox) = AddSectionRow();
    m_section = new BrisaDynamicEqpanel(this, &input->DynamicEq, m_node);
    m_sectionBox->Add(m_section, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);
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
    ApplySectionAndGraph(options, m_section->GetBlock()->GlobalInfo, m_section, m_graph);
}

void DynEqPage::RefreshMeters()
{
    if (m_section)
        m_section->RefreshMeters();
}

void DynEqPage::ClearMeters()
{
    if (m_section)
        m_section->ClearMeters();
}

void DynEqPage::HandlePanelNotify(wxCommandEvent& event)
{
    if (m_graph)
        m_graph->UpdateCurves(event.GetInt());
}

std::vector<wxRect> DynEqPage::FrameRects() const
{
    if (!Cabinet().subwoofer)
        return BoxFrames({m_sectionBox, m_graphBox});
    // The subwoofer: the section box as wide as it is, then the graph window itself.
    std::vector<wxRect> rects;
    if (m_sectionBox) {
        wxRect r = SizerRect(m_sectionBox);
        r.height += 8;
        rects.push_back(r);
    }
    if (m_graph) {
        wxRect r = m_graph->GetRect();
        r.width += 4;
        r.height += 8;
        rects.push_back(r);
    }
    return rects;
}

} // namespace sonvia

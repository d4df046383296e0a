#include "editor/loudspeaker/InEqPage.h"

#include <tuple>

#include <wx/sizer.h>

#include "devices/CDeviceData.h"
#include "devices/core/CCoreinputch.h"
#include "editor/family/FitOnIdle.h"
#include "panels/common/AccessRule.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/plot/EqResponseGraph.h"

namespace sonvia {

void InEqPage::BuildBody()
{
    CCoreinputch* input = Input();
    if (!input)
        return;
    std::tie(m_eqBox, m_graphBox) = AddSectionRow();
    m_section = new BrisaStaticEqpanel(this, &input->StaticEq, m_node);
    m_eqBox->Add(m_section, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    m_graph = new BrisaInEqGraphpanel(this, &input->StaticEq, m_node);
    m_graphBox->Add(m_graph, 0, wxFIXED_MINSIZE | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);
    for (int k = 0; k < StaticEqSection::kRows; ++k)
        m_graph->SetBandRow(k, m_section->GetRow(k));
    FitOnIdle(*this, [this] { return m_graph ? std::vector<wxWindow*>{m_section} : std::vector<wxWindow*>{}; });
    ApplyAccessLevel(CurrentAccessOptions(), m_deviceData ? m_deviceData->GetLockType() : 0);
}

void InEqPage::ResetPageControls()
{
    SpeakerPage::ResetPageControls();
    m_eqBox = nullptr;
    m_section = nullptr;
    m_graphBox = nullptr;
    m_graph = nullptr;
}

void InEqPage::UpdatePage(int node, int, int block, int reg)
{
    if (!IsForMe(node) || !m_section || !m_graph)
        return;
    m_section->UpdateFromDevice(node, block, reg, 0);
    m_graph->UpdateCurves(EqResponseGraph::kAll);
}

void InEqPage::ApplyAccessLevel(const COptions& options, int lockType)
{
    if (m_section)
        ApplySectionAndGraph(options, m_section->GetBlock()->GlobalInfo, m_section, m_graph);
    ApplyLock(options, lockType);
}

void InEqPage::HandlePanelNotify(wxCommandEvent& event)
{
    if (m_graph)
        m_graph->UpdateCurves(event.GetInt());
}

std::vector<wxRect> InEqPage::FrameRects() const
{
    return BoxFrames({m_eqBox, m_graphBox});
}

} // namespace sonvia

#include "editor/loudspeaker/InEqPage.h"

#include <wx/sizer.h>

#include "devices/CDeviceData.h"
#include "devices/core/CCoreinputch.h"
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
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(row, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 2);
    m_eqBox = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_eqBox, 0, wxEXPAND, 5);
    m_section = new BrisaStaticEqpanel(this, &input->StaticEq, m_node);
    m_eqBox->Add(m_section, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    row->Add(1, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_graphBox = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_graphBox, 0, wxEXPAND, 5);
    m_graph = new BrisaInEqGraphpanel(this, &input->StaticEq, m_node);
    m_graphBox->Add(m_graph, 0, wxFIXED_MINSIZE | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);
    for (int k = 0; k < StaticEqSection::kRows; ++k)
        m_graph->SetBandRow(k, m_section->GetRow(k));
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
    if (m_section) {
        const Access access = AccessRule(options, m_section->GetBlock()->GlobalInfo);
        ApplyAccess(access, {m_section});
        // The graph goes with the section but is never shown again here.
        if (access == Access::Hidden)
            m_graph->Hide();
        else
            m_graph->Enable(access == Access::Enabled);
        Layout();
    }
    ApplyLock(options, lockType);
}

void InEqPage::HandlePanelNotify(wxCommandEvent& event)
{
    if (m_graph)
        m_graph->UpdateCurves(event.GetInt());
}

std::vector<wxRect> InEqPage::FrameRects() const
{
    std::vector<wxRect> rects;
    for (const wxSizer* box : {static_cast<wxSizer*>(m_eqBox), static_cast<wxSizer*>(m_graphBox)}) {
        if (box) {
            wxRect r = SizerRect(box);
            r.width += 4;
            r.height += 8;
            rects.push_back(r);
        }
    }
    return rects;
}

} // namespace sonvia

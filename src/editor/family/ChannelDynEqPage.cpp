#include "editor/family/ChannelDynEqPage.h"

#include <wx/sizer.h>

#include "devices/CDeviceData.h"
#include "model/CDynamicEq.h"
#include "panels/common/AccessRule.h"
#include "panels/eq/DynEqBand.h"
#include "panels/eq/DynEqSection.h"
#include "panels/plot/DynEqGraph.h"

namespace sonvia {

namespace {

constexpr int kAll = 256;

} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(ChannelDynEqPage, ColumnPage);

void ChannelDynEqPage::BuildBody()
{
    CDynamicEq* block = DynamicEq(m_channel);
    if (!block)
        return;
    wxBoxSizer* row = AddRow();
    m_sectionBox = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_sectionBox, 0, wxEXPAND, 5);
    m_section = MakeSection(block);
    m_sectionBox->Add(m_section, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxLEFT | wxRIGHT, 5);
    row->Add(1, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_graphBox = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_graphBox, 0, wxEXPAND, 5);
    m_graph = MakeGraph(block);
    m_graphBox->Add(m_graph, 0, wxFIXED_MINSIZE | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    for (int k = 0; k < DynEqSection::kBands; ++k)
        m_graph->SetBandRow(k, m_section->GetBand(k));
    UpdatePage(kAll, kAll, kAll, kAll);
    ApplyAccessLevel(CurrentAccessOptions(), m_deviceData->GetLockType());
}

void ChannelDynEqPage::ResetPageControls()
{
    ColumnPage::ResetPageControls();
    m_sectionBox = nullptr;
    m_section = nullptr;
    m_graphBox = nullptr;
    m_graph = nullptr;
}

void ChannelDynEqPage::UpdatePage(int node, int, int block, int reg)
{
    if (!IsForMe(node) || !m_graph)
        return;
    m_section->UpdateFromDevice(node, block, reg, 0);
    m_graph->UpdateCurves(kAll);
}

void ChannelDynEqPage::ApplyAccessLevel(const COptions& options, int)
{
    if (!m_graph)
        return;
    // The graph goes with the section but is never shown again here.
    const Access access = AccessRule(options, m_section->GetBlock()->GlobalInfo);
    ApplyAccess(access, {m_section});
    if (access == Access::Hidden)
        m_graph->Hide();
    else
        m_graph->Enable(access == Access::Enabled);
    Layout();
}

void ChannelDynEqPage::RefreshMeters()
{
    if (m_section)
        m_section->RefreshMeters();
}

void ChannelDynEqPage::ClearMeters()
{
    if (m_section)
        m_section->ClearMeters();
}

void ChannelDynEqPage::HandlePanelNotify(wxCommandEvent& event)
{
    if (m_graph)
        m_graph->UpdateCurves(event.GetInt());
}

std::vector<wxRect> ChannelDynEqPage::FrameRects() const
{
    std::vector<wxRect> rects;
    for (const wxSizer* box : {m_sectionBox, m_graphBox}) {
        if (box) {
            wxRect rect = SizerRect(box);
            rect.width += 4;
            rect.height += 8;
            rects.push_back(rect);
        }
    }
    return rects;
}

} // namespace sonvia

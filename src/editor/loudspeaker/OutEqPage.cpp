/*
 * Builds the page of one output way, with crossover and compact level above the static EQ and the
 * response graph at the right. The concrete page picks the way through OutputIndex, and every
 * panel works on blocks of that one output. Refreshes, access changes and notifications are not
 * handled panel by panel but passed to an OutEqGroup made on the spot from the four panel
 * pointers. The graph is created last, so a non-null m_graph tells the other methods that the
 * whole group exists.
 */
#include "editor/loudspeaker/OutEqPage.h"

#include <wx/sizer.h>

#include "devices/CDeviceData.h"
#include "devices/core/CCoreoutputch.h"
#include "editor/family/SectionGraphPage.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/eq/XoverSection.h"
#include "panels/level/OutputLevelCompact.h"
#include "panels/plot/EqResponseGraph.h"

namespace sonvia {

void OutEqPage::BuildBody()
{
    CCoreoutputch* output = Output(OutputIndex());
    // Output gives null for device data of another kind or an index out of range; the panel
    // pointers then stay null and the page stays empty.
    if (!output)
        return;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(row, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 2);
    auto* leftBox = new wxBoxSizer(wxHORIZONTAL);
    row->Add(leftBox, 0, wxEXPAND, 5);
    auto* left = new wxBoxSizer(wxVERTICAL);
    leftBox->Add(left, 1, wxFIXED_MINSIZE | wxEXPAND, 0);
    m_xoverRow = new wxBoxSizer(wxHORIZONTAL);
    left->Add(m_xoverRow, 0, wxEXPAND, 5);
    m_xover = new BrisaXoverpanel(this, &output->Xover, m_node);
    m_xoverRow->Add(m_xover, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    m_xoverRow->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_level = new BrisaOutputLevelLittleCtrlpanel(this, &output->Level, m_node);
    m_xoverRow->Add(m_level, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    left->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_eqBox = new wxBoxSizer(wxVERTICAL);
    left->Add(m_eqBox, 0, wxFIXED_MINSIZE | wxEXPAND, 5);
    m_section = new BrisaStaticEqpanel(this, &output->StaticEq, m_node);
    m_eqBox->Add(m_section, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
    row->Add(1, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_graphBox = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_graphBox, 0, wxEXPAND, 5);
    // The graph takes the crossover block besides the EQ block, because its curve is the sum of
    // both.
    m_graph = new BrisaOutEqGraphpanel(this, &output->StaticEq, &output->Xover, m_node, OutputIndex());
    m_graphBox->Add(m_graph, 0, wxFIXED_MINSIZE | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Linking needs both ends, so it waits until the section, the crossover and the graph have all
    // been created.
    LinkBandRows(*m_section, *m_graph);
    LinkFilterRows(*m_xover, *m_graph);
    // Access goes on last, since ApplyAccessLevel returns at once while m_graph is null.
    ApplyAccessLevel(CurrentAccessOptions(), m_deviceData ? m_deviceData->GetLockType() : 0);
}

void OutEqPage::ResetPageControls()
{
    // All pointers are cleared together; a stale m_graph would let the later calls reach panels
    // that are gone.
    SpeakerPage::ResetPageControls();
    m_xoverRow = nullptr;
    m_xover = nullptr;
    m_level = nullptr;
    m_eqBox = nullptr;
    m_section = nullptr;
    m_graphBox = nullptr;
    m_graph = nullptr;
}

void OutEqPage::UpdatePage(int node, int channel, int block, int reg)
{
    // Refreshes for another node are dropped, as are those that come before the page is built.
    if (IsForMe(node) && m_graph)
        Group().Update(node, channel, block, reg);
}

void OutEqPage::ApplyAccessLevel(const COptions& options, int)
{
    CCoreoutputch* output = Output(OutputIndex());
    if (!m_graph || !output)
        return;
    // The level block's GlobalInfo decides for the whole group, crossover and EQ included; the
    // lock type passed in is not used.
    Group().Apply(options, output->Level.GlobalInfo);
    Layout();
}

void OutEqPage::FitToWidth(int width)
{
    if (m_graph)
        FitGraphToWidth(*this, *m_graph, width);
}

void OutEqPage::HandlePanelNotify(wxCommandEvent& event)
{
    // The group reacts first, then the base class gets the same event, even when the page has no
    // panels yet.
    if (m_graph)
        Group().Notify(event);
    SpeakerPage::HandlePanelNotify(event);
}

OutEqGroup OutEqPage::Group() const
{
    // Made anew on each call from the current pointers, so no group can outlive a reset of the
    // page.
    return {m_xover, m_level, m_section, m_graph};
}

std::vector<wxRect> OutEqPage::FrameRects() const
{
    std::vector<wxRect> rects;
    for (const wxSizer* box : {static_cast<wxSizer*>(m_graphBox), static_cast<wxSizer*>(m_xoverRow),
                               static_cast<wxSizer*>(m_eqBox)}) {
        if (box)
            rects.push_back(SizerRect(box));
    }
    return rects;
}

} // namespace sonvia

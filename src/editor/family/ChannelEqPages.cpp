/*
 * Builds the input EQ page and the output page of a channel from blocks and panels that the
 * family's hooks supply. The output page stacks crossover, delay and level above the static EQ,
 * with the graph beside them, and links the EQ and filter rows to the graph. Afterwards updates,
 * access changes and notifications go through a group made from the current panel pointers.
 */
#include "editor/family/ChannelEqPages.h"

#include <vector>

#include <wx/sizer.h>

#include "devices/CDeviceData.h"
#include "editor/family/SectionGraphPage.h"
#include "model/CLevel.h"
#include "model/CStaticEq.h"
#include "model/CXover.h"
#include "panels/device/DelayPanel.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/eq/XoverSection.h"
#include "panels/level/OutputLevelCompact.h"
#include "panels/plot/EqResponseGraph.h"

namespace sonvia {

// Instantiated here, where the included headers make both panel types complete.
template class SectionGraphPage<ColumnPage, StaticEqSection, EqResponseGraph>;

wxIMPLEMENT_ABSTRACT_CLASS(ChannelInEqPage, ColumnPage);
wxIMPLEMENT_ABSTRACT_CLASS(ChannelOutPage, ColumnPage);

void ChannelInEqPage::BuildBody()
{
    CStaticEq* block = InputEq(m_channel);
    // No block means no row and no panels, so the page stays empty.
    if (!block)
        return;
    wxBoxSizer* row = AddRow();
    StaticEqSection* section = MakeSection(block);
    EqResponseGraph* graph = MakeGraph(block);
    PlaceSectionAndGraph(row, section, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, graph,
                         wxFIXED_MINSIZE | wxALIGN_CENTER_VERTICAL | wxTOP | wxLEFT | wxRIGHT);
    // The family decides whether a new page is refreshed at once; the access level is applied
    // either way, and last.
    if (RefreshesWhenBuilt())
        UpdatePage(256, 256, 256, 256);
    ApplyAccessLevel(CurrentAccessOptions(), m_deviceData->GetLockType());
}

void ChannelOutPage::BuildBody()
{
    const OutputBlocks blocks = Blocks(OutputIndex());
    // The static EQ block stands for the whole set: without it none of the other blocks is used.
    if (!blocks.staticEq)
        return;
    wxBoxSizer* row = AddRow();
    auto* leftBox = new wxBoxSizer(wxHORIZONTAL);
    row->Add(leftBox, 0, wxEXPAND, 5);
    auto* left = new wxBoxSizer(wxVERTICAL);
    leftBox->Add(left, 1, wxEXPAND | wxFIXED_MINSIZE, 0);
    m_strip = new wxBoxSizer(wxHORIZONTAL);
    left->Add(m_strip, 0, wxEXPAND, 5);
    m_xover = MakeXover(blocks.xover);
    m_strip->Add(m_xover, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT, 4);
    m_delay = MakeDelay(blocks.delay);
    m_strip->Add(m_delay, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 4);
    m_level = MakeLevel(blocks.level);
    m_strip->Add(m_level, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 4);
    left->Add(5, 4, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 0);
    m_eqBox = new wxBoxSizer(wxVERTICAL);
    left->Add(m_eqBox, 0, wxEXPAND | wxFIXED_MINSIZE | wxTOP, 1);
    m_section = MakeSection(blocks.staticEq);
    m_eqBox->Add(m_section, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 4);
    row->Add(1, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_graphBox = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_graphBox, 0, wxEXPAND, 5);
    // The graph takes the crossover block as well as the EQ block, and the output's index.
    m_graph = MakeGraph(blocks.staticEq, blocks.xover, OutputIndex());
    m_graphBox->Add(m_graph, 0, wxFIXED_MINSIZE | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Linking takes references to the panels, so it has to wait until the section, the crossover
    // and the graph have all been made.
    LinkBandRows(*m_section, *m_graph);
    LinkFilterRows(*m_xover, *m_graph);
    ApplyAccessLevel(CurrentAccessOptions(), m_deviceData->GetLockType());
}

void ChannelOutPage::ResetPageControls()
{
    // Clearing m_graph is what turns updates, access changes and group notifications off until the
    // next build.
    ColumnPage::ResetPageControls();
    m_strip = nullptr;
    m_xover = nullptr;
    m_delay = nullptr;
    m_level = nullptr;
    m_eqBox = nullptr;
    m_section = nullptr;
    m_graphBox = nullptr;
    m_graph = nullptr;
}

void ChannelOutPage::UpdatePage(int node, int channel, int block, int reg)
{
    // The graph is the last panel BuildBody creates, so once it is set the group's other pointers
    // are set too.
    if (IsForMe(node) && m_graph)
        Group().Update(node, channel, block, reg);
}

void ChannelOutPage::ApplyAccessLevel(const COptions& options, int)
{
    if (!m_graph)
        return;
    // The delay control keeps its state.
    Group().Apply(options, Blocks(OutputIndex()).level->GlobalInfo);
    Layout();
}

void ChannelOutPage::HandlePanelNotify(wxCommandEvent& event)
{
    // The group sees the event first; the base handler then gets it in any case, even when the
    // page has no panels.
    if (m_graph)
        Group().Notify(event);
    ColumnPage::HandlePanelNotify(event);
}

OutEqGroup ChannelOutPage::Group() const
{
    // Made afresh on each call, so it cannot hold pointers from before a reset. The delay control
    // is not a member, so nothing done through the group reaches it.
    return {m_xover, m_level, m_section, m_graph};
}

std::vector<wxRect> ChannelOutPage::FrameRects() const
{
    std::vector<wxRect> rects;
    // Boxes not yet made are skipped, so an unbuilt page gives an empty list; a built one gives
    // three rectangles, the graph's first.
    for (const wxSizer* box : {m_graphBox, m_strip, m_eqBox})
        if (box)
            rects.push_back(SizerRect(box));
    return rects;
}

} // namespace sonvia

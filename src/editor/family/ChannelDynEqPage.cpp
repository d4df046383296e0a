/*
 * Builds a channel's dynamic EQ page: the family's hooks supply block, section and graph, which
 * are placed side by side, then updated and given the current access level.
 */
#include "editor/family/ChannelDynEqPage.h"

#include "devices/CDeviceData.h"
#include "model/CDynamicEq.h"
#include "panels/eq/DynEqBand.h"
#include "panels/eq/DynEqSection.h"
#include "panels/plot/DynEqGraph.h"

namespace sonvia {

// Matches the extern template in the header, which stops other sources from instantiating the
// class themselves.
template class SectionGraphPage<ColumnPage, DynEqSection, DynEqResponseGraph>;

wxIMPLEMENT_ABSTRACT_CLASS(ChannelDynEqPage, ColumnPage);

void ChannelDynEqPage::BuildBody()
{
    CDynamicEq* block = DynamicEq(m_channel);
    if (!block)
        return;
    wxBoxSizer* row = AddRow();
    DynEqSection* section = MakeSection(block);
    DynEqResponseGraph* graph = MakeGraph(block);
    PlaceSectionAndGraph(row, section, wxALIGN_CENTER_VERTICAL | wxTOP | wxLEFT | wxRIGHT, graph,
                         wxFIXED_MINSIZE | wxALIGN_CENTER_VERTICAL | wxALL);
    constexpr int kAll = DynEqResponseGraph::kAll;
    UpdatePage(kAll, kAll, kAll, kAll);
    ApplyAccessLevel(CurrentAccessOptions(), m_deviceData->GetLockType());
}

} // namespace sonvia

/*
 * Builds the dynamic EQ page from the first input's dynamic EQ block, which the band section and
 * the graph both receive. With device data of another kind the page body stays empty. Satellite
 * and subwoofer cabinets differ in the graph's border and in how the frames are measured.
 */
#include "editor/loudspeaker/DynEqPage.h"

#include <wx/sizer.h>

#include "devices/core/CCoreinputch.h"
#include "panels/eq/DynEqBand.h"
#include "panels/eq/DynEqSection.h"
#include "panels/plot/DynEqGraph.h"

namespace sonvia {

template class SectionGraphPage<SpeakerPage, BrisaDynamicEqpanel, BrisaDynEqGraphpanel>;

void DynEqPage::BuildBody()
{
    CCoreinputch* input = Input();
    if (!input)
        return;
    auto* section = new BrisaDynamicEqpanel(this, &input->DynamicEq, m_node);
    auto* graph = new BrisaDynEqGraphpanel(this, &input->DynamicEq, m_node);
    // The subwoofer's graph gets no border below it, the satellite's has one on all four sides.
    const long sides = Cabinet().subwoofer ? wxLEFT | wxRIGHT | wxTOP : wxALL;
    PlaceSectionAndGraph(AddSectionRow(), section, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, graph,
                         wxFIXED_MINSIZE | wxALIGN_CENTER_VERTICAL | sides);
}

std::vector<wxRect> DynEqPage::FrameRects() const
{
    if (!Cabinet().subwoofer)
        return SectionGraphPage::FrameRects();
    // The subwoofer: the section box as wide as it is, then the graph window itself.
    std::vector<wxRect> rects;
    if (m_sectionBox) {
        wxRect r = SizerRect(m_sectionBox);
        // The frame reaches 8 pixels below the box: a box 200 high gives a frame 208 high.
        r.height += 8;
        rects.push_back(r);
    }
    if (m_graph) {
        // Measured from the window, not from a sizer, and grown to the right and downwards: 400 by
        // 250 becomes 404 by 258.
        wxRect r = m_graph->GetRect();
        r.width += 4;
        r.height += 8;
        rects.push_back(r);
    }
    return rects;
}

} // namespace sonvia

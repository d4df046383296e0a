#pragma once

#include <utility>
#include <vector>

#include <wx/sizer.h>

#include "editor/family/FamilyPage.h"

class CGlobalInfo;

namespace sonvia {

class DynEqResponseGraph;
class DynEqSection;
class EqResponseGraph;
class FramedGraph;
class StaticEqSection;
class XoverSection;

// The access rule on a section; its graph goes with it but is never shown again here.
void ApplySectionAccess(const COptions& options, const CGlobalInfo& flags, wxWindow* section, wxWindow* graph);
// Hands the section's band rows to the graph.
void LinkBandRows(StaticEqSection& section, EqResponseGraph& graph);
void LinkBandRows(DynEqSection& section, DynEqResponseGraph& graph);
// The output graph's two filter handles go with the crossover section's rows.
void LinkFilterRows(XoverSection& xover, EqResponseGraph& graph);
// Makes the graph's plot as wide as the page's content may be within `width`, up to the
// plot's own width, and lays the page out.
void FitGraphToWidth(wxWindow& page, FramedGraph& graph, int width);

// A page of one EQ section beside its response graph, each in a framed box: the graph
// gets the section's band rows. Any refresh of its node reloads the section's band of the
// register and recomputes the graph; the bands' notifications redraw their band and end
// here. Sections with meters refresh and clear them with the page. `Base` is the family's
// page base.
template <class Base, class Section, class Graph>
class SectionGraphPage : public Base {
public:
    void ResetPageControls() override;
    void UpdatePage(int node, int channel, int block, int reg) override;
    void ApplyAccessLevel(const COptions& options, int lockType) override;
    void RefreshMeters() override;
    void ClearMeters() override;
    void FitToWidth(int width) override;
    // One frame around each box that exists, 8 higher; the graph's 4 wider, the section's
    // by SectionFrameGrowth.
    std::vector<wxRect> FrameRects() const override;

    Section* GetSection() const { return m_section; }
    Graph* GetGraph() const { return m_graph; }

protected:
    void HandlePanelNotify(wxCommandEvent& event) override;
    // What the section's frame adds to its box.
    virtual wxSize SectionFrameGrowth() const { return {4, 8}; }

    // Fills `row`: the section's box, a spacer, the graph's box; each panel added with its
    // flags and border 5. The graph gets the section's band rows.
    void PlaceSectionAndGraph(wxBoxSizer* row, Section* section, long sectionFlags, Graph* graph, long graphFlags);

    wxBoxSizer* m_sectionBox = nullptr;
    Section* m_section = nullptr;
    wxBoxSizer* m_graphBox = nullptr;
    Graph* m_graph = nullptr;
};

// Out of the class, so that a page's own file makes them where the panels are known.

template <class Base, class Section, class Graph>
void SectionGraphPage<Base, Section, Graph>::ResetPageControls()
{
    Base::ResetPageControls();
    m_sectionBox = nullptr;
    m_section = nullptr;
    m_graphBox = nullptr;
    m_graph = nullptr;
}

template <class Base, class Section, class Graph>
void SectionGraphPage<Base, Section, Graph>::UpdatePage(int node, int, int block, int reg)
{
    if (!this->IsForMe(node) || !m_section || !m_graph)
        return;
    m_section->UpdateFromDevice(node, block, reg, 0);
    m_graph->UpdateCurves(Graph::kAll);
}

template <class Base, class Section, class Graph>
void SectionGraphPage<Base, Section, Graph>::ApplyAccessLevel(const COptions& options, int)
{
    if (!m_section || !m_graph)
        return;
    ApplySectionAccess(options, m_section->GetBlock()->GlobalInfo, m_section, m_graph);
    this->Layout();
}

template <class Base, class Section, class Graph>
void SectionGraphPage<Base, Section, Graph>::RefreshMeters()
{
    if constexpr (requires(Section& s) { s.RefreshMeters(); }) {
        if (m_section)
            m_section->RefreshMeters();
    } else {
        Base::RefreshMeters();
    }
}

template <class Base, class Section, class Graph>
void SectionGraphPage<Base, Section, Graph>::ClearMeters()
{
    if constexpr (requires(Section& s) { s.ClearMeters(); }) {
        if (m_section)
            m_section->ClearMeters();
    } else {
        Base::ClearMeters();
    }
}

template <class Base, class Section, class Graph>
void SectionGraphPage<Base, Section, Graph>::FitToWidth(int width)
{
    if (m_graph)
        FitGraphToWidth(*this, *m_graph, width);
}

template <class Base, class Section, class Graph>
std::vector<wxRect> SectionGraphPage<Base, Section, Graph>::FrameRects() const
{
    std::vector<wxRect> rects;
    const std::pair<const wxSizer*, wxSize> boxes[] = {{m_sectionBox, SectionFrameGrowth()}, {m_graphBox, {4, 8}}};
    for (const auto& [box, growth] : boxes) {
        if (box) {
            wxRect rect = Base::SizerRect(box);
            rect.width += growth.x;
            rect.height += growth.y;
            rects.push_back(rect);
        }
    }
    return rects;
}

template <class Base, class Section, class Graph>
void SectionGraphPage<Base, Section, Graph>::HandlePanelNotify(wxCommandEvent& event)
{
    if (m_graph)
        m_graph->UpdateCurves(event.GetInt());
}

template <class Base, class Section, class Graph>
void SectionGraphPage<Base, Section, Graph>::PlaceSectionAndGraph(wxBoxSizer* row, Section* section,
                                                                 long sectionFlags, Graph* graph, long graphFlags)
{
    m_section = section;
    m_graph = graph;
    m_sectionBox = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_sectionBox, 0, wxEXPAND, 5);
    m_sectionBox->Add(section, 0, sectionFlags, 5);
    row->Add(1, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_graphBox = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_graphBox, 0, wxEXPAND, 5);
    m_graphBox->Add(graph, 0, graphFlags, 5);
    LinkBandRows(*section, *graph);
}

} // namespace sonvia

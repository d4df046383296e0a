/*
 * Puts a family's overall plot into nested sizers on the page and recomputes it on refresh. The
 * base page's build makes the top sizer and then calls the body step, which asks the subclass for
 * its plot; with none, the box stays null, so refreshes do nothing and no frame is drawn.
 */
#include "editor/family/GlobalPlotPages.h"

#include <wx/sizer.h>

#include "panels/plot/OverallResponsePlot.h"

namespace sonvia {

void GlobalPlotBox::Build(wxBoxSizer& top, int rowFlags, OverallResponsePlot* plot)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top.Add(row, 0, rowFlags, 5);
    m_box = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_box, 0, wxEXPAND | wxALL, 2);
    m_plot = plot;
    m_box->Add(m_plot, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void GlobalPlotBox::Reset()
{
    m_box = nullptr;
    m_plot = nullptr;
}

void GlobalPlotBox::Recompute() const
{
    if (m_plot)
        m_plot->Recompute();
}

wxIMPLEMENT_ABSTRACT_CLASS(ChannelGlobalPage, FamilyPage);

void ChannelGlobalPage::BuildPage()
{
    // Built once: a second build would add another plot.
    if (!GetPlot())
        FamilyPage::BuildPage();
}

void ChannelGlobalPage::BuildBody()
{
    // The plot shows the device's response from its creation on.
    if (OverallResponsePlot* plot = MakePlot())
        m_box.Build(*m_topSizer, wxEXPAND | wxLEFT | wxTOP, plot);
}

// Dropping the plot pointer is also what lets BuildPage build again, since it builds only while
// there is none.
void ChannelGlobalPage::ResetPageControls()
{
    FamilyPage::ResetPageControls();
    m_box.Reset();
}

void ChannelGlobalPage::UpdatePage(int, int, int, int)
{
    m_box.Recompute();
}

std::vector<wxRect> ChannelGlobalPage::FrameRects() const
{
    if (!m_box.GetBox())
        return {};
    return {SizerRect(m_box.GetBox())};
}

} // namespace sonvia

#pragma once

#include <vector>

#include <wx/gdicmn.h>

#include "editor/family/FamilyPage.h"

class wxBoxSizer;

namespace sonvia {

class OverallResponsePlot;

// The body of every overall response page: a page row holding the framed plot box with
// the family's overall plot. Any refresh recomputes the whole plot.
class GlobalPlotBox {
public:
    // Adds the page row (`rowFlags`, border 5) to `top`, the plot box to the row and `plot`
    // to the box.
    void Build(wxBoxSizer& top, int rowFlags, OverallResponsePlot* plot);
    void Reset();
    // Options shown, every curve computed and the totals summed; nothing before Build.
    void Recompute() const;

    OverallResponsePlot* GetPlot() const { return m_plot; }
    const wxBoxSizer* GetBox() const { return m_box; }

private:
    wxBoxSizer* m_box = nullptr;
    OverallResponsePlot* m_plot = nullptr;
};

// The amplifier and processor overall response page: the family's overall plot in its
// framed box, recomputed on every refresh whatever its codes. Without device data of the
// family it builds nothing.
class ChannelGlobalPage : public FamilyPage {
public:
    void BuildPage() override;
    void ResetPageControls() override;
    void UpdatePage(int node, int channel, int block, int reg) override;
    std::vector<wxRect> FrameRects() const override;

    OverallResponsePlot* GetPlot() const { return m_box.GetPlot(); }

protected:
    void BuildBody() override;
    bool RunsCommonTail() const override { return false; }
    // The family's plot on the page's node; null for device data of another family.
    virtual OverallResponsePlot* MakePlot() = 0;

private:
    GlobalPlotBox m_box;

    wxDECLARE_ABSTRACT_CLASS(ChannelGlobalPage);
};

// The overall response page of a family: `Plot` over device data of type `Data`.
template <class Plot, class Data>
class GlobalPageOf : public ChannelGlobalPage {
protected:
    OverallResponsePlot* MakePlot() override
    {
        return dynamic_cast<Data*>(m_deviceData) ? new Plot(this, m_node) : nullptr;
    }
};

} // namespace sonvia

#pragma once

#include "editor/family/ChannelIndexed.h"
#include "editor/family/ColumnPage.h"
#include "editor/family/OutEqGroup.h"
#include "editor/family/SectionGraphPage.h"
#include "panels/common/PanelRows.h"
#include "panels/eq/EqFamily.h"

class CDelay;
class CLevel;
class CStaticEq;
class CXover;

namespace sonvia {

class DelayPanel;
class EqResponseGraph;
class OutputLevelCompact;
class StaticEqSection;
class XoverSection;

// Made once, where the panels are known.
extern template class SectionGraphPage<ColumnPage, StaticEqSection, EqResponseGraph>;

// The amplifier and processor input EQ page: the static EQ section of the input that the
// channel index names beside its response graph. The families give the block and panels.
class ChannelInEqPage : public SectionGraphPage<ColumnPage, StaticEqSection, EqResponseGraph>,
                        public ChannelIndexed {
protected:
    void BuildBody() override;
    bool RunsCommonTail() const override { return false; }
    // Whether the build ends with a refresh of the section and the whole graph.
    virtual bool RefreshesWhenBuilt() const { return false; }

    // The input's static EQ; null when the device data are of another family.
    virtual CStaticEq* InputEq(int index) const = 0;
    virtual StaticEqSection* MakeSection(CStaticEq* block) = 0;
    virtual EqResponseGraph* MakeGraph(CStaticEq* block) = 0;

private:
    wxDECLARE_ABSTRACT_CLASS(ChannelInEqPage);
};

// The blocks of one output that the output page shows.
struct OutputBlocks {
    CXover* xover = nullptr;
    CDelay* delay = nullptr;
    CLevel* level = nullptr;
    CStaticEq* staticEq = nullptr;
};

// The amplifier and processor output page over the output selector (128 + output index):
// crossover, compact delay and compact level above the static EQ section, beside the graph
// of their summed response. Refreshes dispatch by block (a band or filter changed at the
// device redraws its curve); the rows' notifications redraw their band or filter, clear the
// other group's highlight and go on as "PAGE_OUTEQ;...".
class ChannelOutPage : public ColumnPage {
public:
    static constexpr int kFirstSelector = 128;

    void ResetPageControls() override;
    void UpdatePage(int node, int channel, int block, int reg) override;
    void ApplyAccessLevel(const COptions& options, int lockType) override;
    std::vector<wxRect> FrameRects() const override;

    // Set by the creator before BuildPage.
    void SetOutputSelector(int selector) { m_selector = selector; }
    int GetOutputSelector() const { return m_selector; }
    int OutputIndex() const { return m_selector - kFirstSelector; }

    XoverSection* GetXover() const { return m_xover; }
    DelayPanel* GetDelay() const { return m_delay; }
    OutputLevelCompact* GetLevel() const { return m_level; }
    StaticEqSection* GetSection() const { return m_section; }
    EqResponseGraph* GetGraph() const { return m_graph; }

protected:
    void BuildBody() override;
    bool RunsCommonTail() const override { return false; }
    void HandlePanelNotify(wxCommandEvent& event) override;

    // The output's blocks; all null when the device data are of another family.
    virtual OutputBlocks Blocks(int index) const = 0;
    virtual XoverSection* MakeXover(CXover* block) = 0;
    virtual DelayPanel* MakeDelay(CDelay* block) = 0;
    virtual OutputLevelCompact* MakeLevel(CLevel* block) = 0;
    virtual StaticEqSection* MakeSection(CStaticEq* block) = 0;
    virtual EqResponseGraph* MakeGraph(CStaticEq* staticEq, CXover* xover, int output) = 0;

private:
    OutEqGroup Group() const;

    int m_selector = kFirstSelector;
    wxBoxSizer* m_strip = nullptr;
    XoverSection* m_xover = nullptr;
    DelayPanel* m_delay = nullptr;
    OutputLevelCompact* m_level = nullptr;
    wxBoxSizer* m_eqBox = nullptr;
    StaticEqSection* m_section = nullptr;
    wxBoxSizer* m_graphBox = nullptr;
    EqResponseGraph* m_graph = nullptr;

    wxDECLARE_ABSTRACT_CLASS(ChannelOutPage);
};

} // namespace sonvia

namespace sonvia {

// An input EQ page of a family: `Family` names its device data (Data) and the section
// (Section) and graph (InGraph) classes.
template <class Family>
class InEqPageOf : public ChannelInEqPage {
protected:
    CStaticEq* InputEq(int index) const override
    {
        auto* data = dynamic_cast<typename Family::Data*>(m_deviceData);
        return data ? &data->Inputs[index].StaticEq : nullptr;
    }
    StaticEqSection* MakeSection(CStaticEq* block) override
    {
        return new typename Family::Section(this, block, m_node, wxID_ANY);
    }
    EqResponseGraph* MakeGraph(CStaticEq* block) override { return new typename Family::InGraph(this, block, m_node); }
};

// An output page of a family: besides the above its crossover (Xover), compact delay
// (Delay), compact level (Level) and output graph (OutGraph) classes, and the static EQ
// section's window id from the family's EQ row (Tag).
template <class Family>
class OutPageOf : public ChannelOutPage {
protected:
    OutputBlocks Blocks(int index) const override
    {
        auto* data = dynamic_cast<typename Family::Data*>(m_deviceData);
        if (!data)
            return {};
        auto& out = data->Outputs[index];
        return {&out.Xover, &out.Delay, &out.Level, &out.StaticEq};
    }
    XoverSection* MakeXover(CXover* block) override { return new typename Family::Xover(this, block, m_node); }
    DelayPanel* MakeDelay(CDelay* block) override { return new typename Family::Delay(this, block, m_node); }
    OutputLevelCompact* MakeLevel(CLevel* block) override { return new typename Family::Level(this, block, m_node); }
    StaticEqSection* MakeSection(CStaticEq* block) override
    {
        return new typename Family::Section(this, block, m_node, PanelRows<typename Family::Tag>::eq.outStaticEqId);
    }
    EqResponseGraph* MakeGraph(CStaticEq* staticEq, CXover* xover, int output) override
    {
        return new typename Family::OutGraph(this, staticEq, xover, m_node, output);
    }
};

} // namespace sonvia

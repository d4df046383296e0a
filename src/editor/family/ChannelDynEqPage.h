#pragma once

#include "editor/family/ColumnPage.h"

class CDynamicEq;

namespace sonvia {

class DynEqResponseGraph;
class DynEqSection;

// The amplifier and processor dynamic EQ page: the three dynamic-EQ bands of the channel
// that the channel index names beside their response graph, which gets the bands. Any
// refresh of its node reloads the band of the register and recomputes the graph; the
// bands' notifications redraw their band and end here. The families give the block
// (an amplifier output's, a processor input's) and the panels.
class ChannelDynEqPage : public ColumnPage {
public:
    void ResetPageControls() override;
    void UpdatePage(int node, int channel, int block, int reg) override;
    void ApplyAccessLevel(const COptions& options, int lockType) override;
    void RefreshMeters() override;
    void ClearMeters() override;
    std::vector<wxRect> FrameRects() const override;

    // Set by the creator before BuildPage.
    void SetChannelIndex(int index) { m_channel = index; }
    int GetChannelIndex() const { return m_channel; }
    DynEqSection* GetSection() const { return m_section; }
    DynEqResponseGraph* GetGraph() const { return m_graph; }

protected:
    void BuildBody() override;
    bool RunsCommonTail() const override { return false; }
    void HandlePanelNotify(wxCommandEvent& event) override;

    // The channel's dynamic EQ; null when the device data are of another family.
    virtual CDynamicEq* DynamicEq(int index) const = 0;
    virtual DynEqSection* MakeSection(CDynamicEq* block) = 0;
    virtual DynEqResponseGraph* MakeGraph(CDynamicEq* block) = 0;

private:
    int m_channel = 0;
    wxBoxSizer* m_sectionBox = nullptr;
    DynEqSection* m_section = nullptr;
    wxBoxSizer* m_graphBox = nullptr;
    DynEqResponseGraph* m_graph = nullptr;

    wxDECLARE_ABSTRACT_CLASS(ChannelDynEqPage);
};

// A dynamic EQ page of a family: `Family` names its device data (Data), the channel
// array that holds the block (Channels), and the section (Section) and graph (Graph).
template <class Family>
class DynEqPageOf : public ChannelDynEqPage {
protected:
    CDynamicEq* DynamicEq(int index) const override
    {
        auto* data = dynamic_cast<typename Family::Data*>(m_deviceData);
        return data ? &Family::Channels(*data)[index].DynamicEq : nullptr;
    }
    DynEqSection* MakeSection(CDynamicEq* block) override { return new typename Family::Section(this, block, m_node); }
    DynEqResponseGraph* MakeGraph(CDynamicEq* block) override
    {
        return new typename Family::Graph(this, block, m_node);
    }
};

} // namespace sonvia

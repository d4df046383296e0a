#pragma once

#include "editor/family/ChannelIndexed.h"
#include "editor/family/ColumnPage.h"
#include "editor/family/SectionGraphPage.h"

class CDynamicEq;

namespace sonvia {

// Made once, where the panels are known.
extern template class SectionGraphPage<ColumnPage, DynEqSection, DynEqResponseGraph>;

// The amplifier and processor dynamic EQ page: the three dynamic-EQ bands of the channel
// that the channel index names beside their response graph, with their meters. The
// families give the block (an amplifier output's, a processor input's) and the panels.
class ChannelDynEqPage : public SectionGraphPage<ColumnPage, DynEqSection, DynEqResponseGraph>,
                         public ChannelIndexed {
protected:
    void BuildBody() override;
    bool RunsCommonTail() const override { return false; }

    // The channel's dynamic EQ; null when the device data are of another family.
    virtual CDynamicEq* DynamicEq(int index) const = 0;
    virtual DynEqSection* MakeSection(CDynamicEq* block) = 0;
    virtual DynEqResponseGraph* MakeGraph(CDynamicEq* block) = 0;

private:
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

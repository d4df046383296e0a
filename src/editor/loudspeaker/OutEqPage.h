#pragma once

#include "editor/family/OutEqGroup.h"
#include "editor/loudspeaker/SpeakerPage.h"

class BrisaOutEqGraphpanel;
class BrisaOutputLevelLittleCtrlpanel;
class BrisaStaticEqpanel;
class BrisaXoverpanel;

namespace sonvia {

// An output way's page: its crossover and compact output level above its static EQ, beside
// the graph of their summed response. Refreshes dispatch by block; the rows' notifications
// redraw their band or filter, clear the other group's highlight and go on to the notebook
// as "PAGE_OUTEQ;...".
class OutEqPage : public SpeakerPage {
public:
    void ResetPageControls() override;
    void UpdatePage(int node, int channel, int block, int reg) override;
    void ApplyAccessLevel(const COptions& options, int lockType) override;
    void FitToWidth(int width) override;
    std::vector<wxRect> FrameRects() const override;

    // The output way shown: 0 the low (output 1), 1 the high (output 2).
    virtual int OutputIndex() const = 0;

    BrisaXoverpanel* GetXover() const { return m_xover; }
    BrisaOutputLevelLittleCtrlpanel* GetLevel() const { return m_level; }
    BrisaStaticEqpanel* GetSection() const { return m_section; }
    BrisaOutEqGraphpanel* GetGraph() const { return m_graph; }

protected:
    void BuildBody() override;
    bool RunsCommonTail() const override { return false; }
    void HandlePanelNotify(wxCommandEvent& event) override;

private:
    OutEqGroup Group() const;

    wxBoxSizer* m_xoverRow = nullptr;
    BrisaXoverpanel* m_xover = nullptr;
    BrisaOutputLevelLittleCtrlpanel* m_level = nullptr;
    wxBoxSizer* m_eqBox = nullptr;
    BrisaStaticEqpanel* m_section = nullptr;
    wxBoxSizer* m_graphBox = nullptr;
    BrisaOutEqGraphpanel* m_graph = nullptr;
};

// The page of one output way.
template <int Way>
class OutEqPageOf : public OutEqPage {
public:
    int OutputIndex() const override { return Way; }
};

} // namespace sonvia

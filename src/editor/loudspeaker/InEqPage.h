#pragma once

#include "editor/loudspeaker/SpeakerPage.h"

class BrisaInEqGraphpanel;
class BrisaStaticEqpanel;

namespace sonvia {

// The input EQ page: input 1's static EQ section beside its response graph, which gets
// the section's band rows. Any refresh of its node reloads the row of the register and
// recomputes the graph; the rows' notifications redraw their band and end here.
class InEqPage : public SpeakerPage {
public:
    void ResetPageControls() override;
    void UpdatePage(int node, int channel, int block, int reg) override;
    void ApplyAccessLevel(const COptions& options, int lockType) override;
    std::vector<wxRect> FrameRects() const override;

    BrisaStaticEqpanel* GetSection() const { return m_section; }
    BrisaInEqGraphpanel* GetGraph() const { return m_graph; }

protected:
    void BuildBody() override;
    bool RunsCommonTail() const override { return false; }
    void HandlePanelNotify(wxCommandEvent& event) override;

private:
    wxBoxSizer* m_eqBox = nullptr;
    BrisaStaticEqpanel* m_section = nullptr;
    wxBoxSizer* m_graphBox = nullptr;
    BrisaInEqGraphpanel* m_graph = nullptr;
};

} // namespace sonvia

#pragma once

#include "editor/loudspeaker/SpeakerPage.h"

class BrisaDynamicEqpanel;
class BrisaDynEqGraphpanel;

namespace sonvia {

// The dynamic EQ page: input 1's three dynamic-EQ bands with their meters beside the
// response graph of the same block. A refresh of its node reloads the band of the register
// and recomputes every curve; the bands' notifications redraw their band and end here.
// No lock rule: the page stays usable on a locked device.
class DynEqPage : public SpeakerPage {
public:
    void ResetPageControls() override;
    void UpdatePage(int node, int channel, int block, int reg) override;
    void ApplyAccessLevel(const COptions& options, int lockType) override;
    void RefreshMeters() override;
    void ClearMeters() override;
    std::vector<wxRect> FrameRects() const override;

    BrisaDynamicEqpanel* GetSection() const { return m_section; }
    BrisaDynEqGraphpanel* GetGraph() const { return m_graph; }

protected:
    void BuildBody() override;
    void HandlePanelNotify(wxCommandEvent& event) override;

private:
    wxBoxSizer* m_sectionBox = nullptr;
    BrisaDynamicEqpanel* m_section = nullptr;
    wxBoxSizer* m_graphBox = nullptr;
    BrisaDynEqGraphpanel* m_graph = nullptr;
};

} // namespace sonvia

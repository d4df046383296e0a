#pragma once

#include <vector>

#include "editor/family/ChannelIndexed.h"
#include "editor/family/FamilyPage.h"

class LmGeqpanel;
class wxBoxSizer;

// The 28-band graphic EQ of input A or B (channel index 0 or 1). Any refresh, for any node,
// reloads the whole EQ; the access rule follows the input's graphic-EQ block; notifications
// end here.
class LmxGeqpanel : public sonvia::FamilyPage, public sonvia::ChannelIndexed {
public:
    const sonvia::PageRow& Row() const override;
    void BuildPage() override;
    void ResetPageControls() override;
    void UpdatePage(int node, int channel, int block, int reg) override;
    void ApplyAccessLevel(const COptions& options, int lockType) override;
    std::vector<wxRect> FrameRects() const override;

    LmGeqpanel* GetGeq() const { return m_geq; }

protected:
    void BuildBody() override;
    void HandlePanelNotify(wxCommandEvent&) override {}

private:
    wxBoxSizer* m_row = nullptr;
    LmGeqpanel* m_geq = nullptr;

    wxDECLARE_DYNAMIC_CLASS(LmxGeqpanel);
};

#include "editor/loudspeaker/BrisaGlobalPages.h"

#include <wx/sizer.h>

#include "panels/plot/OverallResponsePlot.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisasatGlobalpanel, sonvia::SpeakerPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasubGlobalpanel, sonvia::SpeakerPage);

namespace sonvia {

void GlobalPage::BuildBody()
{
    // The plot shows the device's response from its creation on.
    m_box.Build(*m_topSizer, wxALIGN_CENTER_VERTICAL | wxTOP | wxLEFT, new BrisaGlobalGraphicPlotpanel(this, m_node));
}

BrisaGlobalGraphicPlotpanel* GlobalPage::GetPlotPanel() const
{
    return static_cast<BrisaGlobalGraphicPlotpanel*>(m_box.GetPlot());
}

void GlobalPage::ResetPageControls()
{
    SpeakerPage::ResetPageControls();
    m_box.Reset();
}

void GlobalPage::UpdatePage(int, int, int, int)
{
    // A tab not in view recomputes when it is entered (the notebook refreshes it then).
    if (IsShownOnScreen())
        m_box.Recompute();
}

std::vector<wxRect> GlobalPage::FrameRects() const
{
    if (!m_box.GetBox())
        return {};
    wxRect r = SizerRect(m_box.GetBox());
    if (Cabinet().subwoofer) {
        r.width += 4;
        r.height += 8;
    }
    return {r};
}

} // namespace sonvia

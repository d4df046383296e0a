#include "editor/loudspeaker/BrisaGlobalPages.h"

#include <wx/sizer.h>

#include "panels/plot/OverallResponsePlot.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisasatGlobalpanel, sonvia::SpeakerPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasubGlobalpanel, sonvia::SpeakerPage);

namespace sonvia {

void GlobalPage::BuildBody()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(row, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxLEFT, 5);
    m_responseBox = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_responseBox, 0, wxEXPAND | wxALL, 2);
    // The plot shows the device's response from its creation on.
    m_plot = new BrisaGlobalGraphicPlotpanel(this, m_node);
    m_responseBox->Add(m_plot, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void GlobalPage::ResetPageControls()
{
    SpeakerPage::ResetPageControls();
    m_responseBox = nullptr;
    m_plot = nullptr;
}

void GlobalPage::UpdatePage(int, int, int, int)
{
    // A tab not in view recomputes when it is entered (the notebook refreshes it then).
    if (!m_plot || !IsShownOnScreen())
        return;
    m_plot->UpdateOptions();
    m_plot->CalcAllCurves();
    m_plot->SumCurves();
}

std::vector<wxRect> GlobalPage::FrameRects() const
{
    if (!m_responseBox)
        return {};
    wxRect r = SizerRect(m_responseBox);
    if (Cabinet().subwoofer) {
        r.width += 4;
        r.height += 8;
    }
    return {r};
}

} // namespace sonvia

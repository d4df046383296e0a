/*
 * Shows the graphic EQ of one processor input in a single framed row. A repeated BuildPage keeps
 * the EQ already there, and ResetPageControls clears the pointer that blocks it, so the next build
 * makes a new one.
 */
#include "editor/processor/LmxGeqPages.h"

#include <wx/sizer.h>

#include "devices/processor/CLmDeviceData.h"
#include "editor/family/ColumnPage.h"
#include "panels/common/AccessRule.h"
#include "panels/eq/GraphicEq.h"

wxIMPLEMENT_DYNAMIC_CLASS(LmxGeqpanel, sonvia::FamilyPage);

SONVIA_CHANNEL_PAGE_ROW(LmxGeqpanel, sonvia::ProcessorFrameColour, nullptr)

void LmxGeqpanel::BuildPage()
{
    // Built once: a second build would add another EQ.
    if (!m_geq)
        FamilyPage::BuildPage();
}

void LmxGeqpanel::BuildBody()
{
    auto* data = dynamic_cast<CLmDeviceData*>(m_deviceData);
    // With other device data both pointers stay null, and refreshes, access changes and frames are
    // then skipped.
    if (!data)
        return;
    m_row = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(m_row, 0, wxLEFT | wxTOP, 2);
    // m_channel indexes the inputs directly, so it must be 0 or 1 before the page is built.
    m_geq = new LmGeqpanel(this, &data->Inputs[m_channel].Geq, m_node);
    m_row->Add(m_geq, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
}

void LmxGeqpanel::ResetPageControls()
{
    FamilyPage::ResetPageControls();
    m_row = nullptr;
    m_geq = nullptr;
}

void LmxGeqpanel::UpdatePage(int, int, int, int)
{
    if (!m_geq)
        return;
    m_geq->UpdateFromDevice();
    Refresh(true);
}

void LmxGeqpanel::ApplyAccessLevel(const COptions& options, int)
{
    if (!m_geq)
        return;
    // The rule comes from the options and the EQ block's own GlobalInfo; the lock type plays no
    // part.
    sonvia::ApplyAccess(sonvia::AccessRule(options, m_geq->GetBlock()->GlobalInfo), {m_geq});
    Layout();
}

std::vector<wxRect> LmxGeqpanel::FrameRects() const
{
    if (!m_row)
        return {};
    return {SizerRect(m_row)};
}

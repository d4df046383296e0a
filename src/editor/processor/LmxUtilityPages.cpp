/*
 * Builds the processor's two utility pages, each a single panel that works directly on a block
 * inside the device data. BuildBody fetches the data through LmData, creates the panel and hands
 * it to PlacePanel, whose box also marks the page as built. Afterwards one page keeps fitting its
 * rows to the window height, while the other follows refreshes and the access level.
 */
#include "editor/processor/LmxUtilityPages.h"

#include <wx/sizer.h>
#include <wx/wupdlock.h>

#include "devices/processor/CLmDeviceData.h"
#include "panels/common/AccessRule.h"
#include "panels/utility/LmAsepanel.h"
#include "panels/utility/LmRtapanel.h"
#include "panels/utility/LmScenepanel.h"

namespace sonvia {

wxIMPLEMENT_ABSTRACT_CLASS(LmxUtilityPage, FamilyPage);
wxIMPLEMENT_ABSTRACT_CLASS(LmxAsePage, LmxUtilityPage);
wxIMPLEMENT_ABSTRACT_CLASS(LmxRtaPage, LmxUtilityPage);

CLmDeviceData* LmxUtilityPage::LmData() const
{
    return dynamic_cast<CLmDeviceData*>(m_deviceData);
}

void LmxUtilityPage::PlacePanel(wxWindow* panel)
{
    m_box = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(m_box, 0, wxLEFT | wxTOP, 2);
    m_box->Add(panel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
}

void LmxUtilityPage::BuildPage()
{
    // Without processor data no box was made, so a later call tries the build again.
    if (!IsBuilt())
        FamilyPage::BuildPage();
}

void LmxUtilityPage::ResetPageControls()
{
    FamilyPage::ResetPageControls();
    // Clearing the box turns IsBuilt false, which lets the next BuildPage run.
    m_box = nullptr;
}

void LmxUtilityPage::HandlePanelNotify(wxCommandEvent&)
{
}

void LmxAsePage::ResetPageControls()
{
    LmxUtilityPage::ResetPageControls();
    m_panel = nullptr;
}

void LmxAsePage::BuildBody()
{
    CLmDeviceData* data = LmData();
    if (!data)
        return;
    {
        // The freeze covers only the panel's construction; placing and fitting run after the inner
        // scope has ended.
        wxWindowUpdateLocker frozen(this);
        m_panel = new LmAsepanel(this, &data->Utility.Ase, m_node, data->UsedOutputs());
    }
    PlacePanel(m_panel);
    FitProgramRows();
    // ResetPageControls leaves this flag set, so building again does not bind the handler twice.
    if (!m_sizeBound) {
        Bind(wxEVT_SIZE, &LmxAsePage::OnSize, this);
        m_sizeBound = true;
    }
}

bool LmxAsePage::FitProgramRows()
{
    LmScenepanel* program = m_panel ? m_panel->GetProgramPanel() : nullptr;
    if (!program || !GetSizer())
        return false;
    // Negative when the page is too small. With a client height of 600 and a minimum of 520, rows
    // 300 high are asked to become 380; with a minimum of 650, 250.
    const int spare = GetClientSize().y - GetSizer()->CalcMin().y;
    if (!program->FitRowsHeight(program->RowsHeight() + spare))
        return false;
    // The page's sizer measures the panel by this minimum, so an old one would falsify the next
    // spare height.
    m_panel->SetMinSize(m_panel->GetSizer()->CalcMin());
    return true;
}

void LmxAsePage::OnSize(wxSizeEvent& event)
{
    FitProgramRows();
    // Skipped so that later size handlers still run, with the rows already fitted.
    event.Skip();
}

void LmxRtaPage::ResetPageControls()
{
    LmxUtilityPage::ResetPageControls();
    m_panel = nullptr;
}

void LmxRtaPage::BuildBody()
{
    CLmDeviceData* data = LmData();
    if (!data)
        return;
    m_panel = new LmRtapanel(this, &data->Utility.Rta, m_node);
    PlacePanel(m_panel);
    m_panel->SetBackgroundColour(GetBackgroundColour());
    m_panel->SetForegroundColour(GetForegroundColour());
}

// Codes and node are not looked at: every refresh shows the block as it is now.
void LmxRtaPage::UpdatePage(int, int, int, int)
{
    if (!m_panel)
        return;
    m_panel->ShowGain();
    m_panel->Refresh(true);
}

// Shows or hides the panel, never enables or disables it; the lock type plays no part.
void LmxRtaPage::ApplyAccessLevel(const COptions& options, int)
{
    CLmDeviceData* data = LmData();
    if (!m_panel || !data)
        return;
    m_panel->Show(AccessRule(options, data->Utility.Rta.GlobalInfo) != Access::Hidden);
    // A hidden window takes no room in its sizer, so the box changes size and its frame must be
    // repainted.
    Layout();
    Refresh(true);
}

std::vector<wxRect> LmxRtaPage::FrameRects() const
{
    if (!m_box)
        return {};
    return {SizerRect(m_box)};
}

} // namespace sonvia

wxIMPLEMENT_DYNAMIC_CLASS(LmxAsepanel, sonvia::LmxAsePage);
wxIMPLEMENT_DYNAMIC_CLASS(LmxRtapanel, sonvia::LmxRtaPage);

SONVIA_CHANNEL_PAGE_ROW(LmxAsepanel, sonvia::ProcessorFrameColour, nullptr)
SONVIA_CHANNEL_PAGE_ROW(LmxRtapanel, sonvia::ProcessorFrameColour, nullptr)

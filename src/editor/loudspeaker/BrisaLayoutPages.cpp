/*
 * Lays out four device panels in two columns and keeps them in step with the device. BuildBody
 * puts each panel in a box sizer of its own, UpdatePage passes the refresh codes on to the panels,
 * and FrameRects turns the boxes into frame rectangles. ApplyAccessLevel decides whether the
 * status panel shows and stores that in m_statusShown. FrameRects reads this flag, so on the
 * satellite the status frame appears only after ApplyAccessLevel has run.
 */
#include "editor/loudspeaker/BrisaLayoutPages.h"

#include <wx/sizer.h>

#include "appstate/COptions.h"
#include "devices/DeviceTypes.h"
#include "net/CDeviceNode.h"
#include "panels/device/DeviceInfoPanels.h"
#include "panels/device/EnvironmentPanel.h"
#include "panels/device/IdentityPanel.h"

namespace sonvia {

wxIMPLEMENT_ABSTRACT_CLASS(LayoutPage, SpeakerPage);

namespace {

// A framed box in a column holding one panel.
wxBoxSizer* AddBox(wxBoxSizer& column, wxWindow* panel)
{
    auto* box = new wxBoxSizer(wxVERTICAL);
    // The outer border parts the box from its neighbours; the inner one keeps the panel off the
    // frame, which is measured from the box.
    column.Add(box, 0, wxEXPAND | wxALL, 5);
    box->Add(panel, 0, wxEXPAND | wxALL, 5);
    return box;
}

} // namespace

void LayoutPage::ResetPageControls()
{
    SpeakerPage::ResetPageControls();
    // Null marks a panel or box as not built, and the methods below test for it.
    m_identityBox = nullptr;
    m_identity = nullptr;
    m_environmentBox = nullptr;
    m_environment = nullptr;
    m_statusBox = nullptr;
    m_status = nullptr;
    m_firmwareBox = nullptr;
    m_firmware = nullptr;
}

void LayoutPage::BuildBody()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(row, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxLEFT, 2);
    auto* left = new wxBoxSizer(wxVERTICAL);
    row->Add(left, 0, wxEXPAND | wxALL, 0);
    m_identity = new BrisaGeneralpropertiesApanel(this, m_node);
    m_identityBox = AddBox(*left, m_identity);
    m_environment = new BrisaEnvironmentalpanel(this, m_node);
    m_environmentBox = AddBox(*left, m_environment);
    auto* right = new wxBoxSizer(wxVERTICAL);
    row->Add(right, 0, wxALL, 0);
    m_status = new BrisaGeneralpropertiesBpanel(this, m_node);
    m_statusBox = AddBox(*right, m_status);
    m_firmware = new BrisaFirmwareReleasepanel(this, m_node);
    m_firmwareBox = AddBox(*right, m_firmware);
}

void LayoutPage::UpdatePage(int node, int channel, int block, int reg)
{
    // The node is not examined: the panels read this page's device whatever node is named.
    if (m_identity)
        m_identity->UpdateFromDevice(node, channel, block, reg);
    if (m_status)
        m_status->UpdateFromDevice(node, channel, block, reg);
    if (m_environment)
        m_environment->UpdateFromDevice(node, channel, block, reg);
    if (m_firmware)
        m_firmware->UpdateFromDevice(node, channel, block, reg);
}

void LayoutPage::ApplyAccessLevel(const COptions& options, int lockType)
{
    // A page without a node counts as one that reports no status.
    m_statusShown = m_node && ReportsAmplifierStatus(m_node->GetTypeCode());
    if (m_status)
        m_status->Show(m_statusShown);
    // Any other mode leaves both panels as they are. In mode 0 a lockType of 2 disables them and 3
    // enables them.
    if (options.m_advancedMode == 0) {
        const bool unlocked = lockType >= 3;
        for (wxWindow* panel : {static_cast<wxWindow*>(m_identity), static_cast<wxWindow*>(m_environment)})
            if (panel)
                panel->Enable(unlocked);
    }
    // Showing or hiding the status panel changes the sizer sizes, so the page is laid out anew
    // before it is repainted.
    Layout();
    Refresh();
}

void LayoutPage::HandlePanelNotify(wxCommandEvent& event)
{
    // BeforeFirst returns the whole string when there is no semicolon, so "ENVIRONMENT" and
    // "ENVIRONMENT;1" both match. The event goes on to the base class in either case.
    if (event.GetString().BeforeFirst(';') == "ENVIRONMENT" && m_status) {
        m_status->ShowTemperatureUnit();
        m_status->RefreshStatus();
    }
    SpeakerPage::HandlePanelNotify(event);
}

std::vector<wxRect> LayoutPage::FrameRects() const
{
    std::vector<wxRect> rects;
    for (const wxBoxSizer* box : {m_identityBox, m_environmentBox, m_statusBox, m_firmwareBox}) {
        if (!box)
            continue;
        // The satellite frames its status only while it is shown; the subwoofer always.
        if (box == m_statusBox && !m_statusShown && !Cabinet().subwoofer)
            continue;
        rects.push_back(SizerRect(box));
    }
    return rects;
}

} // namespace sonvia

wxIMPLEMENT_DYNAMIC_CLASS(BrisasatLayoutpanel, sonvia::LayoutPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasubLayoutpanel, sonvia::LayoutPage);

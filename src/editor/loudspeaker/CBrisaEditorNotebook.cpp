#include "editor/loudspeaker/CBrisaEditorNotebook.h"

#include <wx/aui/tabart.h>
#include <wx/utils.h>

#include "appstate/COptions.h"
#include "appstate/MainWindow.h"
#include "devices/CDeviceData.h"
#include "devices/DeviceTypeRegistry.h"
#include "devices/DeviceTypes.h"
#include "editor/CBaseEditorPage.h"
#include "editor/CEditorPanel.h"
#include "panels/common/NotifyText.h"
#include "editor/PageTables.h"
#include "net/CDeviceNode.h"
#include "net/NetServices.h"
#include "panels/common/AccessRule.h"
#include "widgets/PanelNotify.h"

wxIMPLEMENT_DYNAMIC_CLASS(CBrisaEditorNotebook, CBaseEditorNotebook);

wxBEGIN_EVENT_TABLE(CBrisaEditorNotebook, CBaseEditorNotebook)
    EVT_AUINOTEBOOK_PAGE_CHANGED(wxID_ANY, CBrisaEditorNotebook::OnPageChanged)
    EVT_AUINOTEBOOK_PAGE_CHANGING(wxID_ANY, CBrisaEditorNotebook::OnPageChanging)
    EVT_COMMAND(wxID_ANY, EVT_PANEL_NOTIFY, CBrisaEditorNotebook::OnPanelNotify)
    EVT_TIMER(wxID_ANY, CBrisaEditorNotebook::OnTimer)
wxEND_EVENT_TABLE()

namespace {

// Section "Editor" slots the notebook refreshes itself.
constexpr int kOutLowSlot = 4;

} // namespace

CBrisaEditorNotebook::~CBrisaEditorNotebook()
{
    if (m_timer.IsRunning())
        m_timer.Stop();
}

bool CBrisaEditorNotebook::CreateEditor(wxWindow* parent, CDeviceNode* node, CArrayShape*, const wxSize& size)
{
    m_node = node;
    m_array = nullptr;
    CopyFrameSettings();
    if (!CreateNotebookWindow(parent, size))
        return false;
    BuildPages();
    return true;
}

void CBrisaEditorNotebook::CopyFrameSettings()
{
    m_type = m_node ? m_node->GetTypeCode() : 0;
    sonvia::MainWindow* main = sonvia::GetMainFrame();
    m_section = main ? main->GetViewState().GetMode() : 0;
    m_connected = false;
    m_pages.fill(nullptr);
    m_pageCount = 0;
}

wxString CBrisaEditorNotebook::GetPageClassName(int type, int section, int slot, int level, int advanced) const
{
    return sonvia::BrisaPageClassName(type, section, slot, level, advanced);
}

bool CBrisaEditorNotebook::IsSubwooferTables() const
{
    return sonvia::GetCabinetKind(m_type) == sonvia::CabinetKind::Subwoofer;
}

void CBrisaEditorNotebook::BuildPages()
{
    wxBusyCursor busy;
    Freeze();
    m_building = true;
    m_changedWhileBuilding = false;
    DeleteAllPages();
    m_pages.fill(nullptr);
    if (wxAuiTabArt* art = GetArtProvider())
        art->SetActiveColour(wxColour(115, 115, 115));

    int slot = 0;
    for (; slot < sonvia::kPageSlots; ++slot) {
        const COptions& options = sonvia::CurrentAccessOptions();
        const wxString className =
            GetPageClassName(m_type, m_section, slot, options.m_accessLevel, options.m_advancedMode);
        if (className.empty())
            break;
        const wxString title = sonvia::BrisaPageTitle(m_type, m_section, slot);
        if (CBaseEditorPage* page = CreatePageByName(className)) {
            m_pages[static_cast<size_t>(slot)] = page;
            AddPage(page, wxGetTranslation(title), false);
        }
    }
    m_pageCount = slot;
    m_building = false;
    Layout();

    const int pages = static_cast<int>(GetPageCount());
    if (pages > 0) {
        // The toolkit selects the first tab it is given; its changed handler has switched
        // tab 0's live data on, unless it sent no event.
        if (!m_changedWhileBuilding && GetSelection() == 0)
            SwitchLiveOn(0);
        auto* pane = wxDynamicCast(GetParent(), CEditorPanel);
        int tab = pane ? pane->GetRememberedTab() : 0;
        if (tab < 0 || tab >= m_pageCount || tab >= pages)
            tab = 0;
        SetSelection(static_cast<size_t>(tab));
    }
    Thaw();

    m_timer.SetOwner(this, wxID_ANY);
    m_timer.Start(kTimerPeriodMs, wxTIMER_CONTINUOUS);
}

void CBrisaEditorNotebook::WriteLive(int reg, uint8_t value)
{
    if (!m_node || !m_node->GetLiveData())
        return;
    if (auto* network = dynamic_cast<sonvia::NodeNetworkServices*>(&m_node->GetShell().GetNetwork()))
        network->WriteRegister(m_node->GetNickname(), reg, value);
}

void CBrisaEditorNotebook::StopLiveData()
{
    WriteLive(kLiveRegister1, 0);
    WriteLive(kLiveRegister4, 0);
    WriteLive(kLiveRegister5, 0);
}

CBaseEditorPage* CBrisaEditorNotebook::GetSlotPage(int slot) const
{
    return slot >= 0 && slot < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(slot)] : nullptr;
}

void CBrisaEditorNotebook::UpdatePages(int node, int channel, int block, int reg)
{
    for (int slot = 0; slot < m_pageCount; ++slot)
        UpdateSlot(slot, node, channel, block, reg);
}

void CBrisaEditorNotebook::UpdateSlot(int slot, int node, int channel, int block, int reg)
{
    if (CBaseEditorPage* page = GetSlotPage(slot))
        page->UpdatePage(node, channel, block, reg);
}

void CBrisaEditorNotebook::ApplyAccessLevelToPages(const COptions& options, int lockType)
{
    for (int slot = 0; slot < m_pageCount; ++slot)
        if (CBaseEditorPage* page = GetSlotPage(slot))
            page->ApplyAccessLevel(options, lockType);
}

void CBrisaEditorNotebook::SwitchLiveOn(int tab)
{
    switch (m_section) {
    case sonvia::kModeSetup:
        if (tab == 0)
            WriteLive(kLiveRegister5, 1);
        break;
    case sonvia::kModeEdit:
        if (tab == 0)
            WriteLive(kLiveRegister1, 1);
        else if (tab == 3)
            WriteLive(kLiveRegister4, 1);
        else if (tab == (IsSubwooferTables() ? 5 : 6))
            UpdateSlot(tab, 256, 256, 256, 256);
        break;
    case sonvia::kModeLive:
        if (tab == 0) {
            WriteLive(kLiveRegister5, 1);
            WriteLive(kLiveRegister1, 1);
        }
        break;
    default: break;
    }
}

void CBrisaEditorNotebook::SwitchLiveOff(int tab)
{
    switch (m_section) {
    case sonvia::kModeSetup:
        if (tab == 0)
            WriteLive(kLiveRegister5, 0);
        break;
    case sonvia::kModeEdit:
        if (tab == 0)
            WriteLive(kLiveRegister1, 0);
        else if (tab == 3)
            WriteLive(kLiveRegister4, 0);
        break;
    case sonvia::kModeLive:
        if (tab == 0) {
            WriteLive(kLiveRegister5, 0);
            WriteLive(kLiveRegister1, 0);
        }
        break;
    default: break;
    }
}

void CBrisaEditorNotebook::OnPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    // Another notebook's tabs (none live inside the pages today) are not ours.
    if (event.GetEventObject() && event.GetEventObject() != this)
        return;
    const int tab = GetSelection();
    if (m_building)
        m_changedWhileBuilding = true;
    else if (auto* pane = wxDynamicCast(GetParent(), CEditorPanel))
        pane->SetRememberedTab(tab);
    SwitchLiveOn(tab);
}

void CBrisaEditorNotebook::OnPageChanging(wxAuiNotebookEvent& event)
{
    event.Skip();
    if (event.GetEventObject() && event.GetEventObject() != this)
        return;
    SwitchLiveOff(GetSelection());
}

void CBrisaEditorNotebook::OnTimer(wxTimerEvent&)
{
    if (!m_node)
        return;
    const int state = m_node->GetState();
    if (m_node->GetDataState() == CDeviceNode::kReal)
        Enable(state != DEVNODE_COM_UNKNOWN && state != DEVNODE_COM_UPLOADREQ);
    const bool connected = m_node->IsConnected();
    if (connected != m_connected) {
        m_connected = connected;
        if (connected) {
            wxAuiNotebookEvent again(wxEVT_AUINOTEBOOK_PAGE_CHANGED, wxID_ANY);
            again.SetEventObject(this);
            wxPostEvent(this, again);
        }
    }
}

void CBrisaEditorNotebook::OnPanelNotify(wxCommandEvent& event)
{
    const sonvia::NotifyTokens tokens = sonvia::SplitNotifyText(event.GetString());
    if (tokens.page == "PAGE_LEVEL") {
        int block = -1;
        if (tokens.section == "OUTLEVEL")
            block = 0;
        else if (tokens.section == "XOVER")
            block = 256;
        if (block >= 0) {
            UpdateSlot(kOutLowSlot, 256, 256, block, 256);
            UpdateSlot(kOutLowSlot + 1, 256, 256, block, 256);
            if (!IsSubwooferTables())
                UpdateSlot(kOutLowSlot + 2, 256, 256, block, 256);
        }
    } else if (tokens.page == "PAGE_OUTEQ") {
        if (tokens.section == "OUTLEVEL") {
            UpdateSlot(0, 256, 17, 0, 256);
            UpdateSlot(0, 256, 18, 0, 256);
        }
    } else if (tokens.page == "PAGE_LAYOUT" || tokens.page == "PAGE_PRESET" || tokens.page == "PAGE_LOCK") {
        if (tokens.section == "CONFIG") {
            UpdatePages(256, 256, 256, 256);
            if (GetParent())
                wxPostEvent(GetParent(), event);
        } else if (tokens.section == "DEVLOCK") {
            CDeviceData* data = m_node ? m_node->GetLiveData() : nullptr;
            ApplyAccessLevelToPages(sonvia::CurrentAccessOptions(), data ? data->GetLockType() : 0);
            if (GetParent())
                wxPostEvent(GetParent(), event);
        }
    }
}

wxString CBrisaEditorNotebook::GetCaption()
{
    wxString caption = sonvia::SectionLabel(m_section);
    if (sonvia::MainWindow* main = sonvia::GetMainFrame())
        caption += main->GetViewState().GetDeviceTypes().GetTypeName(m_type);
    if (!m_node)
        return caption;
    if (m_node->GetDataState() == CDeviceNode::kDemo)
        caption += wxString::Format("  DEMO (ID:%d)", m_node->GetNickname());
    else
        caption += wxString::Format("  ID:%d", m_node->GetNickname());
    const CDeviceData* data = m_node->GetLiveData();
    caption += ";  Name: " + (data ? data->GetDeviceName() : wxString());
    caption += ";  Preset: " + m_node->GetPresetName();
    caption += ";  Group: " + m_node->GetGroupText();
    switch (data ? data->GetLockType() : 3) {
    case 0: caption += ";  Device Lock: LOCKED"; break;
    case 1: caption += ";  Device Lock: PRESET LOCK"; break;
    case 2: caption += ";  Device Lock: PARTIAL LOCK"; break;
    default: break;
    }
    return caption;
}

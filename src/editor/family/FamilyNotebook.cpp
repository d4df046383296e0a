/*
 * Runs a device's tabbed editor from a family table: it creates the pages, switches the device's
 * live data registers with the selected tab and routes refreshes between pages. CreateEditor
 * copies the node's type and the current mode first, because these choose the pages and later the
 * live rows. Pages are kept by slot, and a slot may be empty. Changing tabs clears the registers
 * of the tab left and then sets those of the tab entered. Panel notifications are matched against
 * the sibling rows, which decide what is refreshed and whether the parent pane hears of it.
 */
#include "editor/family/FamilyNotebook.h"

#include <wx/aui/tabart.h>
#include <wx/utils.h>

#include "appstate/COptions.h"
#include "appstate/MainWindow.h"
#include "devices/CDeviceData.h"
#include "devices/DeviceTypeRegistry.h"
#include "editor/CBaseEditorPage.h"
#include "editor/CEditorPanel.h"
#include "panels/common/NotifyText.h"
#include "net/CDeviceNode.h"
#include "net/NetServices.h"
#include "panels/common/AccessRule.h"
#include "widgets/PanelNotify.h"

namespace sonvia {

wxIMPLEMENT_ABSTRACT_CLASS(FamilyNotebook, CBaseEditorNotebook);

wxBEGIN_EVENT_TABLE(FamilyNotebook, CBaseEditorNotebook)
    EVT_AUINOTEBOOK_PAGE_CHANGED(wxID_ANY, FamilyNotebook::OnPageChanged)
    EVT_AUINOTEBOOK_PAGE_CHANGING(wxID_ANY, FamilyNotebook::OnPageChanging)
    EVT_COMMAND(wxID_ANY, EVT_PANEL_NOTIFY, FamilyNotebook::OnPanelNotify)
    EVT_TIMER(wxID_ANY, FamilyNotebook::OnTimer)
wxEND_EVENT_TABLE()

FamilyNotebook::~FamilyNotebook()
{
    if (m_timer.IsRunning())
        m_timer.Stop();
}

bool FamilyNotebook::CreateEditor(wxWindow* parent, CDeviceNode* node, CArrayShape* array, const wxSize& size)
{
    m_node = node;
    m_array = array;
    CopyFrameSettings();
    if (!CreateNotebookWindow(parent, size))
        return false;
    if (m_family.pages)
        BuildPages();
    return true;
}

void FamilyNotebook::CopyFrameSettings()
{
    m_type = m_node ? m_node->GetTypeCode() : 0;
    MainWindow* main = GetMainWindow();
    m_section = main ? main->GetViewState().GetMode() : 0;
    // Starting from false makes the first timer tick with a connected node count as a new
    // connection.
    m_connected = false;
    m_pages.fill(nullptr);
    m_pageCount = 0;
}

MainWindow* FamilyNotebook::GetMainWindow() const
{
    return MainWindowOf(m_node);
}

wxString FamilyNotebook::GetPageClassName(int type, int section, int slot, int level, int advanced) const
{
    return m_family.pages ? PageClassName(*m_family.pages, type, section, slot, level, advanced) : wxString();
}

wxString FamilyNotebook::GetPageTitle(int type, int section, int slot) const
{
    return m_family.pages ? PageTitle(*m_family.pages, type, section, slot) : wxString();
}

void FamilyNotebook::BuildPages()
{
    wxBusyCursor busy;
    Freeze();
    m_building = true;
    m_changedWhileBuilding = false;
    // The old pages are destroyed here, so the slot pointers must be cleared with them.
    DeleteAllPages();
    m_pages.fill(nullptr);
    if (wxAuiTabArt* art = GetArtProvider())
        art->SetActiveColour(wxColour(115, 115, 115));

    int slot = 0;
    for (; slot < kPageSlots; ++slot) {
        const COptions& options = AccessOptionsOf(GetMainWindow());
        const wxString className =
            GetPageClassName(m_type, m_section, slot, options.m_accessLevel, options.m_advancedMode);
        if (className.empty())
            break;
        const wxString title = GetPageTitle(m_type, m_section, slot);
        if (CBaseEditorPage* page = CreatePageByName(className)) {
            m_pages[static_cast<size_t>(slot)] = page;
            AddPage(page, wxGetTranslation(title), false);
        }
    }
    // This counts slots, not tabs: a class name that gave no page leaves a null slot that is still
    // counted, which is why the slot loops test the page.
    m_pageCount = slot;
    m_building = false;
    Layout();

    const int pages = static_cast<int>(GetPageCount());
    if (pages > 0) {
        // The toolkit selects the first tab it is given; its changed handler has switched
        // tab 0's live data on, unless it sent no event.
        if (!m_changedWhileBuilding && GetSelection() == 0)
            SwitchLive(0, true);
        auto* pane = wxDynamicCast(GetParent(), CEditorPanel);
        int tab = pane ? pane->GetRememberedTab() : 0;
        if (tab < 0 || tab >= m_pageCount || tab >= pages)
            tab = 0;
        // m_building is false by now, so this selection is handled like a user's: with tab 2
        // remembered, OnPageChanging clears tab 0's registers, then OnPageChanged stores 2 and
        // sets those of tab 2.
        SetSelection(static_cast<size_t>(tab));
    }
    Thaw();

    if (m_family.timerPeriodMs > 0) {
        m_timer.SetOwner(this, wxID_ANY);
        m_timer.Start(m_family.timerPeriodMs, wxTIMER_CONTINUOUS);
    }
}

void FamilyNotebook::WriteLive(int reg, uint8_t value)
{
    // Without a node or live data the write is dropped silently, as it is below for network
    // services of another class, so callers need no check of their own.
    if (!m_node || !m_node->GetLiveData())
        return;
    if (auto* network = dynamic_cast<NodeNetworkServices*>(&m_node->GetShell().GetNetwork()))
        network->WriteRegister(m_node->GetNickname(), reg, value);
}

void FamilyNotebook::StopLiveData()
{
    // These registers are cleared whatever tab is selected, so stopping does not depend on a page
    // changing event.
    for (int reg : m_family.stopRegisters)
        WriteLive(reg, 0);
}

CBaseEditorPage* FamilyNotebook::GetSlotPage(int slot) const
{
    // Null for a slot out of range as well as for an empty one, so a sibling row may name a slot
    // that this notebook has not filled.
    return slot >= 0 && slot < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(slot)] : nullptr;
}

void FamilyNotebook::UpdatePages(int node, int channel, int block, int reg)
{
    for (int slot = 0; slot < m_pageCount; ++slot)
        UpdateSlot(slot, node, channel, block, reg);
}

void FamilyNotebook::UpdateSlot(int slot, int node, int channel, int block, int reg)
{
    if (CBaseEditorPage* page = GetSlotPage(slot))
        page->UpdatePage(node, channel, block, reg);
}

void FamilyNotebook::ApplyAccessLevelToPages(const COptions& options, int lockType)
{
    for (int slot = 0; slot < m_pageCount; ++slot)
        if (CBaseEditorPage* page = GetSlotPage(slot))
            page->ApplyAccessLevel(options, lockType);
}

void FamilyNotebook::SwitchLive(int tab, bool on)
{
    for (const LiveTabRow& row : m_family.liveTabs) {
        if (row.section != m_section || row.tab != tab || !TypeRuleHolds(row.types, m_type))
            continue;
        // Negative entries are unused places. A row with {5, -1} writes 1 to register 5 on
        // entering the tab and 0 on leaving it.
        for (int reg : row.registers)
            if (reg >= 0)
                WriteLive(reg, on ? 1 : 0);
        if (on && row.refreshOnEnter)
            UpdateSlot(tab, 256, 256, 256, 256);
    }
}

void FamilyNotebook::OnPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    // Another notebook's tabs (none live inside the pages today) are not ours.
    if (event.GetEventObject() && event.GetEventObject() != this)
        return;
    const int tab = GetSelection();
    // While building, only the flag is set here, so the toolkit's own first selection does not
    // overwrite the remembered tab.
    if (m_building)
        m_changedWhileBuilding = true;
    else if (auto* pane = wxDynamicCast(GetParent(), CEditorPanel))
        pane->SetRememberedTab(tab);
    SwitchLive(tab, true);
}

void FamilyNotebook::OnPageChanging(wxAuiNotebookEvent& event)
{
    event.Skip();
    if (event.GetEventObject() && event.GetEventObject() != this)
        return;
    // The selection is still the old tab at this point, so this clears the registers of the tab
    // being left.
    SwitchLive(GetSelection(), false);
}

void FamilyNotebook::OnTimer(wxTimerEvent&)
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
            // On a new connection the current tab is announced again, so OnPageChanged sets its
            // registers once more; a lost connection only updates the flag.
            wxAuiNotebookEvent again(wxEVT_AUINOTEBOOK_PAGE_CHANGED, wxID_ANY);
            again.SetEventObject(this);
            wxPostEvent(this, again);
        }
    }
}

void FamilyNotebook::PassToPane(wxCommandEvent& event)
{
    // The event is queued as a copy, so the pane handles it after this handler has returned.
    if (GetParent())
        wxPostEvent(GetParent(), event);
}

void FamilyNotebook::OnPanelNotify(wxCommandEvent& event)
{
    const NotifyTokens tokens = SplitNotifyText(event.GetString());
    // The loop does not stop at a match, so one text can refresh several slots, as PAGE_LEVEL with
    // OUTLEVEL does for slots 5 and 6 in the channel table. A text that matches no row goes no
    // further than this notebook.
    for (const SiblingRow& row : m_family.siblings) {
        if (tokens.page != row.pageToken || tokens.section != row.section || !TypeRuleHolds(row.types, m_type))
            continue;
        switch (row.action) {
        case SiblingAction::RefreshSlot: UpdateSlot(row.slot, 256, row.channel, row.block, 256); break;
        case SiblingAction::RefreshAll:
            UpdatePages(256, 256, 256, 256);
            PassToPane(event);
            break;
        case SiblingAction::ApplyAccess: {
            CDeviceData* data = m_node ? m_node->GetLiveData() : nullptr;
            // Without live data the lock type is 0, the one DeviceCaption shows as LOCKED.
            ApplyAccessLevelToPages(AccessOptionsOf(GetMainWindow()), data ? data->GetLockType() : 0);
            PassToPane(event);
            break;
        }
        }
    }
}

wxString FamilyNotebook::GetCaption()
{
    return m_family.caption == CaptionRule::Device ? DeviceCaption(m_node, m_section, m_type) : wxString();
}

wxString DeviceCaption(CDeviceNode* node, int section, int type)
{
    wxString caption = SectionLabel(section);
    if (MainWindow* main = MainWindowOf(node))
        caption += main->GetViewState().GetDeviceTypes().GetTypeName(type);
    if (!node)
        return caption;
    if (node->GetDataState() == CDeviceNode::kDemo)
        caption += wxString::Format("  DEMO (ID:%d)", node->GetNickname());
    else
        caption += wxString::Format("  ID:%d", node->GetNickname());
    const CDeviceData* data = node->GetLiveData();
    caption += ";  Name: " + (data ? data->GetDeviceName() : wxString());
    caption += ";  Preset: " + node->GetPresetName();
    caption += ";  Group: " + node->GetGroupText();
    // Type 3 stands in for missing data, so no lock text is added then.
    switch (data ? data->GetLockType() : 3) {
    case 0: caption += ";  Device Lock: LOCKED"; break;
    case 1: caption += ";  Device Lock: PRESET LOCK"; break;
    case 2: caption += ";  Device Lock: PARTIAL LOCK"; break;
    default: break;
    }
    return caption;
}

} // namespace sonvia

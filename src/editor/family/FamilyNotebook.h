#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "widgets/SharedTimer.h"

#include "editor/CBaseEditorNotebook.h"
#include "editor/PageTables.h"

namespace sonvia {

class MainWindow;

// The live-data switches of one tab: entering it writes 1 to each register (one-byte
// registers of page 0, in this order), leaving it writes 0; `refreshOnEnter` refreshes
// the tab's page when it is entered.
struct LiveTabRow {
    int section;
    int tab;
    TypeRule types;
    std::array<int, 2> registers;
    bool refreshOnEnter;
};

// What a notification from a page does at the notebook.
enum class SiblingAction {
    // The page in `slot` gets refresh codes (256, channel, block, 256).
    RefreshSlot,
    // Every page gets (256, 256, 256, 256) and the pane re-captions.
    RefreshAll,
    // Every page takes the access options and lock type again and the pane re-captions.
    ApplyAccess,
};

// One line of the sibling-refresh map: a notification with this page token and section
// does `action`; the lines that match run in order.
struct SiblingRow {
    const char* pageToken;
    const char* section;
    SiblingAction action;
    int slot;
    int channel;
    int block;
    TypeRule types;
};

enum class CaptionRule {
    // The empty caption.
    None,
    // Section label, type name, ID, name, preset, group and device lock.
    Device,
};

// What a family's notebook is made of. Without page tables the notebook opens without
// tabs and without its timer.
struct NotebookFamily {
    const FamilyPageTables* pages;
    std::span<const LiveTabRow> liveTabs;
    // Written 0 when the editor closes.
    std::span<const int> stopRegisters;
    std::span<const SiblingRow> siblings;
    CaptionRule caption;
    // The notebook timer (enable by the node's state, live data again after a
    // reconnection); 0: none.
    int timerPeriodMs;
};

// The editor notebook of a device family: tabs from the family's page tables for the
// mode, access level and advanced flag; the device's live data follow the tabs; enabled
// while the device can be edited; sibling pages refreshed on a panel's change. Family
// classes give their row and register by name.
class FamilyNotebook : public CBaseEditorNotebook {
public:
    explicit FamilyNotebook(const NotebookFamily& family) : m_family(family) {}
    ~FamilyNotebook() override;

    bool CreateEditor(wxWindow* parent, CDeviceNode* node, CArrayShape* array, const wxSize& size) override;

    void BuildPages();
    // The page tables; virtual so that a notebook can stand other pages in the slots.
    virtual wxString GetPageClassName(int type, int section, int slot, int level, int advanced) const;
    // The main window the notebook reads its mode and access level from: its node's.
    virtual MainWindow* GetMainWindow() const;
    virtual wxString GetPageTitle(int type, int section, int slot) const;
    void StopLiveData() override;
    void UpdatePages(int node, int channel, int block, int reg) override;
    void ApplyAccessLevelToPages(const COptions& options, int lockType);
    void SetDeviceNode(CDeviceNode* node) override { m_node = node; }
    wxString GetCaption() override;

    const NotebookFamily& GetFamily() const { return m_family; }
    CBaseEditorPage* GetSlotPage(int slot) const;
    int GetPageSlotCount() const { return m_pageCount; }
    int GetSection() const { return m_section; }
    int GetType() const { return m_type; }
    const sonvia::SharedTimer& GetNotebookTimer() const { return m_timer; }

private:
    void CopyFrameSettings();
    void WriteLive(int reg, uint8_t value);
    void UpdateSlot(int slot, int node, int channel, int block, int reg);
    void SwitchLive(int tab, bool on);
    void PassToPane(wxCommandEvent& event);

    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnPageChanging(wxAuiNotebookEvent& event);
    void OnPanelNotify(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    const NotebookFamily& m_family;
    std::array<CBaseEditorPage*, kPageSlots> m_pages{};
    sonvia::SharedTimer m_timer;
    int m_type = 0;
    int m_section = 0;
    int m_pageCount = 0;
    bool m_building = false;
    bool m_connected = false;
    // A page-changed event handled while building (the toolkit's own first selection).
    bool m_changedWhileBuilding = false;

    wxDECLARE_ABSTRACT_CLASS(FamilyNotebook);
    wxDECLARE_EVENT_TABLE();
};

// The caption of a device's editor: section label, type name, ID, name, preset, group and
// device lock.
wxString DeviceCaption(CDeviceNode* node, int section, int type);

} // namespace sonvia

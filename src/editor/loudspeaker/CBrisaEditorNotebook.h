#pragma once

#include <array>
#include <cstdint>

#include <wx/timer.h>

#include "editor/CBaseEditorNotebook.h"

// The editor notebook of a loudspeaker of the first line: tabs from the page tables of the
// mode, access level and advanced flag; the device's live data follow the tabs; enabled
// while the device can be edited; sibling pages refreshed on a panel's change.
class CBrisaEditorNotebook : public CBaseEditorNotebook {
public:
    static constexpr int kTimerPeriodMs = 1000;
    // The live-data switches: one-byte registers of page 0.
    static constexpr int kLiveRegister1 = 1;
    static constexpr int kLiveRegister4 = 4;
    static constexpr int kLiveRegister5 = 5;

    CBrisaEditorNotebook() = default;
    ~CBrisaEditorNotebook() override;

    bool CreateEditor(wxWindow* parent, CDeviceNode* node, CArrayShape* array, const wxSize& size) override;

    void BuildPages();
    // The page tables; virtual so that a notebook can stand other pages in the slots.
    virtual wxString GetPageClassName(int type, int section, int slot, int level, int advanced) const;
    void StopLiveData() override;
    void UpdatePages(int node, int channel, int block, int reg) override;
    void ApplyAccessLevelToPages(const COptions& options, int lockType);
    void SetDeviceNode(CDeviceNode* node) override { m_node = node; }
    wxString GetCaption() override;

    CBaseEditorPage* GetSlotPage(int slot) const;
    int GetPageSlotCount() const { return m_pageCount; }
    int GetSection() const { return m_section; }
    bool IsSubwooferTables() const;
    const wxTimer& GetNotebookTimer() const { return m_timer; }

private:
    void CopyFrameSettings();
    void WriteLive(int reg, uint8_t value);
    void UpdateSlot(int slot, int node, int channel, int block, int reg);
    void SwitchLiveOn(int tab);
    void SwitchLiveOff(int tab);

    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnPageChanging(wxAuiNotebookEvent& event);
    void OnPanelNotify(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    std::array<CBaseEditorPage*, 16> m_pages{};
    wxTimer m_timer;
    int m_type = 0;
    int m_section = 0;
    int m_pageCount = 0;
    bool m_building = false;
    bool m_connected = false;
    // A page-changed event handled while building (the toolkit's own first selection).
    bool m_changedWhileBuilding = false;

    wxDECLARE_DYNAMIC_CLASS(CBrisaEditorNotebook);
    wxDECLARE_EVENT_TABLE();
};

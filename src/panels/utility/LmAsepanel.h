#pragma once


#include "panels/common/DevicePanel.h"

class CAse;
class COptions;
class LmScenepanel;
class wxBoxSizer;
class wxComboBox;
class wxContextMenuEvent;
class wxStaticText;
class zwxCheckButton;

// The processor's SPL manager: the device clock as the block held it when the panel was
// built, the manager's ON switch, the selected program and the editor of program 1, and
// the block as an SPLM preset in files ("*.spm") and on the clipboard. The switch and the
// program choice are written to the device and leave the preset counted as not modified.
class LmAsepanel : public sonvia::DevicePanel {
public:
    static constexpr int kProgramId = 22241;
    static constexpr int kActiveId = 22242;
    static constexpr const char* kClipFormat = "zwx_processor_ase";

    LmAsepanel() = default;
    LmAsepanel(wxWindow* parent, CAse* block, CDeviceNode* node, int outputs, wxWindowID id = wxID_ANY,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    void RefreshDateTime();
    void UpdateFromDevice();
    void ApplyAccessState(const COptions& options, int lockType = 0);

    void SetActive(int value);
    void SetScene(int program);
    // The switch, the selected program and program 1 of a loaded or pasted block.
    void ApplyLoaded(const CAse& loaded);

    bool LoadSplmFile();
    bool StoreSplmFile();
    void CopyToClipboard();
    void PasteFromClipboard();

    // The clock line of a block: weekday, date and time, or the placeholder.
    static wxString ClockLine(const CAse& block, bool placeholder);

    CAse* GetBlock() const { return m_block; }
    wxStaticText* GetDateText() const { return m_dateText; }
    wxComboBox* GetProgramList() const { return m_programs; }
    wxStaticText* GetWarning() const { return m_warning; }
    zwxCheckButton* GetActiveButton() const { return m_onButton; }
    wxStaticText* GetManagerText() const { return m_managerText; }
    LmScenepanel* GetProgramPanel() const { return m_programPanel; }

private:
    void CreateControls() override;
    // The selected marks: the old program's cleared, the new one's set; only programs
    // that exist are touched.
    void SelectProgram(int program);
    void ShowActive(bool on);

    void OnPaint(wxPaintEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnSceneChoice(wxCommandEvent& event);
    void OnActiveClick(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnStoreCommand(wxCommandEvent& event);
    void OnLoadCommand(wxCommandEvent& event);

    CAse* m_block = nullptr;
    bool m_onlineAtBuild = false;
    int m_outputs = 6;
    int m_active = 0;
    int m_activeMin = 0;
    int m_activeMax = 1;
    int m_program = 0;
    int m_programMin = 0;
    int m_programMax = 4;

    wxBoxSizer* m_dateBox = nullptr;
    wxStaticText* m_dateTitle = nullptr;
    wxStaticText* m_dateText = nullptr;
    wxComboBox* m_programs = nullptr;
    wxStaticText* m_warning = nullptr;
    zwxCheckButton* m_onButton = nullptr;
    wxStaticText* m_managerText = nullptr;
    LmScenepanel* m_programPanel = nullptr;

    wxDECLARE_DYNAMIC_CLASS(LmAsepanel);
    wxDECLARE_EVENT_TABLE();
};

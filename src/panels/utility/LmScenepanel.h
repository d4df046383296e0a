#pragma once

#include <array>

#include "panels/common/DevicePanel.h"

class COptions;
class CScene;
class LmSingleScenepanel;
class wxGridBagSizer;
class wxScrolledWindow;
class wxStaticText;
class wxTextCtrl;

// One scene program of the SPL manager: its title, its 12-character name and its 16
// scheduled events as rows under column headers in a scrolled area. The name stays in the
// program's block: nothing is written to the device.
class LmScenepanel : public sonvia::DevicePanel {
public:
    static constexpr int kNameId = 22238;
    static constexpr int kScrollId = 22239;
    static constexpr int kRows = 16;
    static constexpr int kLeastRowsHeight = 190;

    LmScenepanel() = default;
    LmScenepanel(wxWindow* parent, CScene* program, CDeviceNode* node, int outputs, wxWindowID id = wxID_ANY,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // The title, the name and every row from the block; the codes are not read.
    void UpdateFromDevice(int node = 0, int channel = 0, int block = 0, int reg = 0);
    void ApplyAccessState(const COptions& options);
    // The name (cut or padded to 12 characters) and the 16 events of another program into
    // the block; the controls follow on the next refresh.
    void ApplyScene(const CScene& source);
    wxString GetProgramName() const;
    // The scroll area as tall as the given height allows, between its least height and the
    // height of the header and all rows; the panel's least size follows. True when it changed.
    bool FitRowsHeight(int height);
    int RowsHeight() const;

    CScene* GetProgram() const { return m_program; }
    wxStaticText* GetTitle() const { return m_title; }
    wxTextCtrl* GetNameField() const { return m_name; }
    wxScrolledWindow* GetScrollArea() const { return m_scroll; }
    LmSingleScenepanel* GetRow(int i) const { return i >= 0 && i < kRows ? m_rows[static_cast<size_t>(i)] : nullptr; }

private:
    void CreateControls() override;
    void StoreName();
    // The scroll area as wide as a row and as tall as the header and all rows.
    void FitScrollArea();
    void OnIdle(wxIdleEvent& event);

    void OnPaint(wxPaintEvent& event);
    void OnNameEnter(wxCommandEvent& event);
    void OnNameKillFocus(wxFocusEvent& event);

    CScene* m_program = nullptr;
    int m_outputs = 6;
    wxStaticText* m_title = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxScrolledWindow* m_scroll = nullptr;
    std::array<LmSingleScenepanel*, kRows> m_rows{};
    // The scroll area's height with the header and every row in sight.
    int m_allRowsHeight = kLeastRowsHeight;

    wxDECLARE_DYNAMIC_CLASS(LmScenepanel);
    wxDECLARE_EVENT_TABLE();
};

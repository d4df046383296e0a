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

    CScene* GetProgram() const { return m_program; }
    wxStaticText* GetTitle() const { return m_title; }
    wxTextCtrl* GetNameField() const { return m_name; }
    LmSingleScenepanel* GetRow(int i) const { return i >= 0 && i < kRows ? m_rows[static_cast<size_t>(i)] : nullptr; }

private:
    void CreateControls() override;
    void StoreName();

    void OnPaint(wxPaintEvent& event);
    void OnNameEnter(wxCommandEvent& event);
    void OnNameKillFocus(wxFocusEvent& event);

    CScene* m_program = nullptr;
    int m_outputs = 6;
    wxStaticText* m_title = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxScrolledWindow* m_scroll = nullptr;
    std::array<LmSingleScenepanel*, kRows> m_rows{};

    wxDECLARE_DYNAMIC_CLASS(LmScenepanel);
    wxDECLARE_EVENT_TABLE();
};

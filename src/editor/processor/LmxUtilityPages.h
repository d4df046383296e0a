#pragma once

#include "editor/family/ColumnPage.h"

class CLmDeviceData;
class LmAsepanel;
class LmRtapanel;

namespace sonvia {

// Base of the processor's utility pages: one panel over a block of the utility part, in a
// box under the top sizer. A page builds nothing without processor data.
class LmxUtilityPage : public FamilyPage {
public:
    // Built once: a second build would make a new top sizer without the panel.
    void BuildPage() override;
    void ResetPageControls() override;

    // False until BuildPage made the panel (no processor data: never).
    bool IsBuilt() const { return m_box != nullptr; }
    wxBoxSizer* GetBox() const { return m_box; }

protected:
    // Null when the device data are of another kind.
    CLmDeviceData* LmData() const;
    // The box with the page's panel in it, under the top sizer.
    void PlacePanel(wxWindow* panel);
    // The panels' notifications end at the page.
    void HandlePanelNotify(wxCommandEvent& event) override;

    wxBoxSizer* m_box = nullptr;

    wxDECLARE_ABSTRACT_CLASS(LmxUtilityPage);
};

// The SPL manager over the scheduled-scene block; built once, never refreshed, no access
// rule, no frame.
class LmxAsePage : public LmxUtilityPage {
public:
    void ResetPageControls() override;
    LmAsepanel* GetAsePanel() const { return m_panel; }
    // The program's rows take the page's spare height, all of them when there is room;
    // a smaller page scrolls them. True when the rows' height changed.
    bool FitProgramRows();

protected:
    void BuildBody() override;

private:
    void OnSize(wxSizeEvent& event);

    LmAsepanel* m_panel = nullptr;
    bool m_sizeBound = false;

    wxDECLARE_ABSTRACT_CLASS(LmxAsePage);
};

// The analyser over the analyser block: every refresh shows the block's gain and repaints
// the bands; the access level shows or hides the panel; its box is framed.
class LmxRtaPage : public LmxUtilityPage {
public:
    void ResetPageControls() override;
    void UpdatePage(int node, int channel, int block, int reg) override;
    void ApplyAccessLevel(const COptions& options, int lockType) override;
    std::vector<wxRect> FrameRects() const override;
    LmRtapanel* GetRtaPanel() const { return m_panel; }

protected:
    void BuildBody() override;

private:
    LmRtapanel* m_panel = nullptr;

    wxDECLARE_ABSTRACT_CLASS(LmxRtaPage);
};

} // namespace sonvia

class LmxAsepanel : public sonvia::LmxAsePage {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(LmxAsepanel);
};

class LmxRtapanel : public sonvia::LmxRtaPage {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(LmxRtapanel);
};

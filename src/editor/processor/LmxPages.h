#pragma once

#include <array>

#include "editor/family/ColumnPage.h"

class CLmDeviceData;
class LmInfopanel;

namespace sonvia {

class LevelStrip;

// Base of the processor pages: the columns over the node's processor data; dark blue
// frames. The pages are the same for both processor types (six output columns always).
class LmxPage : public ColumnPage {
protected:
    // Null when the device data are of another kind.
    CLmDeviceData* LmData() const;
    // Output titles from column `firstColumn` on: "n: " and output n's name without
    // trailing blanks (the level page), or that whole text without them (the delay page);
    // channel 256 all, 17 to 22 one output. Then the page is repainted.
    void RetitleOutputs(int channel, int firstColumn, bool trimWhole);

    wxDECLARE_ABSTRACT_CLASS(LmxPage);
};

// The level strips of the two inputs beside their compressors.
class LmxLevelInPage : public LmxPage {
public:
    static constexpr int kFirstCompressor = 2;

    void UpdatePage(int node, int channel, int block, int reg) override;
    void UpdateTitles(int channel);

protected:
    void BuildBody() override;

private:
    void ReloadStrips();
    void ReloadCompressors();

    wxDECLARE_ABSTRACT_CLASS(LmxLevelInPage);
};

// One level strip per output.
class LmxLevelOutPage : public LmxPage {
public:
    void UpdatePage(int node, int channel, int block, int reg) override;
    void UpdateTitles(int channel);

protected:
    void BuildBody() override;
    void ReloadPanel(int index) override;

    wxDECLARE_ABSTRACT_CLASS(LmxLevelOutPage);
};

// One delay control per input (first row) and output (second row); the notifications of
// its controls end at the page.
class LmxDelayPage : public LmxPage {
public:
    void UpdatePage(int node, int channel, int block, int reg) override;
    void RefreshTitles(int channel);

protected:
    void BuildBody() override;
    void HandlePanelNotify(wxCommandEvent& event) override;

    wxDECLARE_ABSTRACT_CLASS(LmxDelayPage);
};

// The meter strips of the two inputs and the six outputs, on every processor type; its
// owner refreshes or clears them.
class LmxMetersPage : public LmxPage {
public:
    void RefreshMeters() override;
    void ClearMeters() override;

protected:
    void BuildBody() override;

    wxDECLARE_ABSTRACT_CLASS(LmxMetersPage);
};

// The processor's eleven setup panels, each in a framed box, in five columns. It refreshes
// nothing after building and ends every notification of its panels.
class LmxSetupPage : public LmxPage {
public:
    // Identity, temperature, firmware, channel names, trim, input source, routing display,
    // output routing, meter tap, input ganging, output ganging.
    static constexpr int kPanels = 11;

    wxWindow* GetPanel(int index) const { return m_panels[static_cast<size_t>(index)]; }

protected:
    void ResetPageControls() override;
    void BuildBody() override;
    void HandlePanelNotify(wxCommandEvent&) override {}

private:
    std::array<wxWindow*, kPanels> m_panels{};

    wxDECLARE_ABSTRACT_CLASS(LmxSetupPage);
};

// The processor's read-only information in one framed box; its notifications end here.
class LmxInfoPage : public LmxPage {
public:
    LmInfopanel* GetInfo() const { return m_info; }

protected:
    void ResetPageControls() override;
    void BuildBody() override;
    void HandlePanelNotify(wxCommandEvent&) override {}

private:
    LmInfopanel* m_info = nullptr;

    wxDECLARE_ABSTRACT_CLASS(LmxInfoPage);
};

// An empty row.
class LmxLockPage : public LmxPage {
protected:
    void BuildBody() override { AddRow(); }

    wxDECLARE_ABSTRACT_CLASS(LmxLockPage);
};

} // namespace sonvia

class LmxLevelInpanel : public sonvia::LmxLevelInPage {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(LmxLevelInpanel);
};

class LmxLevelOutpanel : public sonvia::LmxLevelOutPage {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(LmxLevelOutpanel);
};

class LmxDelaypanel : public sonvia::LmxDelayPage {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(LmxDelaypanel);
};

class LmxMeterspanel : public sonvia::LmxMetersPage {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(LmxMeterspanel);
};

class LmxLayoutpanel : public sonvia::LmxSetupPage {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(LmxLayoutpanel);
};

class LmxInfopanel : public sonvia::LmxInfoPage {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(LmxInfopanel);
};

class LmxLockpanel : public sonvia::LmxLockPage {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(LmxLockpanel);
};

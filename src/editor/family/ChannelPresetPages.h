#pragma once

#include "editor/family/ColumnPage.h"
#include "panels/preset/PresetPanels.h"

namespace sonvia {

// The preset page of the amplifiers and the processor: the device preset box (current
// preset, RECALL, STORE) beside the preset file box (LOAD, SAVE), each framed. Builds
// nothing without device data of its family.
class ChannelPresetPage : public ColumnPage {
public:
    // Refreshes the preset caption, whatever the codes.
    void UpdatePage(int node, int channel, int block, int reg) override;
    // Without the advanced flag: the preset box by the lock rule, the file box enabled at
    // lock type 3 and up.
    void ApplyAccessLevel(const COptions& options, int lockType) override;

    PresetDevicePanel* GetPresetPanel() const { return m_presetPanel; }
    PresetFilePanel* GetFilePanel() const { return m_filePanel; }

protected:
    virtual const PresetFamily& Presets() const = 0;
    virtual PresetDevicePanel* MakePresetPanel() = 0;
    virtual PresetFilePanel* MakeFilePanel() = 0;
    // Whether the panels' notifications end at the page (else they travel on unchanged).
    virtual bool EndsNotifications() const = 0;

    void ResetPageControls() override;
    void BuildBody() override;
    // A "CONFIG" notification (a loaded preset file) refreshes the caption first.
    void HandlePanelNotify(wxCommandEvent& event) override;

private:
    PresetDevicePanel* m_presetPanel = nullptr;
    PresetFilePanel* m_filePanel = nullptr;

    wxDECLARE_ABSTRACT_CLASS(ChannelPresetPage);
};

// The preset page of the family F with its preset box and file box classes; `kEnds`: the
// panels' notifications end at the page.
template <class F, class Box, class File, bool kEnds>
class FamilyPresetPage : public ChannelPresetPage {
protected:
    const PresetFamily& Presets() const override { return PanelRows<F>::presets; }
    PresetDevicePanel* MakePresetPanel() override { return new Box(this, m_node); }
    PresetFilePanel* MakeFilePanel() override { return new File(this, m_node); }
    bool EndsNotifications() const override { return kEnds; }
};

// A placeholder page: one empty plain panel in a row.
class ChannelArrayPage : public ColumnPage {
public:
    // Built once.
    void BuildPage() override;
    wxWindow* GetPlaceholder() const { return m_placeholder; }

protected:
    virtual wxWindowID PlaceholderId() const = 0;

    void ResetPageControls() override;
    void BuildBody() override;

private:
    wxWindow* m_placeholder = nullptr;

    wxDECLARE_ABSTRACT_CLASS(ChannelArrayPage);
};

} // namespace sonvia

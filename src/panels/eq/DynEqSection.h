#pragma once

#include <array>

#include "panels/common/DevicePanel.h"

class COptions;
class CDynamicEq;

namespace sonvia {

class DynEqBand;
struct EqFamily;

// The three bands of a channel's dynamic EQ side by side. Passes the bands' notifications
// on to its page (the other bands lose their highlight), refreshes the band holding a
// refreshed register, and copies, pastes, saves and loads the whole dynamic EQ as a "deq"
// preset from its pop-up menu. A preset is read into a copy of the block and reaches the
// device through the bands only.
class DynEqSection : public DevicePanel {
public:
    static constexpr int kBands = 3;

    // Node 256 or the section's own; register 0 to 50 the band holding it, 256 all.
    void UpdateFromDevice(int node, int page, int reg, int spare);
    void ApplyAccessState(const COptions& options);
    void ApplyPreset(const CDynamicEq& preset);
    void ClearOtherHighlights(int band);
    // The six meters of the three bands.
    void RefreshMeters();
    void ClearMeters();

    void CopyToClipboard();
    void PasteFromClipboard();
    bool SaveToFile();
    bool LoadFromFile();

    // Whether every parameter a pasted or loaded preset writes may be edited.
    bool CanApplyPresets(const COptions& options) const;

    DynEqBand* GetBand(int index) const;
    CDynamicEq* GetBlock() const { return m_block; }

protected:
    DynEqSection() = default;
    bool CreateSection(wxWindow* parent, CDynamicEq* block, CDeviceNode* node, const EqFamily& family);

private:
    void CreateControls() override;
    void ApplyAndRefresh(const CDynamicEq& preset);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnBandMessage(wxCommandEvent& event);

    const EqFamily* m_family = nullptr;
    CDynamicEq* m_block = nullptr;
    std::array<DynEqBand*, kBands> m_bands{};
};

} // namespace sonvia

class BrisaDynamicEqpanel : public sonvia::DynEqSection {
public:
    BrisaDynamicEqpanel() = default;
    BrisaDynamicEqpanel(wxWindow* parent, CDynamicEq* block, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaDynamicEqpanel);
};

class RuvoDynamicEqpanel : public sonvia::DynEqSection {
public:
    RuvoDynamicEqpanel() = default;
    RuvoDynamicEqpanel(wxWindow* parent, CDynamicEq* block, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoDynamicEqpanel);
};

class LmDynamicEqpanel : public sonvia::DynEqSection {
public:
    LmDynamicEqpanel() = default;
    LmDynamicEqpanel(wxWindow* parent, CDynamicEq* block, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(LmDynamicEqpanel);
};

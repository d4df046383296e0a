#pragma once

#include <array>

#include "panels/common/DevicePanel.h"

class COptions;
class CStaticEq;

namespace sonvia {

class ParEqRow;
struct EqFamily;

// The five editable bands of a static EQ as band rows under their column heads. Passes the
// rows' notifications on to its page (the other rows lose their highlight), refreshes the
// rows of the registers a refresh names, and copies, pastes, saves and loads the whole EQ
// as a "peq" preset from its pop-up menu. A preset is read into a copy of the block; only
// its bands 1 to 5 reach the device.
class StaticEqSection : public DevicePanel {
public:
    static constexpr int kRows = 5;

    // Node 256 or the section's own; register 0 to 29 the row holding it, 256 all.
    void UpdateFromDevice(int node, int page, int reg, int spare);
    void ApplyAccessState(const COptions& options);
    void ApplyPreset(const CStaticEq& preset);

    void CopyToClipboard();
    void PasteFromClipboard();
    void StorePreset();
    void LoadPreset();

    // Whether every parameter a pasted or loaded preset writes may be edited.
    bool CanApplyPresets(const COptions& options) const;

    ParEqRow* GetRow(int index) const;
    CStaticEq* GetBlock() const { return m_block; }
    void ClearHighlights();

protected:
    StaticEqSection() = default;
    bool CreateSection(wxWindow* parent, CStaticEq* block, CDeviceNode* node, wxWindowID id,
                       const EqFamily& family);

private:
    void CreateControls() override;
    void ApplyAndRefresh(const CStaticEq& preset);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnBandMessage(wxCommandEvent& event);

    const EqFamily* m_family = nullptr;
    CStaticEq* m_block = nullptr;
    std::array<ParEqRow*, kRows> m_rows{};
};

} // namespace sonvia

class BrisaStaticEqpanel : public sonvia::StaticEqSection {
public:
    BrisaStaticEqpanel() = default;
    BrisaStaticEqpanel(wxWindow* parent, CStaticEq* block, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaStaticEqpanel);
};

class RuvoStaticEqpanel : public sonvia::StaticEqSection {
public:
    RuvoStaticEqpanel() = default;
    RuvoStaticEqpanel(wxWindow* parent, CStaticEq* block, CDeviceNode* node, wxWindowID id);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoStaticEqpanel);
};

class LmStaticEqpanel : public sonvia::StaticEqSection {
public:
    LmStaticEqpanel() = default;
    LmStaticEqpanel(wxWindow* parent, CStaticEq* block, CDeviceNode* node, wxWindowID id);

private:
    wxDECLARE_DYNAMIC_CLASS(LmStaticEqpanel);
};

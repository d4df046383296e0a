#pragma once

#include <functional>
#include <memory>

#include "panels/common/DevicePanel.h"
#include "panels/common/PanelFamily.h"
#include "panels/level/LevelSwitch.h"

class CComp;
class CLevel;
class CVum;
class COptions;
class wxGridBagSizer;
class zwxFader;

namespace sonvia {

class LimiterSection;
class ValueField;
class VumMeter;

// What the input and output level strips share: the family, the bound level, meter and
// limiter blocks, the fader, the mute and polarity switches and the limiter section.
class LevelStrip : public DevicePanel {
public:
    ~LevelStrip() override;

    // The level meter and the reduction meter from their blocks, unless the device data
    // are marked modified.
    void RefreshMeters();
    // Both meters' readings and displays to 0.
    void ClearMeters();

    void SetMute(int value);
    void SetPolarity(int value);

    zwxFader* GetFader() const { return m_fader; }
    const LevelSwitch& GetMute() const { return m_mute; }
    const LevelSwitch& GetPolarity() const { return m_polarity; }
    LimiterSection* GetLimiter() const { return m_limiter.get(); }
    const PanelFamily& GetFamily() const { return *m_family; }
    // The strip's layout grid.
    wxGridBagSizer* GetGrid() const { return m_grid; }

protected:
    explicit LevelStrip(const PanelFamily& family);
    void BindBlocks(CDeviceNode* node, CLevel* level, CVum* vum, CComp* comp);
    // The strip's window and its controls, the window id as the family has it.
    void CreateStrip(wxWindow* parent, wxWindowID id);

    // The fader over [low, high] with 12 divisions and the family's 13 labels.
    zwxFader* MakeFader(wxWindowID id, int low, int high, const FaderLabels& labels);
    // Mute and polarity switches of the family's kind.
    void MakeSwitches(wxWindowID muteId, wxWindowID polarityId);
    // The limiter section, when a block is given.
    void MakeLimiter(const LimiterIds& ids);
    // The grid bag in a horizontal box in the strip's vertical box.
    wxGridBagSizer* MakeGrid();
    // The grid with the rows both strips open with: the fader (its moves call OnFader) and
    // the meter `makeMeter` gives under their captions, the limiter section and the mute and
    // polarity switches.
    wxGridBagSizer* MakeChannelGrid(wxWindowID faderId, int low, int high, const FaderLabels& labels,
                                    const std::function<VumMeter*()>& makeMeter, const LimiterIds& limiter,
                                    wxWindowID muteId, wxWindowID polarityId);
    // The field shows `index` and the fader stands there.
    void ShowOnFader(ValueField& field, int index);

    // Shows the mute and polarity of the level block.
    void ShowSwitches();
    void ApplySwitchAccess(const COptions& options);

    // Inverts and sends; the words are posted by the strip's own rule.
    void ToggleMute();
    void TogglePolarity();
    void OnMuteToggle(wxCommandEvent& event);
    void OnPolarityToggle(wxCommandEvent& event);
    void OnMuteButton(wxCommandEvent& event);
    void OnPolarityButton(wxCommandEvent& event);
    virtual void OnMuteToggled() {}
    virtual void OnPolarityToggled() {}
    virtual void OnFader() {}

    const PanelFamily* m_family;
    CLevel* m_level = nullptr;
    CVum* m_vum = nullptr;
    CComp* m_comp = nullptr;
    int m_muteOn = 0;
    int m_polarityOn = 0;
    zwxFader* m_fader = nullptr;
    // The channel's level meter (input or output kind).
    VumMeter* m_levelMeter = nullptr;
    LevelSwitch m_mute;
    LevelSwitch m_polarity;
    std::unique_ptr<LimiterSection> m_limiter;
    wxGridBagSizer* m_grid = nullptr;
};

} // namespace sonvia

#pragma once

#include <memory>

#include "panels/common/DevicePanel.h"
#include "panels/common/PanelFamily.h"

class CComp;
class COptions;
class wxGridBagSizer;
class wxStaticText;
class zwxVumReduct16;

namespace sonvia {

class ValueField;

// The limiter part that the input and output strips share: threshold, attack, release and
// ratio rows with their captions, the gain-reduction meter and the release rule, on one
// compressor block. Its controls are children of the strip, which places them.
class LimiterSection {
public:
    static constexpr int kRatioLimiter = 15;

    LimiterSection(DevicePanel& strip, CComp& comp, const PanelFamily& family, const LimiterIds& ids);
    ~LimiterSection();
    LimiterSection(const LimiterSection&) = delete;
    LimiterSection& operator=(const LimiterSection&) = delete;

    // Rows in columns 6 to 9 (rows 0 to 7), the "Lim." caption at (0, 4) and the meter at
    // (1, 4), 8 x 2.
    void Place(wxGridBagSizer& grid);
    // Shows the block's values; sends nothing.
    void UpdateFromDevice();
    void ApplyAccessState(const COptions& options);
    // The meter from the block's reduction reading (0 to 16; other readings keep it).
    void RefreshMeter();
    void ClearMeter();

    // Setters: each the whole send path of one parameter.
    void SetThreshold(int value);
    void SetAttack(int value);
    void SetRelease(int value);
    void SetRatio(int value);
    void SetLimiter(int value);
    // Release at least five times the attack; sends the release when it must grow.
    void EnforceReleaseRule();

    void StepThreshold(int direction);
    void StepAttack(int direction);
    void StepRelease(int direction);
    void StepRatio(int direction);

    ValueField& Threshold() const { return *m_threshold; }
    ValueField& Attack() const { return *m_attack; }
    ValueField& Release() const { return *m_release; }
    ValueField& Ratio() const { return *m_ratio; }
    zwxVumReduct16* GetMeter() const { return m_meter; }
    int GetRatioIndex() const { return m_ratioIndex; }
    bool IsLimiterOn() const { return m_limiterOn; }

private:
    void ShowRatio();
    void EnterThreshold(bool parsed, int index);
    void EnterTimed(ValueField& field, ValueLimits& limits, void (LimiterSection::*set)(int), bool parsed, int index);

    DevicePanel& m_strip;
    CComp& m_comp;
    ValueLimits m_thresholdLimits{45, 220, 45, 220};
    ValueLimits m_attackLimits{0, 99, 0, 99};
    ValueLimits m_releaseLimits{0, 99, 0, 99};
    ValueLimits m_ratioLimits{0, 15, 0, 15};
    int m_ratioIndex = 0;
    bool m_limiterOn = true;

    wxStaticText* m_reductionCaption = nullptr;
    wxStaticText* m_thresholdCaption = nullptr;
    wxStaticText* m_attackCaption = nullptr;
    wxStaticText* m_releaseCaption = nullptr;
    wxStaticText* m_ratioCaption = nullptr;
    zwxVumReduct16* m_meter = nullptr;
    std::unique_ptr<ValueField> m_threshold;
    std::unique_ptr<ValueField> m_attack;
    std::unique_ptr<ValueField> m_release;
    std::unique_ptr<ValueField> m_ratio;
};

// A caption of a strip (id wxID_STATIC).
wxStaticText* MakeCaption(wxWindow* parent, const wxString& label);
// The same in the family's caption font: the kit's 8 point on the boxed families, else
// the default.
wxStaticText* MakeCaption(wxWindow* parent, const wxString& label, const PanelFamily& family);

} // namespace sonvia

#pragma once

#include <array>
#include <memory>

#include "panels/common/DevicePanel.h"

class CBaseData;
class CCompbig;
class CLmDeviceData;
class COptions;
class LmGraphCompBigCurvepanel;
class wxStaticText;
class zwxCheckButton;
class zwxVumReduct16;

// Sent by the compressor panel through its own handler (it rises to the page) after a
// ganged change and after the On switch: the page refreshes both inputs' panels.
wxDECLARE_EVENT(EVT_COMPBIG_CHANGED, wxCommandEvent);

namespace sonvia {
class ValueField;
}

// The extended compressor of one processor input: threshold, attack, release, ratio, knee
// and make-up gain rows, an On switch, the gain-reduction meter and the transfer curve.
// With the input ganging on, every change goes to the panel's own input and then to each
// input ganged with it.
class LmCompBigpanel : public sonvia::DevicePanel {
public:
    enum Row { kThreshold, kAttack, kRelease, kRatio, kKnee, kMakeup, kRows };
    static constexpr int kOnSwitchId = 22266;

    // Made by name: no block, no controls.
    LmCompBigpanel() = default;
    LmCompBigpanel(wxWindow* parent, CCompbig* block, CDeviceNode* node, wxWindowID unused = wxID_ANY,
                   const wxPoint& unusedPos = wxDefaultPosition, const wxSize& unusedSize = wxDefaultSize,
                   long unusedStyle = 0);
    ~LmCompBigpanel() override;

    // The refresh code is ignored: everything is shown from the block, the curve redrawn.
    void UpdateFromDevice(int node, int block, int page, int reg);
    void ApplyAccessState(const COptions& options);
    // Release at least five times the attack; sends the release when it must grow.
    void EnforceReleaseRule();

    // Each the whole send path of one parameter, ganged when the input ganging is on.
    void SetThreshold(int index);
    void SetAttack(int index);
    void SetRelease(int index);
    void SetRatio(int index);
    void SetKnee(int index);
    void SetMakeupGain(int index);
    void SetBypass(int index);

    // What a click on the On switch does.
    void ToggleBypass();
    void Step(Row row, int direction);

    sonvia::ValueField& Field(Row row) const { return *m_fields[row]; }
    wxStaticText* GetCaption(Row row) const { return m_captions[row]; }
    zwxCheckButton* GetOnSwitch() const { return m_onSwitch; }
    LmGraphCompBigCurvepanel* GetCurve() const { return m_curve; }
    zwxVumReduct16* GetMeter() const { return m_meter; }
    CCompbig* GetBlock() const { return m_block; }
    bool IsLimiterMode() const { return m_limiterMode; }
    int GetBypass() const { return m_bypass; }

private:
    void CreateControls() override;
    void Enter(Row row, bool parsed, int index);
    void SetRow(Row row, int index);
    void Write(CBaseData CCompbig::*param, int index);
    // The inputs ganged with this one (its own excluded), when the input ganging is on.
    CLmDeviceData* ActiveGanging() const;
    void SendChanged();
    void RefreshCurve();
    void OnPaint(wxPaintEvent& event);
    void OnSwitch(wxCommandEvent& event);

    CCompbig* m_block = nullptr;
    std::array<sonvia::ValueLimits, kRows> m_limits{};
    bool m_limiterMode = true;
    int m_bypass = 1;

    std::array<wxStaticText*, kRows> m_captions{};
    std::array<std::unique_ptr<sonvia::ValueField>, kRows> m_fields;
    wxStaticText* m_meterCaption = nullptr;
    zwxVumReduct16* m_meter = nullptr;
    LmGraphCompBigCurvepanel* m_curve = nullptr;
    zwxCheckButton* m_onSwitch = nullptr;

    wxDECLARE_DYNAMIC_CLASS(LmCompBigpanel);
    wxDECLARE_EVENT_TABLE();
};

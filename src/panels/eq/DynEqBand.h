#pragma once

#include <memory>
#include <vector>

#include "panels/common/DevicePanel.h"
#include "panels/common/ValueField.h"

class CBaseData;
class CDynEq;
class COptions;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;
class zwxCheckButton;

namespace sonvia {

class ColourButton;
class VumMeter;
struct EqFamily;

// One band of a three-band dynamic EQ: its input-level and dynamic-gain meters beside an
// on/off button, frequency, gain, bandwidth and threshold fields between their steppers,
// the shape and time lists and the above/below and side-chain toggles. Every change is
// clamped (the control's range, then the parameter's limits), written to the device and
// told to the section as "DYNAMICEQ;<word>" with the band number. The dynamic-EQ graph
// hands its handle events to the band of that number.
// Families with check buttons (amplifier, processor) show latching pairs "Above"/"Below"
// and "Side"/"Norm", a read-only band tag and an "On" button instead of the toggles and
// the band button; where focus loss notifies, a text field left with changed text applies
// it, and any other focus loss clears the highlight and tells "SETFOCUS" with band 256.
class DynEqBand : public DevicePanel {
public:
    static constexpr int kTimePresets = 7;

    void UpdateControls();
    void ApplyAccessState(const COptions& options);
    void RefreshMeters();
    void ClearMeters();
    // A band of a preset: its ten values clamped and written, then "SETDEFAULT". The
    // controls follow on the section's refresh.
    void ApplyBand(const CDynEq& source);

    void Highlight();
    // Back to the family's normal text colour.
    void Unhighlight();
    // "DYNAMICEQ;SETFOCUS" with band 256: no band is selected any more.
    void PostFocusCleared();
    bool IsHighlighted() const { return m_highlighted; }

    // "DYNAMICEQ;" + word with the band number, queued to the section.
    void PostNotify(const wxString& word);

    wxString BandwidthToText(int index) const;
    bool BandwidthFromText(wxString text, int& index) const;

    CDynEq* GetBand() const { return m_band; }
    int GetBandNumber() const { return m_number; }
    ColourButton* GetOnOffButton() const { return m_onOff; }
    ColourButton* GetAboveButton() const { return m_above; }
    ColourButton* GetSideButton() const { return m_side; }
    // The check-button families' controls; null on the others.
    zwxCheckButton* GetAboveCheck() const { return m_aboveCheck; }
    zwxCheckButton* GetBelowCheck() const { return m_belowCheck; }
    zwxCheckButton* GetSideCheck() const { return m_sideCheck; }
    zwxCheckButton* GetNormCheck() const { return m_normCheck; }
    zwxCheckButton* GetOnCheck() const { return m_onCheck; }
    wxTextCtrl* GetBandTag() const { return m_tag; }
    ValueField& FreqField() const { return *m_freqField; }
    ValueField& GainField() const { return *m_gainField; }
    ValueField& BandField() const { return *m_bandField; }
    ValueField& ThreshField() const { return *m_threshField; }
    wxComboBox* GetShapeList() const { return m_shapeList; }
    wxComboBox* GetTimeList() const { return m_timeList; }
    VumMeter* GetLevelMeter() const { return m_levelMeter; }
    VumMeter* GetGainMeter() const { return m_gainMeter; }

protected:
    DynEqBand() = default;
    ~DynEqBand() override;
    // Where every value of the band goes: the edit path to the device.
    virtual void Write(CBaseData& param, int value) { SendValue(param, value); }
    bool CreateBand(wxWindow* parent, CDynEq* band, CDeviceNode* node, const EqFamily& family);

private:
    struct Member;

    void CreateControls() override;
    // Every switch the band has, for focus, access and layout.
    std::vector<wxWindow*> Switches() const;
    void SetMember(const Member& member, int value);
    void Step(const Member& member, int direction);
    void Entered(const Member& member, bool parsed, int index);
    void ApplyShapeDefaults();
    void ShowOnOff();
    void ShowAbove();
    void ShowSide(const wxString& releasedLabel);
    void SetAbove(int value);
    void SetSide(int value);
    bool MayEdit(const COptions& options, std::initializer_list<const CBaseData*> params) const;
    // Widens the value boxes, where needed, for the longest text each can show.
    void FitFieldTexts();
    // Whether each value box, list and button is shown, for a layout only on a change.
    std::vector<bool> ShownControls() const;

    void OnShapeSelected(wxCommandEvent& event);
    void OnTimeSelected(wxCommandEvent& event);
    void OnAboveToggled(wxCommandEvent& event);
    void OnSideToggled(wxCommandEvent& event);
    void OnOnOffClicked(wxCommandEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnFieldKillFocus(wxFocusEvent& event, const ValueField& field);
    void OnOnChecked(wxCommandEvent& event);
    void OnGraphDrag(wxCommandEvent& event);
    void OnGraphSelect(wxCommandEvent& event);

    const EqFamily* m_family = nullptr;
    CDynEq* m_band = nullptr;
    int m_number = 0;
    int m_freq = 120;
    int m_gain = 76;
    int m_bandwidth = 19;
    int m_shape = 0;
    // The shape the access state was last applied for.
    int m_accessShape = -1;
    int m_thresh = 120;
    int m_timePreset = 0;
    int m_aboveValue = 0;
    int m_sideValue = 0;
    bool m_off = false;
    bool m_highlighted = false;
    ValueLimits m_freqLimits{0, 220, 0, 220};
    ValueLimits m_gainLimits{1, 151, 1, 151};
    ValueLimits m_bandLimits{0, 59, 0, 59};
    ValueLimits m_shapeLimits{0, 2, 0, 2};
    ValueLimits m_threshLimits{0, 220, 0, 220};
    ValueLimits m_atkLimits{0, 0, 0, 99};
    ValueLimits m_relLimits{0, 0, 0, 99};
    ValueLimits m_invLimits{0, 0, 0, 1};
    ValueLimits m_sideLimits{0, 0, 0, 1};
    ValueLimits m_bypLimits{0, 0, 0, 1};

    VumMeter* m_levelMeter = nullptr;
    VumMeter* m_gainMeter = nullptr;
    ColourButton* m_onOff = nullptr;
    std::unique_ptr<ValueField> m_freqField;
    std::unique_ptr<ValueField> m_gainField;
    std::unique_ptr<ValueField> m_bandField;
    std::unique_ptr<ValueField> m_threshField;
    // The four typed values: frequency, gain, bandwidth, threshold.
    std::vector<Member> m_members;
    wxComboBox* m_shapeList = nullptr;
    wxComboBox* m_timeList = nullptr;
    ColourButton* m_above = nullptr;
    ColourButton* m_side = nullptr;
    zwxCheckButton* m_aboveCheck = nullptr;
    zwxCheckButton* m_belowCheck = nullptr;
    zwxCheckButton* m_sideCheck = nullptr;
    zwxCheckButton* m_normCheck = nullptr;
    zwxCheckButton* m_onCheck = nullptr;
    wxTextCtrl* m_tag = nullptr;
};

// The attack and release a time preset sets.
int TimePresetValue(int preset);
// The preset a stored attack shows: the first whose attack is not below it.
int TimePresetFromAttack(int attack);

} // namespace sonvia

class BrisaDynEqpanel : public sonvia::DynEqBand {
public:
    BrisaDynEqpanel() = default;
    BrisaDynEqpanel(wxWindow* parent, CDynEq* band, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaDynEqpanel);
};

class RuvoDynEqpanel : public sonvia::DynEqBand {
public:
    RuvoDynEqpanel() = default;
    RuvoDynEqpanel(wxWindow* parent, CDynEq* band, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoDynEqpanel);
};

class LmDynEqpanel : public sonvia::DynEqBand {
public:
    LmDynEqpanel() = default;
    LmDynEqpanel(wxWindow* parent, CDynEq* band, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(LmDynEqpanel);
};

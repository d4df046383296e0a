#pragma once

#include <memory>
#include <vector>

#include "panels/common/DevicePanel.h"
#include "panels/common/ValueField.h"

class CBaseData;
class COptions;
class CParEq;
class wxButton;
class wxComboBox;

namespace sonvia {

class ColourButton;
struct EqFamily;
struct PanelFamily;

// One band of a static EQ: an on/off button with the band number, frequency, gain, shape
// and slope fields between their steppers, the filter type list and a clear button. Every
// change is clamped (the control's range, then the parameter's limits), written to the
// device and told to the section at once as "STATICEQ;<word>" with the band number. The
// response graph beside the section hands its handle events to the row of that band.
class ParEqRow : public DevicePanel {
public:
    static constexpr int kNoBand = 256;

    using DevicePanel::PostNotify;

    void UpdateFromDevice();
    void ApplyAccessState(const COptions& options);
    // A band of a preset: flat while its five values and type are written, then its own
    // flat value; "SETDEFAULT". The row's controls follow on the section's refresh.
    void ApplyBand(const CParEq& source);
    // After a type change: that type's gain, shape and slope (filter cells also 1 kHz).
    void ApplyTypeDefaults();
    // The reset button ("C" or "d"): flat, 1 kHz and the type's clear values, then the
    // flat state back.
    void ClearBand();
    void EnableByFilterType();

    void HighlightBand();
    void UnhighlightBand();
    bool IsHighlighted() const { return m_highlighted; }

    // "STATICEQ;" + word with the band number, processed at once so it rises to the section.
    void PostNotify(const wxString& word);

    wxString BandwidthToText(int index) const;
    bool ParseBandwidth(wxString text, int& index) const;

    // Pitches of the row's seven columns (on/off, four values, type, clear): width and gap.
    std::vector<int> ColumnWidths() const;
    // Makes a column at least that wide, borders included; its control stays centred.
    void WidenColumn(int column, int width);

    CParEq* GetBand() const { return m_band; }
    int GetBandIndex() const { return m_index; }
    const EqFamily& GetFamily() const { return *m_family; }
    ColourButton* GetFlatButton() const { return m_flatButton; }
    ValueField& FreqField() const { return *m_freqField; }
    ValueField& GainField() const { return *m_gainField; }
    ValueField& BandField() const { return *m_bandField; }
    ValueField& SlopeField() const { return *m_slopeField; }
    wxComboBox* GetTypeList() const { return m_typeList; }
    wxButton* GetClearButton() const { return m_clearButton; }

protected:
    ParEqRow() = default;
    ~ParEqRow() override;
    // Where every value of the row goes: the edit path to the device. An array's row
    // sends its members a parameter message instead.
    virtual void Write(CBaseData& param, int value) { SendValue(param, value); }
    bool CreateRow(wxWindow* parent, CParEq* band, CDeviceNode* node, const EqFamily& family);

private:
    struct Member;

    void CreateControls() override;
    void Store(CBaseData& param, int& copy, int value);
    void StoreFlat(int value);
    void ShowValues();
    void ShowFlatState();
    void Step(const Member& member, int direction);
    void Entered(const Member& member, bool parsed, int index);
    void SetMember(const Member& member, int value);

    void OnFlatButton(wxCommandEvent& event);
    void OnTypeSelected(wxCommandEvent& event);
    void OnClearButton(wxCommandEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnFieldKillFocus(wxFocusEvent& event, ValueField& field);
    void OnGraphDrag(wxCommandEvent& event);
    void OnGraphSelect(wxCommandEvent& event);

    const EqFamily* m_family = nullptr;
    CParEq* m_band = nullptr;
    int m_index = 0;
    int m_type = 0;
    int m_freq = 120;
    int m_gain = 76;
    int m_bandwidth = 19;
    int m_slope = 0;
    bool m_flat = false;
    bool m_highlighted = false;
    ValueLimits m_freqLimits{0, 220, 0, 220};
    ValueLimits m_gainLimits{1, 151, 0, 152};
    ValueLimits m_bandLimits{0, 59, 0, 59};
    ValueLimits m_slopeLimits{0, 12, 0, 12};
    ValueLimits m_typeLimits{0, 13, 0, 13};
    int m_flatMin = 0;
    int m_flatMax = 1;

    ColourButton* m_flatButton = nullptr;
    std::unique_ptr<ValueField> m_freqField;
    std::unique_ptr<ValueField> m_gainField;
    std::unique_ptr<ValueField> m_bandField;
    std::unique_ptr<ValueField> m_slopeField;
    wxComboBox* m_typeList = nullptr;
    wxButton* m_clearButton = nullptr;
};

// The EQ rows' look: the family's boxed look, or the kit's 8-point face in which the
// default look's texts fit their boxes.
void ApplyRowLook(const PanelFamily& family, wxWindow& control);

// Gives a value field of the EQ rows room for texts longer than the level strips' five
// typed characters ("1000hz", "0.70 (Q)").
void AllowLongTyping(ValueField& field);

} // namespace sonvia

class BrisaParEqpanel : public sonvia::ParEqRow {
public:
    BrisaParEqpanel() = default;
    BrisaParEqpanel(wxWindow* parent, CParEq* band, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaParEqpanel);
};

class RuvoParEqpanel : public sonvia::ParEqRow {
public:
    RuvoParEqpanel() = default;
    RuvoParEqpanel(wxWindow* parent, CParEq* band, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoParEqpanel);
};

class LmParEqpanel : public sonvia::ParEqRow {
public:
    LmParEqpanel() = default;
    LmParEqpanel(wxWindow* parent, CParEq* band, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(LmParEqpanel);
};

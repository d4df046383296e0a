#pragma once

#include <array>
#include <memory>
#include <vector>

#include "panels/common/DevicePanel.h"
#include "panels/common/ValueField.h"

class CSingleScene;
class zwxCheckBox;
class zwxDropList;
class wxGridBagSizer;
class wxStaticText;

// One scheduled event of an SPL program: enable, day, hour, minute, target channel,
// parameter and value. Every edit writes the event block at once and nothing else: no
// device write, no modified mark, no notification.
class LmSingleScenepanel : public sonvia::DevicePanel {
public:
    static constexpr int kEnableId = 22224;
    static constexpr int kDayId = 22225;
    static constexpr int kHourIds[3] = {22226, 22227, 22228};
    static constexpr int kMinuteIds[3] = {22229, 22230, 22231};
    static constexpr int kChannelId = 22232;
    static constexpr int kParameterId = 22233;
    static constexpr int kValueIds[3] = {22234, 22235, 22236};

    // The sizes a row fitted its lists and value box to: the rows of one program show the
    // same texts in the same font, so the later rows take the first row's sizes instead of
    // measuring again.
    struct Fitted {
        wxSize number;
        wxSize day;
        wxSize channel;
        wxSize parameter;
        wxSize time; // the hour and minute boxes
        wxSize value;
    };

    LmSingleScenepanel() = default;
    LmSingleScenepanel(wxWindow* parent, CSingleScene* event, CDeviceNode* node, int program, int index, int outputs,
                       wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0, const Fitted* fitted = nullptr);

    // Reads the seven values from the block and shows them.
    void UpdateFromDevice();
    // Another event's values into the block alone: day, channel, parameter and enable
    // clamped to their lists, hour and minute to their ranges, the value to its kind.
    void ApplyEvent(const CSingleScene& source);

    void SetEnable(bool enabled);
    void SetDay(int entry);
    void SetHour(int hour);
    void SetMinute(int minute);
    void SetChannel(int entry);
    void SetParameter(int entry);
    void SetEventValue(int value);

    // The widths of the row's eight columns, once laid out.
    std::vector<int> ColumnWidths() const;
    Fitted FittedSizes() const;
    // The height the day, hour, minute, channel, parameter and value controls need as the
    // toolkit measures them now, at least the row pitch.
    int NeededHeight() const;
    // Raises the six controls to this height where they are lower; true when one grew.
    bool FitHeight(int height);

    CSingleScene* GetEvent() const { return m_event; }
    int GetIndex() const { return m_index; }
    wxStaticText* GetNumber() const { return m_number; }
    zwxCheckBox* GetEnableBox() const { return m_enable; }
    zwxDropList* GetDayList() const { return m_day; }
    zwxDropList* GetChannelList() const { return m_channel; }
    zwxDropList* GetParameterList() const { return m_parameter; }
    sonvia::ValueField& HourField() const { return *m_hourField; }
    sonvia::ValueField& MinuteField() const { return *m_minuteField; }
    sonvia::ValueField& ValueBox() const { return *m_valueField; }

private:
    void CreateControls() override;
    // The channel of a channel-list entry; -1 for an entry that means nothing.
    int ChannelOfEntry(int entry) const;
    int EntryOfChannel(int channel) const;
    int ClampChannel(int channel) const;
    void ShowParameterList();
    void ShowValue();
    void ShowTextColours();
    // Day, hour, minute, channel, parameter and value: the controls in the boxed look.
    std::array<wxWindow*, 6> ValueControls() const;
    void TimeEntered(sonvia::ValueField& field, int& copy, int low, int high, bool parsed, int value);
    void StepTime(sonvia::ValueField& field, int& copy, int low, int high, int direction);
    void StoreTime(sonvia::ValueField& field, int& copy, int low, int high, int value);
    void ResetValue();

    void OnEnableClicked(wxCommandEvent& event);
    void OnDaySelected(wxCommandEvent& event);
    void OnChannelSelected(wxCommandEvent& event);
    void OnParameterSelected(wxCommandEvent& event);

    CSingleScene* m_event = nullptr;
    int m_program = 0;
    int m_index = 0;
    int m_outputs = 6;
    const Fitted* m_fitted = nullptr;  // during the build only
    bool m_enabled = false;
    int m_dayValue = 0;
    int m_hourValue = 0;
    int m_minuteValue = 0;
    int m_channelValue = 0;
    int m_parameterValue = 0;
    int m_value = 0;
    int m_hourMin = 0;
    int m_hourMax = 23;
    int m_minuteMin = 0;
    int m_minuteMax = 59;
    // The text colour the six value controls show.
    wxColour m_textColour;

    wxGridBagSizer* m_grid = nullptr;
    wxStaticText* m_number = nullptr;
    zwxCheckBox* m_enable = nullptr;
    zwxDropList* m_day = nullptr;
    zwxDropList* m_channel = nullptr;
    zwxDropList* m_parameter = nullptr;
    std::unique_ptr<sonvia::ValueField> m_hourField;
    std::unique_ptr<sonvia::ValueField> m_minuteField;
    std::unique_ptr<sonvia::ValueField> m_valueField;

    wxDECLARE_DYNAMIC_CLASS(LmSingleScenepanel);
    wxDECLARE_EVENT_TABLE();
};

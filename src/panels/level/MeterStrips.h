#pragma once

#include "widgets/SharedTimer.h"

#include "panels/common/DevicePanel.h"
#include "panels/common/PanelRows.h"

class CComp;
class CCompbig;
class CLevel;
class CVum;
class wxStaticText;
class zwxMeterBar;

namespace sonvia {

class VumMeter;

// What the meter strips of the families differ in.
struct MeterStripRow {
    // Output strips: the "limit" level bar; input strips the "Clip" one.
    bool output;
    // Window id of the reduction bar; wxID_ANY: any.
    int reductionId;
    // The strip takes its window id from its constructor; else any.
    bool ownWindowId;
    long border;
};

extern const MeterStripRow kBrisaInputMeterRow;
extern const MeterStripRow kBrisaOutputMeterRow;

// One channel's level and gain-reduction bars. Displays only.
class MeterStrip : public DevicePanel {
public:
    // Both bars from their blocks, unless the device data is modified.
    void RefreshMeters();
    // Both readings 0 and both bars dark.
    void ClearMeters();

    VumMeter* GetLevelBar() const { return m_levelBar; }
    VumMeter* GetReductionBar() const { return m_reductionBar; }
    // The strip only shows readings: the keyboard passes it by.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

protected:
    explicit MeterStrip(const MeterStripRow& row) : m_row(&row) {}
    // `reduction`: the meter block of the channel's dynamics block.
    void Construct(wxWindow* parent, CLevel* level, CVum* vum, CVum* reduction, CDeviceNode* node, wxWindowID id);
    void CreateControls() override;

private:
    const MeterStripRow* m_row;
    CLevel* m_level = nullptr;
    CVum* m_vum = nullptr;
    CVum* m_reduction = nullptr;
    VumMeter* m_levelBar = nullptr;
    VumMeter* m_reductionBar = nullptr;
};

// The loudspeaker's supply, amplifier temperature and over-temperature bars with their
// readings, and its name, preset, group, type and firmware. Refreshes itself every second
// while the node is live.
class AlarmStrip : public DevicePanel {
public:
    ~AlarmStrip() override;

    void UpdateFromDevice(int node, int pageHigh, int pageLow, int reg);
    void RefreshIdentity();
    void RefreshStatus();
    // The three bars to 0, unless the device data is modified.
    void ClearMeters();
    // The strip only shows readings: the keyboard passes it by.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
    // The meter columns shown by the device type; the identity column always.
    void ShowMeters();
    void Tick();

    zwxMeterBar* GetSupplyBar() const { return m_bars[0]; }
    zwxMeterBar* GetTemperatureBar() const { return m_bars[1]; }
    zwxMeterBar* GetOverloadBar() const { return m_bars[2]; }
    wxStaticText* GetReading(int n) const { return m_readings[n]; }
    wxStaticText* GetIdentity(int n) const { return m_identity[n]; }
    sonvia::SharedTimer& GetTimer() { return m_timer; }

protected:
    AlarmStrip() = default;
    void Construct(wxWindow* parent, CDeviceNode* node);
    void CreateControls() override;

private:
    sonvia::SharedTimer m_timer;
    wxStaticText* m_captions[3] = {};
    zwxMeterBar* m_bars[3] = {};
    wxStaticText* m_readings[3] = {};
    // Name, preset, group, type, firmware.
    wxStaticText* m_identity[5] = {};
};

} // namespace sonvia

class BrisaInputMeterpanel : public sonvia::MeterStrip {
public:
    BrisaInputMeterpanel();
    BrisaInputMeterpanel(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp, CDeviceNode* node,
                         wxWindowID id = wxID_ANY);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaInputMeterpanel);
};

class BrisaOutputMeterpanel : public sonvia::MeterStrip {
public:
    BrisaOutputMeterpanel();
    BrisaOutputMeterpanel(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp, CDeviceNode* node,
                          wxWindowID id = wxID_ANY);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaOutputMeterpanel);
};

class BrisaAlarmMeterpanel : public sonvia::AlarmStrip {
public:
    BrisaAlarmMeterpanel() = default;
    BrisaAlarmMeterpanel(wxWindow* parent, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaAlarmMeterpanel);
};

// A family's meter strip: its class name and the dynamics block whose meter the reduction
// bar shows. The window id is the page's.
#define SONVIA_METER_STRIP(Name, Dynamics)                                                                            \
    class Name : public sonvia::MeterStrip {                                                                          \
    public:                                                                                                           \
        Name();                                                                                                       \
        Name(wxWindow* parent, CLevel* level, CVum* vum, Dynamics* comp, CDeviceNode* node,                           \
             wxWindowID id = wxID_ANY);                                                                               \
                                                                                                                      \
    private:                                                                                                          \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                                \
    }

SONVIA_METER_STRIP(RuvoInputMeterpanel, CComp);
SONVIA_METER_STRIP(RuvoOutputMeterpanel, CComp);
SONVIA_METER_STRIP(LmInputMeterpanel, CCompbig);
SONVIA_METER_STRIP(LmOutputMeterpanel, CComp);

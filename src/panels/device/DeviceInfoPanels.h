#pragma once

#include "widgets/SharedTimer.h"

#include "panels/common/DevicePanel.h"
#include "panels/common/PanelRows.h"

class COptions;
class wxSizer;
class wxStaticText;

namespace sonvia {

class FilledText;

// What the firmware lines of the families differ in.
struct FirmwareRow {
    // Window id; wxID_ANY lets the window system choose (a family may take the caller's).
    int windowId;
    // Refreshed only by a refresh of everything (codes 256, 256, 256); else by every call.
    bool fullRefreshOnly;
};

// The firmware release of a device, "---" unless the node is live.
class FirmwarePanel : public DevicePanel {
public:
    void UpdateFromDevice(int node, int pageHigh, int pageLow, int reg);
    wxStaticText* GetValue() const { return m_value; }

protected:
    explicit FirmwarePanel(const FirmwareRow& row) : m_row(&row) {}
    void Construct(wxWindow* parent, CDeviceNode* node, wxWindowID id);
    void CreateControls() override;

private:
    const FirmwareRow* m_row;
    wxStaticText* m_label = nullptr;
    wxStaticText* m_value = nullptr;
};

// The supply, temperature, overload and protection readings of a device, as caption and
// value pairs. The overload and protection values are drawn red on black while set.
class StatusReadings {
public:
    // The eight controls; `infoLook` is the info sheet's (its supply caption ends in two
    // blanks, its value cells are bordered differently).
    void Create(wxWindow& panel, bool infoLook, int type);
    // Caption and value of row 0 (supply) to 3 (protection).
    void AddRow(wxSizer& grid, int row) const;
    // "°F" or "°C" in the temperature caption, by the device's unit (0 °C).
    void ShowUnit(int unit);
    void Refresh(wxWindow& panel, const CDeviceNode* node, const CDeviceData& data, bool highlight);
    // The supply, temperature and overload rows shown by the type; protection always hidden.
    void ShowByType(int type);

    wxStaticText* supplyCaption = nullptr;
    wxStaticText* supply = nullptr;
    wxStaticText* temperatureCaption = nullptr;
    wxStaticText* temperature = nullptr;
    wxStaticText* overloadCaption = nullptr;
    FilledText* overload = nullptr;
    wxStaticText* protectionCaption = nullptr;
    FilledText* protection = nullptr;
};

// The supply caption a type gets on the status panel ("" for none); null keeps the built text.
const char* SupplyCaption(int type, bool infoLook);

// What the device status panels of the families differ in.
struct StatusRow {
    bool ownTimer;
    bool overloadHighlight;
    // The air temperature unit the caption names.
    int (*temperatureUnit)(const CDeviceData& data);
};

// "Device Properties": the device's readings, refreshed by its timer and the page.
class StatusPanel : public DevicePanel {
public:
    ~StatusPanel() override;

    // All codes 256: the unit caption and the readings; (x, 0, 1, 34): the readings.
    void UpdateFromDevice(int node, int pageHigh, int pageLow, int reg);
    void RefreshStatus();
    void ShowTemperatureUnit();
    void ApplyAccessState(const COptions& options, int lockLevel);

    const StatusReadings& Readings() const { return m_readings; }
    sonvia::SharedTimer& GetTimer() { return m_timer; }

protected:
    explicit StatusPanel(const StatusRow& row);
    void Construct(wxWindow* parent, CDeviceNode* node, wxWindowID id);
    void CreateControls() override;

private:
    const StatusRow* m_row;
    sonvia::SharedTimer m_timer;
    StatusReadings m_readings;
};

// What the info sheets of the families differ in.
struct InfoRow {
    bool ownTimer;
    bool overloadHighlight;
    // The air temperature unit the caption names; null: the caption keeps "°C".
    int (*temperatureUnit)(const CDeviceData& data);
};

// "Device Info": name, preset, group, type and firmware beside the status readings.
class InfoPanel : public DevicePanel {
public:
    ~InfoPanel() override;

    void UpdateFromDevice(int node, int pageHigh, int pageLow, int reg);
    void RefreshIdentity();
    void RefreshStatus();
    void ApplyAccessState(const COptions& options, int lockLevel);

    wxStaticText* GetNameValue() const { return m_name; }
    wxStaticText* GetPreset() const { return m_preset; }
    wxStaticText* GetGroup() const { return m_group; }
    wxStaticText* GetTypeValue() const { return m_typeName; }
    wxStaticText* GetFirmware() const { return m_firmware; }
    const StatusReadings& Readings() const { return m_readings; }
    sonvia::SharedTimer& GetTimer() { return m_timer; }

protected:
    explicit InfoPanel(const InfoRow& row);
    void Construct(wxWindow* parent, CDeviceNode* node, wxWindowID id);
    void CreateControls() override;

private:
    const InfoRow* m_row;
    sonvia::SharedTimer m_timer;
    wxStaticText* m_name = nullptr;
    wxStaticText* m_preset = nullptr;
    wxStaticText* m_group = nullptr;
    wxStaticText* m_typeName = nullptr;
    wxStaticText* m_firmware = nullptr;
    StatusReadings m_readings;
};

extern const FirmwareRow kBrisaFirmwareRow;
extern const StatusRow kBrisaStatusRow;
extern const InfoRow kBrisaInfoRow;

} // namespace sonvia

class BrisaFirmwareReleasepanel : public sonvia::FirmwarePanel {
public:
    BrisaFirmwareReleasepanel();
    BrisaFirmwareReleasepanel(wxWindow* parent, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaFirmwareReleasepanel);
};

class BrisaGeneralpropertiesBpanel : public sonvia::StatusPanel {
public:
    BrisaGeneralpropertiesBpanel();
    BrisaGeneralpropertiesBpanel(wxWindow* parent, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaGeneralpropertiesBpanel);
};

class BrisaInfopanel : public sonvia::InfoPanel {
public:
    BrisaInfopanel();
    BrisaInfopanel(wxWindow* parent, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaInfopanel);
};

// The amplifiers' and the processor's firmware line, status box and info sheet; window
// ids other than the family's fixed ones are the page's.
class RuvoFirmwareReleasepanel : public sonvia::FirmwarePanel {
public:
    RuvoFirmwareReleasepanel();
    RuvoFirmwareReleasepanel(wxWindow* parent, CDeviceNode* node, wxWindowID id);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoFirmwareReleasepanel);
};

class LmFirmwareReleasepanel : public sonvia::FirmwarePanel {
public:
    LmFirmwareReleasepanel();
    LmFirmwareReleasepanel(wxWindow* parent, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(LmFirmwareReleasepanel);
};

class RuvoGeneralpropertiesBpanel : public sonvia::StatusPanel {
public:
    RuvoGeneralpropertiesBpanel();
    RuvoGeneralpropertiesBpanel(wxWindow* parent, CDeviceNode* node, wxWindowID id);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoGeneralpropertiesBpanel);
};

class RuvoInfopanel : public sonvia::InfoPanel {
public:
    RuvoInfopanel();
    RuvoInfopanel(wxWindow* parent, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoInfopanel);
};

class LmInfopanel : public sonvia::InfoPanel {
public:
    LmInfopanel();
    LmInfopanel(wxWindow* parent, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(LmInfopanel);
};

#pragma once

#include <wx/panel.h>

#include "widgets/KeyboardStops.h"

class CBaseData;
class CDeviceData;
class CDeviceNode;
class COptions;
class CSettings;

namespace sonvia {

class MainWindow;

// The limits of one edited value: the panel's own fixed range, then the parameter's own
// minimum and maximum (copied from its descriptor when the panel is built).
struct ValueLimits {
    int fixedLow = 0;
    int fixedHigh = 0;
    int min = 0;
    int max = 0;

    // Takes the descriptor's minimum and maximum.
    void TakeDescriptor(const CBaseData& param);
    // Two ordinary clamps: into the fixed range, then into the descriptor's.
    int Clamp(int index) const;
    // The level form: above the fixed high is the descriptor maximum, below the fixed low
    // the descriptor minimum; then into the descriptor's range.
    int ClampLevel(int index) const;
};

// Base of the parameter panels: bound to one node and its device data, it writes a change
// to the device itself and tells its parent what changed. Owns neither node nor data.
class DevicePanel : public wxPanel {
public:
    CDeviceNode* GetNode() const { return m_node; }
    CDeviceData* GetDeviceData() const { return m_deviceData; }

    // The panel draws no focus mark of its own: Tab stops only at its enabled controls and
    // passes by a panel of readings, or one whose controls are all greyed.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return HasKeyboardStop(*this); }

    // The edit path of one parameter: store the value, mark the preset modified, the
    // editor hook (reason 0: the editor's own change, nothing refreshed), then the write
    // to the device and, with group link on, its group.
    void SendValue(CBaseData& param, int value) { WriteValue(param, value, 1, true); }
    // The same with the preset's modified mark to set and whether the group follows.
    void WriteValue(CBaseData& param, int value, int presetModified, bool propagate);

    // Changes the data hold with no register of their own reach a connected device (with
    // sound data) in the setup image; nothing otherwise.
    void SendSetupImage();

    // Posts (queued) "section;param" with this panel's id and the number (256: no band)
    // to the parent; nothing without a parent.
    void PostNotify(const wxString& section, const wxString& param, int number = 256);

    // The main window of the node's shell; null for a node made by name, whose panel then
    // reads the default settings and access options.
    virtual MainWindow* GetMainWindow() const;
    const CSettings& CurrentSettings() const;
    const COptions& CurrentAccessOptions() const;

protected:
    DevicePanel() = default;

    // Node and its device data; either may be null (a panel made by name).
    void BindNode(CDeviceNode* node);
    // The panel window (name "panel") with the editor colours of the settings and its
    // controls, sized to them and centred.
    bool CreatePanel(wxWindow* parent, wxWindowID id, long style);
    virtual void CreateControls() = 0;
    void TakeEditorColours();

    CDeviceNode* m_node = nullptr;
    CDeviceData* m_deviceData = nullptr;
};

} // namespace sonvia

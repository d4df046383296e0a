#pragma once

#include "widgets/SharedTimer.h"

#include "panels/common/DevicePanel.h"
#include "panels/common/PanelRows.h"

class CBaseData;
class CBaseName;
class COptions;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;

namespace sonvia {

// The name and group parameters of a family's configuration.
struct IdentityParams {
    CBaseName* name = nullptr;
    CBaseData* group = nullptr;
};

// What the identity panels of the families differ in.
struct IdentityRow {
    int deviceId;
    int name;
    int group;
    // The group list follows the device every second and on a change of its register;
    // else only on full refreshes.
    bool ownTimer;
    IdentityParams (*params)(CDeviceData& data);
    // A new network ID redraws the node on the desktop and posts "CONFIG;NICKNAME".
    bool announcesNewId = true;
    int nameWidth = 130;
    // The three boxes in the boxed value look.
    bool boxedLook = false;
};

extern const IdentityRow kBrisaIdentityRow;

// Who a device is on the network: its network ID (virtual nodes may take another), its
// 12-character name and its group. Posts "CONFIG;DEVNAME", "CONFIG;GROUP" and, by its
// row, "CONFIG;NICKNAME".
class IdentityPanel : public DevicePanel {
public:
    static constexpr int kGroups = 32;

    ~IdentityPanel() override;

    void UpdateFromDevice(int node, int pageHigh, int pageLow, int reg);
    void RefreshCaptions();
    void ApplyAccessState(const COptions& options, int unused = 0);
    wxString GetNameText() const;
    void SetDeviceName(const wxString& text);
    void SetDeviceId(int id);
    // False when another node has the nickname.
    bool ChangeDeviceId(int id);
    void SetGroup(int group);
    void FillGroupChoice();
    void PostConfigEvent(const wxString& detail);

    // What Enter in the fields and a pick in the list do.
    void EnterDeviceId();
    void EnterDeviceName();
    void SelectGroup(int group);
    // The timer's check of the group.
    void FollowGroup();

    wxStaticText* GetNetworkCaption() const { return m_networkCaption; }
    wxTextCtrl* GetDeviceIdField() const { return m_deviceId; }
    wxTextCtrl* GetNameField() const { return m_name; }
    wxComboBox* GetGroupList() const { return m_groupList; }
    wxStaticText* GetGroupLabel() const { return m_groupLabel; }
    sonvia::SharedTimer& GetTimer() { return m_timer; }

protected:
    explicit IdentityPanel(const IdentityRow& row);
    void Construct(wxWindow* parent, CDeviceNode* node, wxWindowID id);
    void CreateControls() override;

private:
    int DeviceGroup() const;

    const IdentityRow* m_row;
    IdentityParams m_params;
    sonvia::SharedTimer m_timer;
    int m_lastGroup = 0;
    wxStaticText* m_networkCaption = nullptr;
    wxTextCtrl* m_deviceId = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxStaticText* m_groupLabel = nullptr;
    wxComboBox* m_groupList = nullptr;
};

} // namespace sonvia

class BrisaGeneralpropertiesApanel : public sonvia::IdentityPanel {
public:
    BrisaGeneralpropertiesApanel();
    BrisaGeneralpropertiesApanel(wxWindow* parent, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaGeneralpropertiesApanel);
};

// The amplifiers' identity panel; the window id is the page's.
class RuvoGeneralpropertiesApanel : public sonvia::IdentityPanel {
public:
    RuvoGeneralpropertiesApanel();
    RuvoGeneralpropertiesApanel(wxWindow* parent, CDeviceNode* node, wxWindowID id);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoGeneralpropertiesApanel);
};

class LmGeneralpropertiesApanel : public sonvia::IdentityPanel {
public:
    static constexpr int kWindowId = 22018;

    LmGeneralpropertiesApanel();
    LmGeneralpropertiesApanel(wxWindow* parent, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(LmGeneralpropertiesApanel);
};

/*
 * Shows and edits a device's network ID, name and group, with one class serving several device
 * families through an IdentityRow of window ids, options and a parameter lookup. User input runs
 * from the Enter and Select methods to the setters, which change the node or its parameters, and
 * then to a "CONFIG" event. Changes from the device come back through UpdateFromDevice and, for
 * rows with their own timer, through FollowGroup. m_lastGroup holds the group last taken over, so
 * that a full refresh reselects the list only after a change. Construct must look up the
 * parameters before the controls are made, since their access state depends on them.
 */
#include "panels/device/IdentityPanel.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "devices/NetworkServices.h"
#include "devices/ShellServices.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "net/CDeviceNode.h"
#include "panels/common/AccessRule.h"
#include "panels/common/ValueField.h"
#include "panels/device/SetupLook.h"
#include "widgets/NameField.h"

namespace sonvia {

namespace {

// One instance per family fits the plain function pointer in IdentityRow. Device data of another
// class leaves both pointers null, and SetDeviceName, SetGroup and ApplyAccessState then return
// without doing anything.
template <class Data>
IdentityParams FamilyParams(CDeviceData& data)
{
    IdentityParams params;
    if (auto* family = dynamic_cast<Data*>(&data)) {
        params.name = &family->Config.Name;
        params.group = &family->Config.CfgGroup;
    }
    return params;
}

// Given for both page numbers and the register together, this asks UpdateFromDevice for a full
// refresh.
constexpr int kAll = 256;
constexpr int kMaxId = 253;

// Leading digits (with a sign) of the trimmed text; anything else reads as 0.
int ReadId(wxString text)
{
    // " 12ab " reads as 12 and "abc" as 0, which EnterDeviceId then rejects as below 1.
    text.Trim(true).Trim(false);
    const wxScopedCharBuffer chars = text.utf8_str();
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise spoil a good number.
    errno = 0;
    const long id = std::strtol(chars.data(), nullptr, 10);
    // Where long is wider than int, a number can pass strtol and still not fit; the int limits
    // catch that case.
    if (errno == ERANGE || id > INT_MAX || id < INT_MIN)
        return 0;
    return static_cast<int>(id);
}

void LimitTyped(wxTextCtrl& field, int count)
{
    // Skipping the event lets the text control insert the character; leaving it unskipped swallows
    // the key. The handler belongs to the field it refers to, so the reference stays good.
    field.Bind(wxEVT_CHAR, [&field, count](wxKeyEvent& event) {
        if (!TypedTooLong(field, event, count))
            event.Skip();
    });
}

void ShowIdError(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, "Change ID code.", wxOK | wxICON_ERROR, parent);
}

} // namespace

// The three numbers are the window ids of the ID box, the name box and the group list. This row
// runs the group timer and keeps the defaults: new IDs are announced, the name box is 130 wide and
// the look is plain.
const IdentityRow kBrisaIdentityRow = {20003, 20181, 20182, true, FamilyParams<CCoreDeviceData>};
// No group timer and no announcement of a new ID; the boxes are 200 wide in the boxed look. The Lm
// row differs only in its ids and data class.
const IdentityRow PanelRows<family::Ruvo>::identity = {
    21094, 21095, 21096, false, FamilyParams<CRuvoDeviceData>, false, 200, true};
const IdentityRow PanelRows<family::Lm>::identity = {
    22099, 22100, 22101, false, FamilyParams<CLmDeviceData>, false, 200, true};

IdentityPanel::IdentityPanel(const IdentityRow& row) : m_row(&row) {}

IdentityPanel::~IdentityPanel()
{
    // Stopped before the members go, so that no tick calls FollowGroup on a panel being destroyed.
    m_timer.Stop();
}

// Without device data the parameters stay null, and the panel shows its controls without being
// able to write a name or group.
void IdentityPanel::Construct(wxWindow* parent, CDeviceNode* node, wxWindowID id)
{
    BindNode(node);
    if (m_deviceData)
        m_params = m_row->params(*m_deviceData);
    CreatePanel(parent, id, 0);
}

void IdentityPanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* grid = new wxFlexGridSizer(4, 2, 0, 0);
    column->Add(grid, 0, wxEXPAND | wxALL, 2);
    const int label = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    const int value = wxALIGN_CENTER_VERTICAL | wxALL;

    grid->Add(MakeCaption(this, "Network Device ID:  ", true), 0, label, 2);
    m_networkCaption = MakeCaption(this, "0", true);
    grid->Add(m_networkCaption, 0, value, 2);

    grid->Add(MakeCaption(this, "Device ID:  "), 0, label, 2);
    m_deviceId = new wxTextCtrl(this, m_row->deviceId, wxString(), wxDefaultPosition,
                                m_row->boxedLook ? wxSize(m_row->nameWidth, -1) : wxDefaultSize,
                                wxBORDER_SUNKEN | wxTE_PROCESS_ENTER);
    // Three characters are enough for the highest ID, 253.
    LimitTyped(*m_deviceId, 3);
    m_deviceId->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& event) {
        event.Skip();
        EnterDeviceId();
    });
    m_deviceId->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        // Text not confirmed with Enter is dropped.
        RefreshCaptions();
    });
    grid->Add(m_deviceId, 0, value, 2);

    grid->Add(MakeCaption(this, "Device Name:  "), 0, label, 2);
    m_name = new wxTextCtrl(this, m_row->name, wxString(), wxDefaultPosition, wxSize(m_row->nameWidth, -1),
                            wxBORDER_SUNKEN | wxTE_PROCESS_ENTER);
    LimitTyped(*m_name, kNameLength);
    m_name->SetValidator(sonvia::NameFieldValidator());
    m_name->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& event) {
        event.Skip();
        EnterDeviceName();
    });
    // Unlike the ID, a changed name is taken over when the focus leaves the box. The modified flag
    // keeps a mere pass through the field from sending anything.
    m_name->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        if (m_name->IsModified())
            EnterDeviceName();
    });
    grid->Add(m_name, 0, value, 2);

    m_groupLabel = MakeCaption(this, "Device Group:  ");
    grid->Add(m_groupLabel, 0, label, 2);
    m_groupList = new wxComboBox(this, m_row->group, wxString(), wxDefaultPosition,
                                 m_row->boxedLook ? wxSize(m_row->nameWidth, -1) : wxDefaultSize, 0, nullptr,
                                 wxCB_READONLY);
    // Waits until all three boxes exist.
    if (m_row->boxedLook) {
        ApplyValueLook(*m_deviceId);
        ApplyValueLook(*m_name);
        ApplyValueLook(*m_groupList);
    }
    m_groupList->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
        event.Skip();
        SelectGroup(m_groupList->GetSelection());
    });
    grid->Add(m_groupList, 0, value, 2);

    // The list is filled before the selection is set, because list index and group number are the
    // same: 0 is "Not Assigned" and 5 is "Group 5: ".
    m_lastGroup = DeviceGroup();
    FillGroupChoice();
    m_groupList->SetSelection(m_lastGroup);
    RefreshCaptions();
    ApplyAccessState(CurrentAccessOptions());
    // Checks once a second, and only when there is device data to follow.
    if (m_row->ownTimer && m_deviceData) {
        m_timer.SetOwner(this);
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) { FollowGroup(); });
        m_timer.Start(1000);
    }
}

// A stored value outside 0 to 32 counts as not assigned, so 33 gives 0. The result is therefore a
// valid index into the filled group list.
int IdentityPanel::DeviceGroup() const
{
    const int group = m_deviceData ? m_deviceData->GetConfigValue3() : 0;
    return group >= 0 && group <= kGroups ? group : 0;
}

// Clearing the list also drops its selection, so the caller has to select the group again.
void IdentityPanel::FillGroupChoice()
{
    m_groupList->Clear();
    m_groupList->Append("Not Assigned");
    for (int i = 1; i <= kGroups; ++i)
        m_groupList->Append("Group" + wxString::Format(" %d", i) + ": ");
}

// The node argument is ignored. Apart from a full refresh, the one register acted on is 26 on page
// 0/1, and only for rows with the timer; other calls do nothing.
void IdentityPanel::UpdateFromDevice(int, int pageHigh, int pageLow, int reg)
{
    if (pageHigh == kAll && pageLow == kAll && reg == kAll) {
        // RefreshCaptions does not touch the name box, so its text is reloaded here. This also
        // replaces a name that is typed but not yet entered.
        m_name->ChangeValue(GetNameText());
        if (DeviceGroup() != m_lastGroup) {
            m_lastGroup = DeviceGroup();
            m_groupList->SetSelection(m_lastGroup);
        }
        RefreshCaptions();
        ApplyAccessState(CurrentAccessOptions());
    } else if (m_row->ownTimer && pageHigh == 0 && pageLow == 1 && reg == 26) {
        FollowGroup();
    }
}

// Compares with the list itself and leaves m_lastGroup alone, so the next full refresh may select
// the same group once more, without effect. Setting the selection in code raises no combo box
// event and so writes nothing back.
void IdentityPanel::FollowGroup()
{
    if (DeviceGroup() != m_groupList->GetSelection())
        m_groupList->SetSelection(DeviceGroup());
}

void IdentityPanel::RefreshCaptions()
{
    if (!m_node || !m_deviceData)
        return;
    // ID 7 reads "Virtual Device (7)" on a virtual node, "DEMO Device (ID7)" on a demo node and
    // plain "7" otherwise.
    const wxString id = wxString::Format("%d", m_deviceData->GetConfigValue23());
    if (m_node->GetDataState() == CDeviceNode::kVirtual)
        m_networkCaption->SetLabel("Virtual Device (" + id + ")");
    else if (m_node->GetDataState() == CDeviceNode::kDemo)
        m_networkCaption->SetLabel("DEMO Device (ID" + id + ")");
    else
        m_networkCaption->SetLabel(id);
    // Writing the current ID back is what discards unconfirmed typing when the box loses focus.
    m_deviceId->ChangeValue(id);
    Layout();
}

wxString IdentityPanel::GetNameText() const
{
    return m_deviceData ? m_deviceData->GetDeviceName() : wxString();
}

void IdentityPanel::SetDeviceName(const wxString& text)
{
    if (!m_params.name || !m_node)
        return;
    // The name is stored even when the node is offline; sending it needs a connected node that is
    // not marked corrupted.
    m_params.name->SetName(text);
    if (m_node->IsConnected() && !m_node->IsCorrupted())
        m_node->SendDeviceName();
}

void IdentityPanel::SetDeviceId(int id)
{
    if (m_node)
        m_node->SetNickName(id);
}

// The ID is looked up in the network before anything changes, so a refused ID leaves the node as
// it was. The range is not checked here; EnterDeviceId does that.
bool IdentityPanel::ChangeDeviceId(int id)
{
    if (!m_node)
        return false;
    if (m_node->GetShell().GetNetwork().FindNode(id))
        return false;
    SetDeviceId(id);
    if (m_row->announcesNewId) {
        m_node->RefreshShape();
        PostConfigEvent("NICKNAME");
    }
    return true;
}

void IdentityPanel::SetGroup(int group)
{
    if (!m_params.group || !m_node)
        return;
    // Out-of-range groups become "not assigned": 33 and -1 both turn into 0. This also covers the
    // -1 a list without a selection returns.
    if (group > kGroups || group < 0)
        group = 0;
    m_node->SetGroup(group);
    // As the other identity panels: a group change clears the preset's modified mark,
    // and the group is this device's alone.
    WriteValue(*m_params.group, group, 0, false);
}

void IdentityPanel::PostConfigEvent(const wxString& detail)
{
    PostNotify("CONFIG", detail);
}

void IdentityPanel::EnterDeviceId()
{
    if (!m_deviceData)
        return;
    const int current = m_deviceData->GetConfigValue23();
    const int id = ReadId(m_deviceId->GetValue());
    // Entering the current ID again is no error; without this return, the lookup in ChangeDeviceId
    // could find the device itself.
    if (id == current)
        return;
    if (id < 1 || id > kMaxId) {
        // Puts the old ID back with a leading space, which ReadId trims, so pressing Enter again
        // counts as no change. An entry of 300 ends here, as do 0 and text without digits.
        m_deviceId->ChangeValue(wxString::Format(" %d", current));
        ShowIdError(this, "Use a lower ID number!");
        return;
    }
    // A taken ID is not cleared from the box at this point; that happens when the box loses focus.
    if (ChangeDeviceId(id))
        RefreshCaptions();
    else
        ShowIdError(this, "Use a different ID number!");
}

// The box is reloaded from the device data, so it shows the name as stored rather than as typed.
// The event is posted even if SetDeviceName had nothing to write to.
void IdentityPanel::EnterDeviceName()
{
    SetDeviceName(m_name->GetValue());
    m_name->ChangeValue(GetNameText());
    // The name is taken: leaving the field without another change sends nothing more.
    m_name->DiscardEdits();
    PostConfigEvent("DEVNAME");
}

void IdentityPanel::SelectGroup(int group)
{
    SetGroup(group);
    // Read back from the device rather than taken from the argument, so the next full refresh
    // compares with what was really stored.
    m_lastGroup = DeviceGroup();
    PostConfigEvent("GROUP");
}

// Without a node or either parameter the controls stay as they are. A network ID can be edited on
// virtual nodes alone.
void IdentityPanel::ApplyAccessState(const COptions& options, int)
{
    if (!m_node || !m_params.name || !m_params.group)
        return;
    m_deviceId->Enable(m_node->GetDataState() == CDeviceNode::kVirtual);
    const bool boot = m_node->IsBootLoader();
    const Access name = AccessRule(options, m_params.name->GlobalInfo);
    m_name->Show(name != Access::Hidden);
    // Name and group are both locked while the node is in its boot loader; a demo device locks the
    // name but not the group.
    m_name->Enable(name == Access::Enabled && !boot && m_node->GetDataState() != CDeviceNode::kDemo);
    const Access group = AccessRule(options, m_params.group->GlobalInfo);
    m_groupLabel->Show(group != Access::Hidden);
    m_groupList->Show(group != Access::Hidden);
    m_groupList->Enable(group == Access::Enabled && !boot);
    Layout();
}

} // namespace sonvia

wxIMPLEMENT_DYNAMIC_CLASS(BrisaGeneralpropertiesApanel, wxPanel);

// Only picks the row, as wxWidgets needs a default constructor to create the class by name; no
// window exists until Construct runs.
BrisaGeneralpropertiesApanel::BrisaGeneralpropertiesApanel() : IdentityPanel(sonvia::kBrisaIdentityRow) {}

BrisaGeneralpropertiesApanel::BrisaGeneralpropertiesApanel(wxWindow* parent, CDeviceNode* node)
    : IdentityPanel(sonvia::kBrisaIdentityRow)
{
    // The families differ in where the window id comes from: here the window system chooses it,
    // the Ruvo panel takes its caller's and the Lm panel uses its fixed kWindowId.
    Construct(parent, node, wxID_ANY);
}

wxIMPLEMENT_DYNAMIC_CLASS(RuvoGeneralpropertiesApanel, wxPanel);

RuvoGeneralpropertiesApanel::RuvoGeneralpropertiesApanel()
    : IdentityPanel(sonvia::PanelRows<sonvia::family::Ruvo>::identity)
{
}

RuvoGeneralpropertiesApanel::RuvoGeneralpropertiesApanel(wxWindow* parent, CDeviceNode* node, wxWindowID id)
    : IdentityPanel(sonvia::PanelRows<sonvia::family::Ruvo>::identity)
{
    Construct(parent, node, id);
}

wxIMPLEMENT_DYNAMIC_CLASS(LmGeneralpropertiesApanel, wxPanel);

LmGeneralpropertiesApanel::LmGeneralpropertiesApanel()
    : IdentityPanel(sonvia::PanelRows<sonvia::family::Lm>::identity)
{
}

LmGeneralpropertiesApanel::LmGeneralpropertiesApanel(wxWindow* parent, CDeviceNode* node)
    : IdentityPanel(sonvia::PanelRows<sonvia::family::Lm>::identity)
{
    Construct(parent, node, kWindowId);
}

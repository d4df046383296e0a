/*
 * Builds a parameter panel's window and carries its edits to the device data, the editor, the
 * device and the parent window. BindNode has to run before CreatePanel if the panel is to get its
 * node's colours, because the main window is looked up through m_node. An edit goes through
 * WriteValue, or through SendSetupImage as one packed image, and PostNotify reports it upwards.
 */
#include "panels/common/DevicePanel.h"

#include <wx/sizer.h>

#include "appstate/MainWindow.h"
#include "devices/CDeviceData.h"
#include "devices/NetworkServices.h"
#include "devices/ShellServices.h"
#include "panels/common/EditorColours.h"
#include "model/CBaseData.h"
#include "net/CDeviceNode.h"
#include "net/DeviceCommands.h"
#include "widgets/PanelNotify.h"

namespace sonvia {

void ValueLimits::TakeDescriptor(const CBaseData& param)
{
    min = param.GlobalInfo.min;
    max = param.GlobalInfo.max;
}

int ValueLimits::Clamp(int index) const
{
    // With a fixed range of 0 to 100 and a descriptor range of 10 to 60, 150 becomes 100 and then
    // 60, while 5 passes the first clamp and becomes 10. The minimum is applied last, so it wins
    // if the two limits cross.
    index = index > fixedHigh ? fixedHigh : index;
    index = index < fixedLow ? fixedLow : index;
    index = index > max ? max : index;
    return index < min ? min : index;
}

int ValueLimits::ClampLevel(int index) const
{
    // With a fixed range of 0 to 60 and a descriptor maximum of 80, 61 jumps to 80, where Clamp
    // would give 60; 60 itself stays.
    if (index > fixedHigh)
        index = max;
    else if (index < fixedLow)
        index = min;
    index = index > max ? max : index;
    return index < min ? min : index;
}

void DevicePanel::BindNode(CDeviceNode* node)
{
    m_node = node;
    m_deviceData = node ? node->GetLiveData() : nullptr;
}

bool DevicePanel::CreatePanel(wxWindow* parent, wxWindowID id, long style)
{
    if (!wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize, style, "panel"))
        return false;
    // The colours come before the controls, so that children which inherit colours find them at
    // creation. CreateControls is pure virtual, so CreatePanel must not be called from this
    // class's constructor.
    TakeEditorColours();
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void DevicePanel::TakeEditorColours()
{
    if (MainWindow* main = GetMainWindow())
        ApplyEditorColours(*this, main->GetViewState().GetSettings());
}

MainWindow* DevicePanel::GetMainWindow() const
{
    return MainWindowOf(m_node);
}

const CSettings& DevicePanel::CurrentSettings() const
{
    return SettingsOf(GetMainWindow());
}

const COptions& DevicePanel::CurrentAccessOptions() const
{
    return AccessOptionsOf(GetMainWindow());
}

void DevicePanel::WriteValue(CBaseData& param, int value, int presetModified, bool propagate)
{
    // The value is stored even without a node, so a panel made by name still edits its parameter.
    param.value = value;
    if (m_deviceData)
        m_deviceData->SetPresetModified(presetModified);
    // A node without device data has no network either (a node made by name).
    if (!m_node || !m_deviceData)
        return;
    const int nickname = m_node->GetNickname();
    const int page = param.VscpInfo.page;
    // The editor takes the page as two bytes: 0x0123 goes as 0x01 and 0x23. SendParameter below
    // takes it whole.
    m_node->RefreshEditorIfShown(nickname, (page >> 8) & 0xFF, page & 0xFF, param.VscpInfo.reg, 0);
    if (DeviceCommands* commands = m_node->GetDeviceCommands())
        commands->SendParameter(nickname, page, param.VscpInfo.reg, value, param.VscpInfo.size, propagate);
}

void DevicePanel::SendSetupImage()
{
    if (!m_node || !m_deviceData || !m_node->IsConnected() || m_node->IsCorrupted())
        return;
    const int size = m_deviceData->GetSetupImageSize();
    // One byte longer than the size passed on, so the buffer is not empty even at size 0.
    std::vector<uint8_t> image(static_cast<size_t>(size) + 1);
    m_deviceData->PackSetupImage(image);
    m_node->GetShell().GetNetwork().DownloadSetupImage(m_node->GetNickname(), image, size);
}

void DevicePanel::PostNotify(const wxString& section, const wxString& param, int number)
{
    if (wxWindow* parent = GetParent()) {
        wxCommandEvent event = MakePanelNotify(this, section, param, number);
        // wxPostEvent queues a copy, so the local event may go out of scope here.
        wxPostEvent(parent, event);
    }
}

} // namespace sonvia

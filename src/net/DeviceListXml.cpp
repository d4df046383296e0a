// The device list section of workspace snapshots.
#include <wx/intl.h>
#include <wx/xml/xml.h>

#include "devices/CDeviceData.h"
#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "net/NetServices.h"

bool CDeviceNode::WriteXml(wxXmlNode* parent, const wxString& folder)
{
    // Appended: the constructor that takes a parent would put it first.
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, "DeviceNode");
    parent->AddChild(element);
    const wxString fileName = wxString::Format("ID%d", m_nickname) + GetTypeName() + ".dvp";
    element->AddAttribute("ID", wxString::Format("%d", m_nickname));
    element->AddAttribute("Type", GetTypeName());
    element->AddAttribute("DeviceName", GetDeviceName());
    element->AddAttribute("DataFileName", fileName);
    if (m_shell && m_shape)
        m_shell->GetShapes().SerializeShape(m_shape, element);
    return SavePresetFile(folder + fileName) == 0;
}

bool CDeviceManager::SaveDeviceList(wxXmlNode* parent, const wxString& folder)
{
    auto* section = new wxXmlNode(wxXML_ELEMENT_NODE, "DeviceListNoArray");
    parent->AddChild(section);
    std::vector<CDeviceNode*> nodes;
    for (const auto& node : m_nodes)
        if (node->GetShape() && m_shell && m_shell->GetShapes().IsOnWorkspace(node->GetShape()))
            nodes.push_back(node.get());
    section->AddAttribute("DeviceCount", wxString::Format("%zu", nodes.size()));
    for (CDeviceNode* node : nodes)
        if (!node->WriteXml(section, folder))
            return false;
    return true;
}

bool CDeviceManager::LoadDeviceList(const wxXmlNode* root, const wxString& folder, bool restoreShapes)
{
    bool result = false;
    if (root == nullptr || m_shell == nullptr)
        return false;
    sonvia::ShapeServices& shapes = m_shell->GetShapes();
    for (const wxXmlNode* section = root->GetChildren(); section; section = section->GetNext()) {
        if (section->GetType() != wxXML_ELEMENT_NODE || section->GetName() != "DeviceListNoArray")
            continue;
        bool mismatch = false;
        for (const wxXmlNode* e = section->GetChildren(); e; e = e->GetNext()) {
            if (e->GetType() == wxXML_ELEMENT_NODE && e->GetName() == "DeviceNode") {
                long id = 0;
                e->GetAttribute("ID", "0").ToLong(&id);
                const wxString path = folder + e->GetAttribute("DataFileName");
                CDeviceNode* node = AddNodeFromPresetFile(path, 4, true);
                if (node) {
                    node->SetNickName(static_cast<int>(id));
                    if (CDeviceData* data = node->GetLiveData())
                        data->SetConfigValue23(static_cast<int>(id));
                    if (node->GetShape()) {
                        shapes.DeserializeShape(node->GetShape(), e, restoreShapes);
                        shapes.AlignShapeToGrid(node->GetShape());
                        shapes.RelayoutFace(node->GetShape());
                    }
                    if (e->GetAttribute("Type") != node->GetTypeName()) {
                        node->SetCorrupted(true);
                        mismatch = true;
                    }
                }
            }
            shapes.UpdateShapes();
        }
        result = true;
        if (mismatch) {
            m_shell->GetFeedback().ShowMessage(
                wxGetTranslation("Error on data files! Mismatch on snapshot device types."),
                wxGetTranslation("Snapshot"), wxOK | wxICON_ERROR);
            result = false;
        }
    }
    return result;
}

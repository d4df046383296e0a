// The device list section of workspace snapshots.
#include <wx/intl.h>
#include <wx/xml/xml.h>

#include "devices/CDeviceData.h"
#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "net/NetServices.h"
#include "util/PlainName.h"

// Writes one device twice over: as an element of the list and as a preset file beside it. The
// element joins the tree, which then owns it, before the file is saved, so a false result leaves
// the element in place.
bool CDeviceNode::WriteXml(wxXmlNode* parent, const wxString& folder)
{
    // Appended: the constructor that takes a parent would put it first.
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, "DeviceNode");
    parent->AddChild(element);
    // Nickname 7 with a type name of "Abc" gives "ID7Abc.dvp". The nickname keeps two devices of
    // one type apart. The folder is put directly in front, so it must end with a separator.
    const wxString fileName = wxString::Format("ID%d", m_nickname) + GetTypeName() + ".dvp";
    element->AddAttribute("ID", wxString::Format("%d", m_nickname));
    element->AddAttribute("Type", GetTypeName());
    // Where the data file holds no device name, the list's copy of it keeps its trailing
    // blanks, so that all twelve characters come back.
    const CDeviceData* data = GetLiveData();
    element->AddAttribute("DeviceName", data && !data->PresetHoldsDeviceName() ? data->GetStoredDeviceName()
                                                                                : GetDeviceName());
    element->AddAttribute("DataFileName", fileName);
    // The shape writes into the same element, from which LoadDeviceList later lets the new shape
    // read itself.
    if (m_shell && m_shape)
        m_shell->GetShapes().SerializeShape(m_shape, element);
    return SavePresetFile(folder + fileName) == 0;
}

// Saves the devices whose shapes are on the workspace. They are collected first so that
// DeviceCount matches the elements that follow: of three nodes, one without a shape, the count is
// 2. The first device that cannot be written ends the loop, with the section then holding only
// part of the list.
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

// Adds the devices of a snapshot to those already in the registry. The result is true when a list
// section was found and its device types matched, and false when there was no section. An entry
// that gives no node is skipped and does not change the result.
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
                const wxString file = e->GetAttribute("DataFileName");
                // The name comes from the snapshot, so it is joined to the folder only once it has
                // passed as a plain file name; otherwise the entry gives no node.
                CDeviceNode* node = sonvia::IsPlainFileName(file) ? AddNodeFromPresetFile(folder + file, 4, true) : nullptr;
                if (node) {
                    // The node has been created with a free nickname; the stored one replaces it
                    // where possible.
                    TakeStoredNickname(*node, e->GetAttribute("ID"));
                    // Where the data file holds no device name, the list's copy of it is taken.
                    wxString name;
                    CDeviceData* data = node->GetLiveData();
                    if (data && !data->PresetHoldsDeviceName() && e->GetAttribute("DeviceName", &name))
                        data->SetDeviceName(name);
                    // The order matters: the stored shape data is read first, then the shape is
                    // aligned to the grid, and then its face is laid out for the final position.
                    if (node->GetShape()) {
                        shapes.DeserializeShape(node->GetShape(), e, restoreShapes);
                        shapes.AlignShapeToGrid(node->GetShape());
                        shapes.RelayoutFace(node->GetShape());
                    }
                    // The node's type comes from the header of its data file and the attribute
                    // from the list. If they differ, the node stays but is marked as corrupted,
                    // which makes the manager refuse to save a preset file from it.
                    if (e->GetAttribute("Type") != node->GetTypeName()) {
                        node->SetCorrupted(true);
                        mismatch = true;
                    }
                }
            }
            shapes.UpdateShapes();
        }
        result = true;
        // The message appears once per section, however many devices mismatched.
        if (mismatch) {
            m_shell->GetFeedback().ShowMessage(
                wxGetTranslation("Error on data files! Mismatch on snapshot device types."),
                wxGetTranslation("Snapshot"), wxOK | wxICON_ERROR);
            result = false;
        }
    }
    return result;
}

// Gives the node its stored ID if that is a whole number from 1 to 253 that no other node uses.
// Otherwise the node keeps the nickname it has and the log says so: "12" is taken when free, while
// "254" and "12a" are not.
void CDeviceManager::TakeStoredNickname(CDeviceNode& node, const wxString& id)
{
    long value = 0;
    bool ok = id.ToLong(&value) && value >= 1 && value <= 253;
    if (ok)
        for (const auto& other : m_nodes)
            if (other.get() != &node && other->GetNickname() == value)
                ok = false;
    if (ok) {
        node.SetNickName(static_cast<int>(value));
        return;
    }
    if (m_shell)
        m_shell->logMsg(wxString::Format("Snapshot device ID \"%s\" not valid or in use: device given ID %d.", id,
                                         node.GetNickname()),
                        node.GetNickname(), 2);
}

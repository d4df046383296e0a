/*
 * Manages the arrays on the canvas: finds them, moves devices in and out, sends an array's changes
 * to its members, and removes, saves and loads arrays. It keeps no list of its own but asks the
 * diagram each time, so a removed array cannot linger in one. Membership is the shape tree itself:
 * a device belongs to the array that is its parent shape. Init must have supplied the diagram
 * manager and canvas before the other methods can do their work.
 */
#include "array/CArrayManager.h"

#include <algorithm>
#include <set>

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/xml/xml.h>

#include "appstate/MainWindow.h"
#include "canvas/CArrayShape.h"
#include "canvas/CSonviaShape.h"
#include "canvas/DesktopShapeCanvas.h"
#include "canvas/kit/DiagramManager.h"
#include "devices/CDeviceData.h"
#include "net/CDeviceNode.h"
#include "net/Msg4Vscp.h"
#include "util/PlainName.h"

wxIMPLEMENT_DYNAMIC_CLASS(CArrayManager, wxObject);

void CArrayManager::Init(wxSFDiagramManager* diagramManager, DesktopShapeCanvas* canvas)
{
    m_diagramManager = diagramManager;
    m_canvas = canvas;
    m_version = kVersion;
    m_magic = kMagic;
}

ShapeList CArrayManager::GetArrays() const
{
    ShapeList arrays;
    if (m_diagramManager != nullptr)
        m_diagramManager->GetShapes(wxCLASSINFO(CArrayShape), arrays);
    return arrays;
}

// The comparison is case-sensitive, so "Sub" and "SUB" are two names. An empty name matches
// nothing, even if an array has no name.
CArrayShape* CArrayManager::FindArrayByName(const wxString& name) const
{
    if (name.empty())
        return nullptr;
    for (wxSFShapeBase* s : GetArrays())
        if (static_cast<CArrayShape*>(s)->GetName() == name)
            return static_cast<CArrayShape*>(s);
    return nullptr;
}

// A null array takes the devices out again by hanging them under the diagram's root. Shapes that
// are not devices are skipped.
void CArrayManager::AssignToArray(const ShapeList& shapes, CArrayShape* array)
{
    if (m_diagramManager == nullptr)
        return;
    for (wxSFShapeBase* s : shapes) {
        auto* device = dynamic_cast<CSonviaShape*>(s);
        if (device == nullptr)
            continue;
        device->Reparent(array != nullptr ? static_cast<wxSFShapeBase*>(array) : m_diagramManager->GetRootItem());
        // Laid out after each device, so the array has its final size when the loop ends and it is
        // moved clear of others.
        if (array != nullptr)
            array->ArrangeChildren();
        device->Refresh();
    }
    // An array grown over other shapes would hide them or be hidden by their faces.
    if (array != nullptr && m_canvas != nullptr)
        m_canvas->MoveClearOfOthers(array);
    if (m_canvas != nullptr)
        m_canvas->Refresh(true);
}

// Sends the same bytes to each member, so all get the value the array has. Members without live
// data are passed over, as are locked, corrupted and boot loader ones. Nothing is kept for later:
// a member skipped now does not receive this change when it becomes available.
void CArrayManager::ApplyToMembers(CArrayShape* array, const ParameterMessage& message)
{
    if (array == nullptr)
        return;
    ShapeList members;
    array->GetChildShapes(wxCLASSINFO(CSonviaShape), members);
    for (wxSFShapeBase* s : members) {
        CDeviceNode* node = static_cast<CSonviaShape*>(s)->GetDeviceNode();
        CDeviceData* data = node != nullptr ? node->GetLiveData() : nullptr;
        if (data == nullptr)
            continue;
        // Lock types 0 (LOCKED) and 1 (PRESET LOCK) keep the member's values.
        if (data->IsDeviceLocked() && (data->GetLockType() == 0 || data->GetLockType() == 1))
            continue;
        // A snapshot's type mismatch marks the node corrupted.
        if (node->IsCorrupted() || node->IsBootLoader())
            continue;
        data->SendGroupMessage(message.bytes, *node);
    }
}

// Takes the member devices along with the array. False means the shape is no array or there is no
// diagram.
bool CArrayManager::RemoveArray(wxSFShapeBase* shape)
{
    auto* array = dynamic_cast<CArrayShape*>(shape);
    if (array == nullptr || m_diagramManager == nullptr)
        return false;
    if (!array->GetChildrenList().empty())
        array->DeleteDevices();
    // Must be cleared before the shape is removed, or the pointer would be left dangling.
    if (m_blinkingArray == array)
        m_blinkingArray = nullptr;
    m_diagramManager->RemoveShape(array, true);
    return true;
}

void CArrayManager::RemoveArrays(const ShapeList& shapes)
{
    for (wxSFShapeBase* s : shapes) {
        // An array already removed with an earlier one of the list is gone: only shapes
        // still in the diagram are looked at.
        const ShapeList arrays = GetArrays();
        // Only the pointer is compared; the shape behind it may be gone and must not be touched
        // before it is found.
        if (std::find(arrays.begin(), arrays.end(), s) == arrays.end())
            continue;
        RemoveArray(s);
        if (m_canvas != nullptr)
            m_canvas->Refresh(true);
    }
}

bool CArrayManager::SaveArrays(wxXmlNode* root, const wxString& folder)
{
    if (root == nullptr || m_diagramManager == nullptr)
        return false;
    // LoadArrays looks for this exact spelling, so the two must stay the same.
    auto* list = new wxXmlNode(wxXML_ELEMENT_NODE, "ArratListQZ");
    // The root node now owns the list, also when a later snapshot fails and the method returns
    // false with the list partly filled.
    root->AddChild(list);
    ShapeList arrays;
    m_diagramManager->GetRootItem()->GetChildShapes(wxCLASSINFO(CArrayShape), arrays);
    list->AddAttribute("ArrayCount", wxString::Format("%zu", arrays.size()));
    // Folder names compared without case: two arrays never share a folder on any file system.
    std::set<wxString> used;
    for (wxSFShapeBase* s : arrays) {
        auto* array = static_cast<CArrayShape*>(s);
        const wxString base = sonvia::MakePlainFileName(array->GetName(), "ARRAY");
        wxString dir = base;
        // With the base names "Sub", "SUB" and "sub" the folders become "Sub", "SUB_1" and
        // "sub_2": the third finds "sub" and "sub_1" taken.
        for (int n = 1; used.count(dir.Lower()) != 0; ++n)
            dir = wxString::Format("%s_%d", base, n);
        used.insert(dir.Lower());
        if (!array->SaveSnapshot(list, folder, dir))
            return false;
    }
    return true;
}

// One bad entry does not stop the rest: it is skipped and noted, and a single message follows at
// the end. So false can still mean that some arrays were loaded. A root without an array list
// gives true.
bool CArrayManager::LoadArrays(const wxXmlNode* root, const wxString& folder)
{
    if (root == nullptr || m_canvas == nullptr)
        return false;
    bool error = false;
    for (const wxXmlNode* list = root->GetChildren(); list; list = list->GetNext()) {
        if (list->GetType() != wxXML_ELEMENT_NODE || list->GetName() != "ArratListQZ")
            continue;
        for (const wxXmlNode* e = list->GetChildren(); e; e = e->GetNext()) {
            if (e->GetType() != wxXML_ELEMENT_NODE || e->GetName() != "ArrayQZ")
                continue;
            const wxString dir = e->GetAttribute("DirName");
            const wxString dataFile = e->GetAttribute("DataFileName");
            // Both names are appended to the folder as they stand, so anything but a plain file
            // name is refused before a path is built.
            if (!sonvia::IsPlainFileName(dir) || !sonvia::IsPlainFileName(dataFile)) {
                error = true;
                continue;
            }
            const wxString arrayFolder = sonvia::WithSeparator(sonvia::WithSeparator(folder) + dir);
            // Checked before a shape is added, so a missing file leaves no trace on the canvas.
            if (!wxFileName::FileExists(arrayFolder + dataFile)) {
                error = true;
                continue;
            }
            if (CArrayShape* array = m_canvas->AddArrayShape()) {
                // An array whose data file cannot be read does not stay with the defaults.
                if (!array->LoadSnapshot(e, arrayFolder)) {
                    error = true;
                    // RemoveArray also deletes members that were already loaded before the
                    // failure.
                    RemoveArray(array);
                }
            }
            if (m_diagramManager != nullptr)
                m_diagramManager->UpdateAll();
        }
    }
    if (error) {
        const wxString text = _("Error on data files! Array data file missing or data corrupted.");
        if (sonvia::MainWindow* main = m_canvas->GetMainWindow())
            main->GetMessages().ShowMessage(text, _("Snapshot"), wxOK | wxICON_ERROR);
        else
            wxMessageBox(text, _("Snapshot"), wxOK | wxICON_ERROR);
        return false;
    }
    return true;
}

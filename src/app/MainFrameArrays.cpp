// Array commands and the removal of devices, arrays and the whole workspace.
#include "app/MainFrame.h"

#include <algorithm>

#include <wx/msgdlg.h>

#include "array/dlgArrayAssignSelection.h"
#include "canvas/CArrayShape.h"
#include "canvas/CSonviaShape.h"
#include "canvas/DesktopShapeCanvas.h"

namespace {

// Held untranslated; each use passes it through _(), so the text follows the language loaded by
// then.
const char* const kDeleteQuestion = "Delete selected objects? Please, confirm.";
// Removals are confirmed with No as the default button.
constexpr long kConfirmStyle = wxYES_NO | wxNO_DEFAULT;
const char* const kPendingRemoval = "Error: cannot remove a device with a pending \n communication operation running!";

// Compares addresses only and never looks into the shape, so it can be asked about a pointer whose
// shape has already been deleted.
bool Contains(const ShapeList& list, const wxSFShapeBase* shape)
{
    return std::find(list.begin(), list.end(), shape) != list.end();
}

} // namespace

void MainFrame::BindWorkspaceCommands()
{
    // Ties a command identifier to a method without arguments. A menu item and its tool bar button
    // have different identifiers and are bound to the same method, so both run the same checks.
    const auto command = [this](int id, void (MainFrame::*run)()) {
        Bind(wxEVT_MENU, [this, run](wxCommandEvent&) { (this->*run)(); }, id);
    };
    command(ID_REMOVE_DEVICE, &MainFrame::RemoveSelectedDevices);
    command(ID_REMOVE_ALL, &MainFrame::RemoveAllDevices);
    command(ID_CLEAR_WORKSPACE, &MainFrame::ClearWorkspace);
    command(ID_CREATE_ARRAY, &MainFrame::CreateArray);
    command(ID_TOOL_CREATE_ARRAY, &MainFrame::CreateArray);
    command(ID_REMOVE_ARRAY, &MainFrame::RemoveArray);
    command(ID_ASSIGN_ARRAY, &MainFrame::AssignToArray);
    command(ID_TOOL_ARRAY_ASSIGN, &MainFrame::AssignToArray);
    command(ID_REMOVE_FROM_ARRAY, &MainFrame::RemoveFromArray);
    command(ID_SAVE_SNAPSHOT, &MainFrame::SaveSnapshot);
    command(ID_TOOL_SAVE_SNAPSHOT, &MainFrame::SaveSnapshot);
    command(ID_LOAD_SNAPSHOT, &MainFrame::LoadSnapshot);
    command(ID_TOOL_LOAD_SNAPSHOT, &MainFrame::LoadSnapshot);
    Bind(wxEVT_CHAR, &MainFrame::OnWorkspaceKey, this);

    // The workspace canvas's selection, until a test gives its own.
    m_selectionSource = [this] {
        Selection selection;
        if (m_canvas == nullptr)
            return selection;
        ShapeList shapes;
        m_canvas->GetSelectedShapes(shapes);
        for (wxSFShapeBase* s : shapes) {
            // Each entry gets exactly one of its two pointers. A device shape counts only while it
            // has a node, and a shape that is neither kind is left out.
            if (auto* device = dynamic_cast<CSonviaShape*>(s); device && device->GetDeviceNode())
                selection.push_back({device->GetDeviceNode(), nullptr});
            else if (auto* array = dynamic_cast<CArrayShape*>(s))
                selection.push_back({nullptr, array});
        }
        return selection;
    };
}

void MainFrame::OnWorkspaceKey(wxKeyEvent& event)
{
    // No check is needed here, because RemoveObjects tests the mode and the selection itself.
    // Every key is skipped afterwards, Delete included, so other handlers still see it.
    if (event.GetKeyCode() == WXK_DELETE)
        RemoveObjects();
    event.Skip();
}

ShapeList MainFrame::GetSelectedShapes() const
{
    ShapeList shapes;
    for (const SelectedShape& s : GetSelection()) {
        // The registry is asked before the node is used, since a selection source may still name a
        // node that has gone. Such a node is dropped, as is one without a shape, so the result can
        // be shorter than the selection: two nodes, one of them unregistered, and an array give
        // two shapes.
        if (s.node != nullptr && m_deviceManager.Contains(s.node)) {
            if (CSonviaShape* shape = DesktopShapeCanvas::ShapeOf(s.node->GetShape()))
                shapes.push_back(shape);
        } else if (s.array != nullptr) {
            shapes.push_back(s.array);
        }
    }
    return shapes;
}

// Must run after the array manager has dropped its arrays, because an edited array counts as
// removed when it is absent from that list. The pointer may be dangling by then; it is only
// compared and cleared.
void MainFrame::ForgetRemovedArray()
{
    if (m_editedArray == nullptr || Contains(m_arrayManager.GetArrays(), m_editedArray))
        return;
    if (m_editorKind == 1 && m_editorOpen != 0) {
        if (m_editorPanel != nullptr)
            m_editorPanel->CloseEditor();
        m_editorOpen = 0;
        ShowEditorPane(false);
    }
    m_editedArray = nullptr;
}

void MainFrame::RemoveSelectedDevices()
{
    // The shapes are collected before the question, so what is erased is what was selected when
    // the command began. Arrays among them are passed over by EraseDevice.
    const ShapeList selection = GetSelectedShapes();
    if (selection.empty())
        return;
    if (ShowMessage(_(kDeleteQuestion), _("Delete Confirm"), kConfirmStyle) != wxYES)
        return;
    // The editor closes while its node still exists, ahead of the removal.
    if (IsSelectionInList(GetSelection()))
        CloseEditor();
    EraseDevice(selection);
}

void MainFrame::RemoveAllDevices()
{
    if (m_mode != sonvia::kModeSetup) {
        ShowMessage(_("Objects can be removed only in SETUP mode!"), _("Delete"), wxOK | wxICON_WARNING);
        return;
    }
    if (ShowMessage(_(kDeleteQuestion), _("Delete Confirm"), kConfirmStyle) != wxYES)
        return;
    CloseEditor();
    EraseAllDevices();
    if (m_canvas != nullptr)
        m_canvas->DeselectAll();
}

void MainFrame::EraseAllDevices()
{
    ShapeList devices;
    // The class filter leaves arrays out, so they stay in the workspace after their devices have
    // gone.
    m_diagramManager.GetShapes(wxCLASSINFO(CSonviaShape), devices);
    if (!devices.empty())
        EraseDevice(devices);
}

// The shared last step of RemoveSelectedDevices and EraseAllDevices. It asks for no confirmation,
// which is the caller's duty, but it refuses the whole list while a dump is running.
void MainFrame::EraseDevice(const ShapeList& shapes)
{
    if (shapes.empty())
        return;
    if (m_netManager.IsDumpRunning()) {
        ShowMessage(_(kPendingRemoval), _("Erase device."), wxOK | wxICON_WARNING);
        return;
    }
    std::vector<sonvia::NodeShape*> devices;
    for (wxSFShapeBase* s : shapes)
        if (auto* device = dynamic_cast<CSonviaShape*>(s))
            devices.push_back(device);
    m_deviceManager.RemoveShapeDevices(devices);
    // Follows the removal, because a node is recognised as stale by its absence from the registry.
    ForgetStaleSelection();
    if (m_canvas != nullptr)
        m_canvas->Refresh(true);
}

void MainFrame::ClearWorkspace()
{
    if (m_mode != sonvia::kModeSetup) {
        ShowMessage(_("Objects can be removed only in SETUP mode!"), _("Delete"), wxOK | wxICON_WARNING);
        return;
    }
    if (ShowMessage(_("Delete all devices? Please, confirm."), _("Delete Confirm"), kConfirmStyle) != wxYES)
        return;
    // Tested after the question, since events go on being handled while the box is open and a dump
    // may start or end meanwhile.
    if (m_netManager.IsDumpRunning()) {
        ShowMessage(_(kPendingRemoval), _("Erase device."), wxOK | wxICON_WARNING);
        return;
    }
    CloseEditor();
    // The order matters: arrays go first, while the device shapes are still there, then the nodes
    // let go of their shapes and are removed, and only then does the diagram drop what is left.
    // Clearing it earlier would leave nodes pointing to deleted shapes.
    RemoveAllArrays();
    m_deviceManager.ReleaseShapes();
    m_deviceManager.RemoveAllNodes();
    ForgetStaleSelection();
    m_diagramManager.Clear();
    if (m_canvas != nullptr) {
        m_canvas->DeselectAll();
        m_canvas->Refresh(true);
    }
}

void MainFrame::RemoveAllArrays()
{
    // A copy of the list, so removing arrays from the manager does not change the list being
    // worked through.
    const ShapeList arrays = m_arrayManager.GetArrays();
    if (!arrays.empty())
        m_arrayManager.RemoveArrays(arrays);
    ForgetStaleSelection();
    ForgetRemovedArray();
    if (m_canvas != nullptr)
        m_canvas->Refresh(true);
    m_diagramManager.UpdateAll();
}

void MainFrame::RemoveObjects()
{
    if (m_mode != sonvia::kModeSetup) {
        ShowMessage(_("Objects can be removed only in SETUP mode!"), _("Workspace"), wxOK | wxICON_WARNING);
        return;
    }
    const ShapeList selection = GetSelectedShapes();
    if (selection.empty()) {
        ShowMessage(_("No object selected for removing! Select an object first."), _("Workspace"),
                    wxOK | wxICON_WARNING);
        return;
    }
    if (ShowMessage(_(kDeleteQuestion), _("Delete Confirm"), kConfirmStyle) != wxYES)
        return;
    if (IsSelectionInList(GetSelection()))
        CloseEditor();
    for (wxSFShapeBase* s : selection) {
        // A member of an array removed earlier in this pass is gone with it.
        ShapeList present;
        // The diagram is read afresh for each shape, and the test must come before the casts,
        // which look into the object. With an array and its member device selected in that order,
        // removing the array takes the device along; the device is then missing from the new list
        // and is skipped untouched.
        m_diagramManager.GetShapes(nullptr, present);
        if (!Contains(present, s))
            continue;
        if (auto* device = dynamic_cast<CSonviaShape*>(s))
            m_deviceManager.RemoveShapeDevice(device);
        else if (dynamic_cast<CArrayShape*>(s) != nullptr)
            m_arrayManager.RemoveArray(s);
        else
            continue;
        if (m_canvas != nullptr)
            m_canvas->Refresh(true);
    }
    // Both checks are needed, as one pass can remove nodes and arrays: the first covers the edited
    // node, the second the edited array.
    ForgetStaleSelection();
    ForgetRemovedArray();
    if (m_canvas != nullptr)
        m_canvas->Refresh(true);
    m_diagramManager.UpdateAll();
}

void MainFrame::CreateArray()
{
    if (m_mode != sonvia::kModeSetup) {
        ShowMessage(_("Array can be added only in SETUP mode!"), _("Array"), wxOK | wxICON_WARNING);
        return;
    }
    // The canvas builds the array itself; without a canvas the command does nothing.
    if (m_canvas != nullptr)
        m_canvas->AddArrayShape();
}

void MainFrame::RemoveArray()
{
    if (m_mode != sonvia::kModeSetup) {
        ShowMessage(_("Array can be removed only in SETUP mode!"), _("Array"), wxOK | wxICON_WARNING);
        return;
    }
    const ShapeList selection = GetSelectedShapes();
    if (selection.empty()) {
        ShowMessage(_("No array selected for removing! Select an array first."), _("Array"), wxOK | wxICON_WARNING);
    } else if (ShowMessage(_(kDeleteQuestion), _("Delete Confirm"), kConfirmStyle) == wxYES) {
        if (IsSelectionInList(GetSelection()))
            CloseEditor();
        // The selection is handed over unfiltered, so it can hold device shapes as well as arrays.
        m_arrayManager.RemoveArrays(selection);
        ForgetStaleSelection();
        ForgetRemovedArray();
    }
    // Reached after a removal, a No and an empty selection alike; only the wrong mode returns
    // before the repaint.
    if (m_canvas != nullptr)
        m_canvas->Refresh(true);
    m_diagramManager.UpdateAll();
}

void MainFrame::AssignToArray()
{
    if (m_mode != sonvia::kModeSetup) {
        ShowMessage(_("Array can be assigned only in SETUP mode!"), _("Array"), wxOK | wxICON_WARNING);
        return;
    }
    const ShapeList selection = GetSelectedShapes();
    if (selection.empty()) {
        ShowMessage(_("No device selected for array assignment! Select a device first."), _("Device"),
                    wxOK | wxICON_WARNING);
        return;
    }
    const ShapeList arrays = m_arrayManager.GetArrays();
    if (arrays.empty()) {
        ShowMessage(_("No arrays to assign for selected devices."), _("Device"), wxOK | wxICON_WARNING);
        return;
    }
    wxArrayString names;
    // The cast is unchecked and relies on the array manager listing nothing but array shapes.
    for (wxSFShapeBase* s : arrays)
        names.push_back(static_cast<CArrayShape*>(s)->GetName());
    auto* dialog = new dlgArrayAssignSelection(this, _("Array assign"), names);
    dialog->SelectArray(wxEmptyString);
    if (dialog->ShowModal() == wxID_OK) {
        // The dialog deals in names, so the choice is turned back into a shape here; a name that
        // matches no array changes nothing.
        if (CArrayShape* array = m_arrayManager.FindArrayByName(dialog->GetSelectedArray())) {
            m_arrayManager.AssignToArray(selection, array);
            if (m_canvas != nullptr)
                m_canvas->Refresh(true);
            m_diagramManager.UpdateAll();
        }
    }
    // The dialog is created with new and no return lies between there and here, so OK, Cancel and
    // an unmatched name all end in its destruction.
    dialog->Destroy();
}

void MainFrame::RemoveFromArray()
{
    if (m_mode != sonvia::kModeSetup) {
        ShowMessage(_("Array can be modified only in SETUP mode!"), _("Device"), wxOK | wxICON_WARNING);
        return;
    }
    const ShapeList selection = GetSelectedShapes();
    if (selection.empty()) {
        ShowMessage(_("No device selected for removing! Select a device first."), _("Device"), wxOK | wxICON_WARNING);
        return;
    }
    // The canvas does the detaching and receives the whole selection, arrays included; without a
    // canvas nothing happens.
    if (m_canvas != nullptr)
        m_canvas->DetachFromArray(selection);
}

/*
 * Tracks which device node or array is chosen for editing and opens, docks or hides the editor
 * pane for it. m_editorKind is 0 for a device and 1 for an array, and choosing one clears the
 * pointer to the other. Opening goes from the canvas selection through the blink of the chosen
 * shape to the panel and then the pane. Nodes can vanish at any time, so opening, closing and
 * docking first run ForgetStaleSelection.
 */
#include "app/MainFrame.h"

#include <algorithm>

#include <wx/msgdlg.h>

#include "canvas/CArrayShape.h"

CDeviceNode* MainFrame::GetEditedNode() const
{
    // Tested on every call, so the caller gets null instead of a dangling pointer once the manager
    // no longer holds the node.
    if (m_editorKind != 0 || m_editedNode == nullptr || !m_deviceManager.Contains(m_editedNode))
        return nullptr;
    return m_editedNode;
}

void MainFrame::ForgetStaleSelection()
{
    // A node deleted by the network or a workspace command must not be read again.
    if (m_editedNode != nullptr && !m_deviceManager.Contains(m_editedNode)) {
        // With kind 1 the panel belongs to an array, so it stays open and only the node pointer is
        // dropped.
        if (m_editorKind == 0 && m_editorOpen != 0 && m_editorPanel != nullptr)
            m_editorPanel->CloseEditor();
        if (m_editorKind == 0)
            m_editorOpen = 0;
        m_editedNode = nullptr;
    }
    // The blinking node is tracked apart from the edited one and may be a different node. No
    // blink-off is sent, because the shape could only be reached through the deleted node.
    if (m_blinkingNode != nullptr && !m_deviceManager.Contains(m_blinkingNode))
        m_blinkingNode = nullptr;
}

void MainFrame::SelectDevice(CDeviceNode* node)
{
    // Only records the choice; OpenEditor starts the blink and fills the panel.
    m_editedNode = node;
    m_editedArray = nullptr;
    m_editorKind = 0;
}

void MainFrame::SelectArray(CArrayShape* array)
{
    m_editedArray = array;
    m_editedNode = nullptr;
    m_editorKind = 1;
}

void MainFrame::OnOpenEditor(wxCommandEvent&)
{
    OnOpenEditorCommand();
}

void MainFrame::OnOpenEditorCommand()
{
    const Selection selection = GetSelection();
    if (selection.empty()) {
        ShowMessage(_("No device to open! Select a device first."), _("Editor"), wxOK | wxICON_WARNING);
        return;
    }
    // With several shapes selected, only the first is opened. A shape with neither node nor array
    // opens nothing and gives no message.
    const SelectedShape& first = selection.front();
    if (first.node != nullptr) {
        SelectDevice(first.node);
        OpenEditor(0);
    } else if (first.array != nullptr) {
        SelectArray(first.array);
        OpenEditor(1);
    }
}

void MainFrame::OpenEditor(int kind)
{
    // Must come before the node is dereferenced: a pointer that survives this call is one the
    // manager still contains.
    ForgetStaleSelection();
    if (kind == 0 && m_editedNode != nullptr) {
        CDeviceNode& node = *m_editedNode;
        // Both refusals return before any blink is changed, so the previous shape keeps blinking
        // and the node stays selected.
        if (node.IsCorrupted()) {
            WarnCorruptedData(node);
            return;
        }
        if (node.IsBootLoader()) {
            ShowMessage(_("Device in BOOT mode, not editable."), _("Device check."), wxOK | wxICON_WARNING);
            return;
        }
        // SetBlinkingDevice stops only an earlier device, so the array blink has to be ended
        // separately.
        StopArrayBlink();
        SetBlinkingDevice(m_editedNode);
        // ShowDevice receives the frame and not the node, so the selection must be in place before
        // this call.
        if (m_editorPanel != nullptr && m_editorPanel->ShowDevice(*this)) {
            ShowEditorPane(true);
            m_editorOpen = 1;
        } else {
            ShowMessage(_("Device not editable."), _("Device check."), wxOK | wxICON_WARNING);
            StopDeviceBlink();
        }
    } else if (kind == 1 && m_editedArray != nullptr) {
        StopDeviceBlink();
        SetBlinkingArray(m_editedArray);
        if (m_editorPanel != nullptr && m_editorPanel->ShowDevice(*this)) {
            ShowEditorPane(true);
            m_editorOpen = 1;
        }
    }
}

void MainFrame::CloseEditor()
{
    ForgetStaleSelection();
    if (m_editorKind == 0 && m_editedNode != nullptr) {
        if (m_editorPanel != nullptr)
            m_editorPanel->CloseEditor();
        m_editedNode = nullptr;
        StopDeviceBlink();
        m_editorOpen = 0;
    } else if (m_editorKind == 1 && m_editedArray != nullptr) {
        if (m_editorPanel != nullptr)
            m_editorPanel->CloseEditor();
        m_editedArray = nullptr;
        StopArrayBlink();
        m_editorOpen = 0;
    }
    // Runs even when neither branch did, for example after ForgetStaleSelection has just closed
    // the panel of a deleted node.
    ShowEditorPane(false);
}

bool MainFrame::DockEditor()
{
    ForgetStaleSelection();
    if (m_editedNode == nullptr && m_editedArray == nullptr)
        return false;
    OpenEditor(m_editorKind);
    wxAuiPaneInfo& pane = m_auiManager.GetPane("EditNotebook");
    // GetPane answers an unknown name with an invalid pane, hence IsOk. The changed docking state
    // takes effect only with Update below.
    if (pane.IsOk() && pane.IsFloating())
        pane.FloatingPosition(wxDefaultPosition).Dock();
    m_auiManager.Update();
    return true;
}

void MainFrame::OnCloseEditor(wxCommandEvent&)
{
    CloseEditor();
}

void MainFrame::OnDockEditor(wxCommandEvent&)
{
    if (!DockEditor())
        ShowMessage(_("No editor panel opened!"), _("Editor"), wxOK | wxICON_WARNING);
}

bool MainFrame::IsSelectionInList(const Selection& list) const
{
    if ((m_editedNode == nullptr && m_editedArray == nullptr) || list.empty())
        return false;
    for (const SelectedShape& shape : list) {
        // The null test matters while an array is edited: m_editedNode is then null and would
        // equal the empty node of any array shape.
        if (shape.node != nullptr && shape.node == m_editedNode)
            return true;
        if (shape.array != nullptr && shape.array == m_editedArray)
            return true;
    }
    return false;
}

void MainFrame::SetBlinkingDevice(CDeviceNode* node)
{
    // The old blink must end first, since m_blinkingNode is the only record of it. Passing null
    // just stops blinking.
    StopDeviceBlink();
    m_blinkingNode = node;
    if (node != nullptr && node->GetShape() != nullptr)
        GetShapes().SetBlink(node->GetShape(), true);
}

void MainFrame::SetBlinkingArray(CArrayShape* array)
{
    StopArrayBlink();
    m_arrayManager.m_blinkingArray = array;
    if (array != nullptr)
        array->SetBlink(true);
}

void MainFrame::StopDeviceBlink()
{
    // Contains must stay ahead of GetShape, which would otherwise read a deleted node.
    if (m_blinkingNode != nullptr && m_deviceManager.Contains(m_blinkingNode) && m_blinkingNode->GetShape() != nullptr)
        GetShapes().SetBlink(m_blinkingNode->GetShape(), false);
    m_blinkingNode = nullptr;
}

void MainFrame::StopArrayBlink()
{
    CArrayShape* array = m_arrayManager.m_blinkingArray;
    // The stored array may be gone, so its address is looked up among the current arrays before it
    // is called.
    const ShapeList arrays = m_arrayManager.GetArrays();
    if (array != nullptr && std::find(arrays.begin(), arrays.end(), array) != arrays.end())
        array->SetBlink(false);
    m_arrayManager.m_blinkingArray = nullptr;
}

void MainFrame::ShowEditorPane(bool show)
{
    wxAuiPaneInfo& pane = m_auiManager.GetPane("EditNotebook");
    if (!pane.IsOk())
        return;
    pane.Show(show);
    FitPanes();
}

void MainFrame::RefreshCaption()
{
    if (m_editorPanel != nullptr)
        m_editorPanel->RefreshCaption();
}

void MainFrame::UpdatePages(int nickname, int channel, int block, int reg)
{
    if (m_editorPanel != nullptr)
        m_editorPanel->UpdatePages(nickname, channel, block, reg);
}

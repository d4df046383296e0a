/*
 * Switches the main window between three modes and keeps menus, toolbars, status bar, canvas and
 * editor panel in step with the mode, online state and settings. The menu and tool handlers turn
 * an id into a mode for ChooseMode, which stores it and lets ApplyMode refresh the parts in turn.
 * The edit toolbar has a state of its own, m_editView, which goes back to 0 with each mode change.
 * The updaters check their widgets for null, so they can run while some are absent.
 */
#include "app/MainFrame.h"
#include "app/StatusFields.h"

#include <wx/aui/auibar.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>
#include <wx/statusbr.h>
#include <wx/tglbtn.h>

namespace {

// Edit-view button labels by button x 3 + mode; an empty label hides the button.
const char* const kEditViewLabels[12] = {
    "Find", "Find", "Signal", //
    "Name", "Name", "",       //
    "Preset", "Preset", "",   //
    "", "Signal", "",         //
};

// Removes the item with the (translated) label from the menu and deletes it.
void DeleteItemByLabel(wxMenu* menu, const char* label)
{
    if (menu == nullptr)
        return;
    // The lookup needs the translated text because that is what the menu shows. A missing item is
    // no error, so UpdateMenus can repeat the deletion on every call.
    const int id = menu->FindItem(wxGetTranslation(label));
    if (id != wxNOT_FOUND)
        menu->Destroy(id);
}

} // namespace

wxString MainFrame::EditViewLabel(int button, int mode)
{
    // Bounds for the flat table: button 3 in mode 1 reads index 3 * 3 + 1 = 10, which is "Signal".
    if (button < 0 || button > 3 || mode < 0 || mode > 2)
        return wxString();
    return wxGetTranslation(kEditViewLabels[button * 3 + mode]);
}

void MainFrame::ChooseMode(int mode)
{
    // Compared before the range check, so an out-of-range value such as 7 in mode 0 is stored as 0
    // and applied again.
    if (mode == m_mode)
        return;
    m_mode = mode < 0 || mode > 2 ? 0 : mode;
    m_editView = 0;
    ApplyMode();
}

void MainFrame::OnModeMenu(wxCommandEvent& event)
{
    // Relies on the mode menu ids being consecutive and in mode order: ID_SETUP_MODE + 2 gives
    // mode 2.
    ChooseMode(event.GetId() - ID_SETUP_MODE);
}

void MainFrame::OnModeTool(wxCommandEvent& event)
{
    // Same arithmetic on the toolbar ids; UpdateModeToolbar does the reverse when it presses a
    // tool.
    ChooseMode(event.GetId() - ID_TOOL_SETUP);
}

void MainFrame::OnEditView(wxCommandEvent& event)
{
    const int view = event.GetId() - ID_EDIT_BUTTON0;
    if (event.GetId() < ID_EDIT_BUTTON0 || event.GetId() > ID_EDIT_BUTTON3) {
        // Skip passes a foreign id on to other handlers.
        event.Skip();
        return;
    }
    if (view == m_editView) {
        // A toggle button releases itself on a click; the chosen view stays pressed.
        UpdateEditToolbar();
        return;
    }
    m_editView = view < 0 || view > 3 ? 0 : view;
    UpdateEditToolbar();
}

void MainFrame::OnGroupLink(wxCommandEvent&)
{
    // Any non-zero value becomes 0. Both the link tool and a status field show this flag, so both
    // are refreshed.
    m_settings.m_groupLink = m_settings.m_groupLink != 0 ? 0 : 1;
    UpdateToolbars();
    UpdateStatusBar();
}

void MainFrame::ApplyMode()
{
    // Must precede the IsCorrupted test below, which reads the node.
    ForgetStaleSelection();
    // Only a chosen device's flag counts: with an array chosen the node member is stale.
    if (m_editorKind == 0 && m_editedNode != nullptr && m_editedNode->IsCorrupted())
        WarnCorruptedData(*m_editedNode);
    UpdateStatusBar();
    UpdateMenus();
    UpdateModeToolbar();
    RelabelEditToolbar();
    // RelabelEditToolbar reaches the canvas only if the edit toolbar exists; this call covers the
    // case where it does not.
    if (m_canvas != nullptr)
        m_canvas->UpdateEditMode();
    m_auiManager.Update();
    // The selection is handed to the panel again under the new mode. A refusal is reported for a
    // device but passed over for an array; pane visibility and m_editorOpen are left alone.
    if (m_editorKind == 0 && m_editedNode != nullptr && m_editorPanel != nullptr) {
        if (!m_editorPanel->ShowDevice(*this))
            ShowMessage(_("Device not editable."), _("Device check."), wxOK | wxICON_WARNING);
    } else if (m_editorKind == 1 && m_editedArray != nullptr && m_editorPanel != nullptr) {
        m_editorPanel->ShowDevice(*this);
    }
}

void MainFrame::UpdateMenus()
{
    // All three menus are needed; if one is missing, nothing is changed.
    if (m_workspaceMenu == nullptr || m_networkMenu == nullptr || m_deviceMenu == nullptr)
        return;
    switch (m_mode) {
    case sonvia::kModeSetup:
        m_workspaceMenu->Check(ID_SETUP_MODE, true);
        // Adding demo devices needs both setup mode and being offline, while removal needs only
        // setup mode.
        m_deviceMenu->Enable(ID_ADD_DEMO, !m_online);
        m_deviceMenu->Enable(ID_REMOVE_DEVICE, true);
        m_deviceMenu->Enable(ID_REMOVE_ALL, true);
        break;
    case sonvia::kModeEdit:
    case sonvia::kModeLive:
        m_workspaceMenu->Check(m_mode == sonvia::kModeEdit ? ID_EDIT_MODE : ID_LIVE_MODE, true);
        m_deviceMenu->Enable(ID_ADD_DEMO, false);
        m_deviceMenu->Enable(ID_REMOVE_DEVICE, false);
        m_deviceMenu->Enable(ID_REMOVE_ALL, false);
        break;
    default:
        break;
    }

    // Radio items: checking one clears the other.
    m_networkMenu->Check(m_online ? ID_ONLINE : ID_OFFLINE, true);
    m_networkMenu->Enable(ID_RESCAN, m_online);
    // These entries are found by label and may already have been deleted by the block below in an
    // earlier call, so the id is tested before use.
    const int config = m_networkMenu->FindItem(_("Network Configuration"));
    if (config != wxNOT_FOUND)
        m_networkMenu->Enable(config, !m_online);
    const int driverTest = m_networkMenu->FindItem(_("Network Driver Test"));
    if (driverTest != wxNOT_FOUND)
        m_networkMenu->Enable(driverTest, m_online);

    // Keeps the expert entries only with advanced mode on and an access level of 3 or more. Items
    // are destroyed, not hidden, so raising the level later does not bring them back here.
    if (!(m_options.m_advancedMode != 0 && m_options.m_accessLevel > 2)) {
        DeleteItemByLabel(m_networkMenu, "Network Configuration");
        DeleteItemByLabel(m_networkMenu, "Network Driver Test");
        if (m_reservedMenu != nullptr) {
            for (const char* label : {"MenuRD-2", "MenuRD-3", "MenuRD-4"})
                DeleteItemByLabel(m_reservedMenu, label);
            wxMenuBar* bar = GetMenuBar();
            for (size_t position = 0; bar != nullptr && position < bar->GetMenuCount(); ++position) {
                if (bar->GetMenu(position) == m_reservedMenu) {
                    // Remove hands ownership of the menu to the caller, hence the delete. The loop
                    // must stop here because the position and count have changed.
                    delete bar->Remove(position);
                    break;
                }
            }
            // Cleared so that the next call does not touch the deleted menu.
            m_reservedMenu = nullptr;
        }
    }
    Refresh();
}

void MainFrame::UpdateToolbars()
{
    if (m_actionToolBar == nullptr)
        return;
    // The bitmap shows the present state, while the tip names what a click will do: when online,
    // it reads "Go Offline".
    const auto setTool = [this](int id, const char* bitmap, const char* tip) {
        m_actionToolBar->SetToolBitmap(id, GetBitmapResource(bitmap));
        m_actionToolBar->SetToolShortHelp(id, wxGetTranslation(tip));
    };
    if (m_online)
        setTool(ID_TOOL_ONLINE, "Resources/Icn/it001.001", "Go Offline");
    else
        setTool(ID_TOOL_ONLINE, "Resources/Icn/it001b.001", "Go Online");
    if (m_settings.m_groupLink != 0)
        setTool(ID_TOOL_LINK, "Resources/Icn/it009.001", "Disable Group Link");
    else
        setTool(ID_TOOL_LINK, "Resources/Icn/it009b.001", "Enable Group Link");
    if (m_syncModeIcon != nullptr) {
        const wxBitmap picture =
            GetBitmapResource(m_settings.m_syncMaster != 0 ? "Resources/Icn/it013.001" : "Resources/Icn/it013b.001");
        // If the picture cannot be loaded, the previous icon stays.
        if (picture.IsOk())
            m_syncModeIcon->SetBitmap(picture);
    }
    m_actionToolBar->Realize();
    m_actionToolBar->Refresh();
}

void MainFrame::UpdateModeToolbar()
{
    // The range check guards the id sum below, where mode 1 gives ID_TOOL_SETUP + 1.
    if (m_modeToolBar == nullptr || m_mode < 0 || m_mode > 2)
        return;
    // Toggling a radio tool on releases the others of its group.
    m_modeToolBar->ToggleTool(ID_TOOL_SETUP + m_mode, true);
    m_modeToolBar->Refresh();
}

void MainFrame::RelabelEditToolbar()
{
    // Placed before the null check so the view is reset even without an edit toolbar.
    m_editView = 0;
    if (m_editToolBar == nullptr)
        return;
    for (int i = 0; i < 4; ++i) {
        wxToggleButton* button = m_editViewButtons[static_cast<size_t>(i)];
        if (button == nullptr)
            continue;
        const wxString label = EditViewLabel(i, m_mode < 0 || m_mode > 2 ? 0 : m_mode);
        button->SetLabel(label);
        button->SetValue(false);
        // In mode 2 only button 0 has a label, so the other three disappear. Button 0 has one in
        // every mode, which makes it a valid default.
        button->Show(!label.empty());
    }
    if (m_editViewButtons[0] != nullptr)
        m_editViewButtons[0]->SetValue(true);
    UpdateEditToolbar();
    m_editToolBar->Realize();
    m_editToolBar->Refresh();
}

void MainFrame::UpdateEditToolbar()
{
    // Callers set m_editView first, so the canvas and the buttons are updated for the same view.
    if (m_canvas != nullptr)
        m_canvas->UpdateEditMode();
    for (size_t i = 0; i < m_editViewButtons.size(); ++i) {
        wxToggleButton* button = m_editViewButtons[i];
        if (button == nullptr)
            continue;
        const bool pressed = static_cast<int>(i) == m_editView;
        // SetValue sends no toggle event, so this cannot re-enter OnEditView.
        button->SetValue(pressed);
        button->SetBackgroundColour(pressed ? wxColour(16, 20, 120) : wxColour(192, 192, 192));
        button->SetForegroundColour(pressed ? *wxWHITE : *wxBLACK);
        // A hidden button must not take the keyboard focus.
        if (pressed && button->IsShown())
            button->SetFocus();
    }
    if (m_editToolBar != nullptr)
        m_editToolBar->Refresh();
}

void MainFrame::UpdateStatusBar()
{
    // Fields 3 to 7 are written below, so at least 8 must exist.
    if (m_statusBar == nullptr || m_statusBar->GetFieldsCount() < 8)
        return;
    using sonvia::StatusText;
    // The first argument and the last are the same field number; the middle one picks the text, 0
    // for on and 1 for off.
    m_statusBar->SetStatusText(StatusText(3, m_online ? 0 : 1), 3);
    m_statusBar->SetStatusText(StatusText(4, m_settings.m_syncMaster != 0 ? 0 : 1), 4);
    m_statusBar->SetStatusText(StatusText(5, m_settings.m_groupLink != 0 ? 0 : 1), 5);
    m_statusBar->SetStatusText(StatusText(6, m_mode == 1 || m_mode == 2 ? static_cast<size_t>(m_mode) : 0), 6);
    // Modes 1 and 2 select their own text and anything else falls back to 0, so a negative mode
    // never reaches the cast.
    m_statusBar->SetStatusText(StatusText(7, m_options.m_advancedMode != 0 ? 0 : 1), 7);
    Refresh();
}

void MainFrame::ShowSyncProgress(int kind)
{
    if (m_statusBar == nullptr || m_syncGauge == nullptr)
        return;
    // Kind 2 sets the busy text and starts the gauge moving, and kind 1 moves it on without
    // touching the text. Each Pulse advances only a little, so progress needs repeated calls.
    if (kind == 2) {
        m_statusBar->SetStatusText(sonvia::StatusText(0, 1), 0);
        m_syncGauge->Pulse();
    } else if (kind == 1) {
        m_syncGauge->Pulse();
    } else {
        m_statusBar->SetStatusText(sonvia::StatusText(0, 0), 0);
        // Any other kind ends the progress: setting a value takes the gauge out of its pulsing
        // state.
        m_syncGauge->SetValue(1);
    }
}

#pragma once

#include <functional>

#include <wx/scrolwin.h>

#include "widgets/InputWatch.h"

class CBaseEditorNotebook;
class wxAuiTabCtrl;
class wxBoxSizer;
class wxKeyEvent;

namespace sonvia {
class MainWindow;
}

// The scrolled window of the main window's editor pane ("EditNotebook"). It holds the
// editor notebook of the selected device or array, captions the pane from it, and keeps
// the tab the user last had open across notebooks. The notebook fills what the pane shows,
// so that its own layout keeps its tab row at its foot; a page that does not fit scrolls
// inside itself. Any window can host the pane; the caption goes to the pane of the docking
// manager that manages the host, when there is one.
class CEditorPanel : public wxScrolledWindow {
public:
    static constexpr int kWindowId = 10148;
    static constexpr int kMinNotebookWidth = 1320;
    // The notebook's least height.
    static constexpr int kNotebookHeight = 300;

    CEditorPanel() = default;
    ~CEditorPanel() override;

    // Only the parent is used: window id 10148, name "panel", then CreateControls.
    bool Create(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
    void CreateControls();

    // Replaces the notebook by one of the class that the device-type table names for the
    // selected device or array. False, with the previous notebook kept as it was, when the
    // type has no editor class or the name is no registered notebook class.
    bool ShowDevice(sonvia::MainWindow& mainWindow);
    // Switches the device's live data off and removes the notebook.
    void CloseEditor();
    // Writes the notebook's caption into the pane's title bar.
    void RefreshCaption();
    // Hands refresh codes to the notebook, when there is one.
    void UpdatePages(int node, int channel, int block, int reg);

    CBaseEditorNotebook* GetNotebook() const { return m_notebook; }
    int GetDeviceType() const { return m_deviceType; }
    int GetLastSection() const { return m_lastSection; }
    // The tab the user last entered; notebooks that build tabs read and write it.
    int GetRememberedTab() const { return m_rememberedTab; }
    void SetRememberedTab(int tab) { m_rememberedTab = tab; }

    // The size a notebook is made with on a screen of that width; it then fills the pane.
    static wxSize NotebookSize(int screenWidth);

    // The height of this window that shows the notebook's tallest page whole; 0 without a
    // notebook. Measured once for each notebook: a tab change changes nothing.
    int WantedHeight() const;
    // Set by the host: fits the pane to WantedHeight; true when it laid the window out.
    std::function<bool()> onHeightWanted;
    // The notebook's tab row.
    wxAuiTabCtrl* GetTabRow() const;

    // The notebook gets the pane's whole view, and never less than its least size, whether
    // or not the toolkit shows the pane's scroll bars yet.
    // Kept: a content panel inside the pages takes nothing of the pane's own layout away.
    bool Layout() override;
    // The toolkit reads the window's Tab order only when the window's children change, not
    // when the pane shows: the pane answers as if shown and holding a notebook, so that one
    // opened later is not left out. A hidden pane is passed by.
    bool AcceptsFocusFromKeyboard() const override { return true; }

protected:
    // A control the user clicks is in view already: only the keyboard scrolls to one.
    bool ShouldScrollToChildOnFocus(wxWindow* child) override;

private:
    void OnPanelNotify(wxCommandEvent& event);
    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp change the page from anywhere
    // in the editor.
    void OnCharHook(wxKeyEvent& event);
    // Puts the notebook's caption in the pane's record; true when it changed.
    bool SetCaption();
    // The notebook's least size: 300 high and wide enough to show its whole tab row.
    wxSize LeastNotebookSize() const;
    // The height the tallest page of the notebook needs for its content.
    int TallestPage() const;
    void SetScrolling();
    void DeleteNotebook();

    int m_deviceType = 0;
    int m_lastSection = 0;
    int m_rememberedTab = 0;
    // What the notebook's tallest page needs, with its tab row and frame.
    int m_wantedHeight = 0;
    sonvia::InputWatch m_inputWatch;
    sonvia::MainWindow* m_mainWindow = nullptr;
    wxBoxSizer* m_mainSizer = nullptr;
    wxBoxSizer* m_notebookRow = nullptr;
    CBaseEditorNotebook* m_notebook = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CEditorPanel);
    wxDECLARE_EVENT_TABLE();
};

#pragma once

#include <functional>

#include <wx/scrolwin.h>

class CBaseEditorNotebook;
class wxAuiNotebookEvent;
class wxBoxSizer;
class wxSizerItem;

namespace sonvia {
class MainWindow;
}

// The scrolled window of the main window's editor pane ("EditNotebook"). It holds the
// editor notebook of the selected device or array, captions the pane from it, and keeps
// the tab the user last had open across notebooks. Any window can host it; the caption
// goes to the pane of the docking manager that manages the host, when there is one.
class CEditorPanel : public wxScrolledWindow {
public:
    static constexpr int kWindowId = 10148;
    static constexpr int kMinNotebookWidth = 1320;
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

    // Width of the notebook on a screen of that width.
    static wxSize NotebookSize(int screenWidth);

    // The height of this window that shows the current page whole; 0 without a notebook.
    int WantedHeight() const;
    // Fits the current page to the pane's width, then makes the notebook as tall as the page
    // needs, measured as laid out now, so that a lower pane scrolls to the page's foot; runs
    // onHeightWanted when that changed.
    void FitCurrentPage();
    std::function<void()> onHeightWanted;

protected:
    // A control the user clicks is in view already: only the keyboard scrolls to one.
    bool ShouldScrollToChildOnFocus(wxWindow* child) override;

private:
    void OnPanelNotify(wxCommandEvent& event);
    void OnPageChanged(wxAuiNotebookEvent& event);
    // Lays the notebook and its pages out in the pane as it stands.
    void LayOutContent();
    void SetScrolling();
    // GTK draws an overlay scroll bar over the window's foot, where the tab row is, and makes
    // it full size when the pointer comes near: the room kept free under the notebook while
    // the pane scrolls sideways. A classic bar takes room of its own.
    int OverlayBarRoom() const;
    void DeleteNotebook();

    int m_deviceType = 0;
    int m_lastSection = 0;
    int m_rememberedTab = 0;
    // The client width the current page was last fitted to.
    int m_fittedWidth = 0;
    bool m_fitPending = false;
    sonvia::MainWindow* m_mainWindow = nullptr;
    wxBoxSizer* m_mainSizer = nullptr;
    wxBoxSizer* m_notebookRow = nullptr;
    wxSizerItem* m_foot = nullptr;
    CBaseEditorNotebook* m_notebook = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CEditorPanel);
    wxDECLARE_EVENT_TABLE();
};

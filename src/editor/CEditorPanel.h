#pragma once

#include <functional>

#include <wx/scrolwin.h>

class CBaseEditorNotebook;
class wxAuiNotebookEvent;
class wxAuiTabCtrl;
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

    // The height of this window that shows every page of the notebook whole; 0 without a
    // notebook.
    int WantedHeight() const;
    // Fits the current page to the pane's width and measures it again: a page whose content
    // grew makes the notebook taller, so that a lower pane scrolls to the page's foot. Runs
    // onHeightWanted, at once, when the wanted height changed.
    void FitCurrentPage();
    // The host fits the pane to WantedHeight; true when it laid the window out.
    std::function<bool()> onHeightWanted;
    // The notebook's tab row: kept at the foot of what the pane shows, over the page, while
    // the page is taller than the pane.
    wxAuiTabCtrl* GetTabRow() const;

    // Scrolling moves the notebook; the tab row stays where the pane shows it.
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;

protected:
    // A control the user clicks is in view already: only the keyboard scrolls to one.
    bool ShouldScrollToChildOnFocus(wxWindow* child) override;

private:
    void OnPanelNotify(wxCommandEvent& event);
    void OnPageChanging(wxAuiNotebookEvent& event);
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnSize(wxSizeEvent& event);
    // Puts the notebook's caption in the pane's record; true when it changed.
    bool SetCaption();
    // Lays a new notebook out once for all its pages: as tall as its tallest page.
    void LayOutNotebook();
    // FitCurrentPage without telling the host; true when the wanted height changed.
    bool RefitCurrentPage();
    // Fits the page to the width the pane shows and lays it out; the height it needs.
    int FitPage(wxWindow& page);
    // Gives the notebook the height its pages need and lays the pane out; true when the
    // wanted height changed.
    bool SetPageHeight(int height);
    void LayOutPane();
    void PinTabRow();
    // A page whose content fits the pane shows from its left edge.
    void ScrollHomeIfFits(wxWindow& page);
    void SetScrolling();
    // GTK draws an overlay scroll bar over the window's foot, where the tab row is, and makes
    // it full size when the pointer comes near: the room kept free under the notebook while
    // the pane scrolls sideways.
    int OverlayBarRoom() const;
    void DeleteNotebook();

    int m_deviceType = 0;
    int m_lastSection = 0;
    int m_rememberedTab = 0;
    // The whole size the pane was last laid out in.
    wxSize m_laidOut;
    // The height the tallest page of the notebook needs.
    int m_pageHeight = 0;
    // Where the notebook lays its tab row out, at its foot.
    int m_tabRowFoot = 0;
    // Frozen from the notebook's page-changing event to its page-changed one.
    bool m_thawOnChange = false;
    sonvia::MainWindow* m_mainWindow = nullptr;
    wxBoxSizer* m_mainSizer = nullptr;
    wxBoxSizer* m_notebookRow = nullptr;
    wxSizerItem* m_foot = nullptr;
    wxWindow* m_band = nullptr;
    CBaseEditorNotebook* m_notebook = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CEditorPanel);
    wxDECLARE_EVENT_TABLE();
};

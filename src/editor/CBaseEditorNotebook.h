#pragma once

#include <wx/aui/auibook.h>

class CArrayShape;
class CBaseEditorPage;
class CDeviceNode;
class COptions;

// Base of every editor notebook. The editor pane creates a notebook by the class name of
// the device-type table (default construction through its class information), then calls
// CreateEditor; the notebook builds its tabs there. Operations the pane, the network and
// the notebooks themselves call whatever the device family.
class CBaseEditorNotebook : public wxAuiNotebook {
public:
    // Every family's notebook: tabs at the bottom, scroll buttons when they do not fit.
    static constexpr long kNotebookStyle =
        wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE | wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_BOTTOM;
    static constexpr long kPageStyle = wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE;
    static constexpr int kPageWidth = 500;
    static constexpr int kPageHeight = 200;

    CBaseEditorNotebook() = default;
    ~CBaseEditorNotebook() override = default;

    // Creates the window on the edited device (node) or array, with the size the pane
    // computed. The base creates a plain notebook; families override it and build their
    // tabs. False leaves the pane without this notebook.
    virtual bool CreateEditor(wxWindow* parent, CDeviceNode* node, CArrayShape* array, const wxSize& size);

    virtual void ApplyAccessLevel(const COptions& options, int lockType);
    // Switches the device's live data off; the pane calls it when the editor closes.
    virtual void StopLiveData();
    // Refresh codes: node, channel, block, register; 256 in any place is "all".
    virtual void UpdatePages(int node, int channel, int block, int reg);
    virtual void SetInfoText(wxString text);
    virtual void SetStatusText(wxString text);
    virtual void SetDeviceNode(CDeviceNode* node);
    // The text of the editor pane's title bar; empty unless a family gives one.
    virtual wxString GetCaption();

    // A page change is drawn once, the tab row with the page it shows: the notebook draws
    // its tab row at once as it sizes it, before it shows the page. Vetoed or not, the
    // drawing is held for the call only.
    int SetSelection(size_t page) override;
    int ChangeSelection(size_t page) override;

    CDeviceNode* GetEditedNode() const { return m_node; }
    CArrayShape* GetEditedArray() const { return m_array; }

    // While the pane makes the notebook and lays it out: its pages do not have their size yet.
    // Tells every page, and each page made meanwhile.
    void SetOpening(bool opening);
    bool IsOpening() const { return m_opening; }

    // Creates a page (500 x 200) by its class name on this notebook's node or array; null
    // when the name names no registered page class or the page could not be created. The
    // caller adds it as a tab.
    CBaseEditorPage* CreatePageByName(const wxString& className);

protected:
    // Creates the notebook window itself.
    bool CreateNotebookWindow(wxWindow* parent, const wxSize& size, long style = kNotebookStyle);

    CDeviceNode* m_node = nullptr;
    CArrayShape* m_array = nullptr;

private:
    bool m_opening = false;

    // Takes every notification that reaches the notebook: families dispatch in their own
    // tables, which come first; what they leave ends here.
    void OnPanelNotify(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(CBaseEditorNotebook);
    wxDECLARE_EVENT_TABLE();
};

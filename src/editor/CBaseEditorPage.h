#pragma once

#include <wx/panel.h>
#include <wx/scrolwin.h>
#include "widgets/InputWatch.h"
#include "widgets/SharedTimer.h"

class CArrayShape;
class CDeviceNode;
class COptions;

// Base of every editor page: a panel on one device (node) or one array, with a page timer
// that ticks every second once Create has run. The notebook that creates a page by class
// name sets node or array before it calls Create. A page larger than the notebook shows it
// scrolls inside itself, both ways.
class CBaseEditorPage : public wxScrolled<wxPanel> {
public:
    static constexpr int kTimerPeriodMs = 1000;
    // Pixels a scroll step of the page moves, by the wheel or the arrow of a scroll bar.
    static constexpr int kScrollStep = 10;

    CBaseEditorPage() = default;
    ~CBaseEditorPage() override;

    // Starts the page timer, then creates the panel window (name "panel"). Families run
    // their own checks first and build the page after it.
    virtual bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    virtual void ResetPageControls();
    virtual void BuildPage();
    virtual void OnTimer(wxTimerEvent& event);
    // A page the notebook hides is skipped, with all its windows, on every wake-up of the
    // event loop; it is visited again once shown.
    bool SendIdleEvents(wxIdleEvent& event) override;
    // Refresh codes: node, channel, block, register; 256 in any place is "all".
    virtual void UpdatePage(int node, int channel, int block, int reg);
    virtual void ApplyAccessLevel(const COptions& options, int lockType);
    virtual void RefreshMeters();
    virtual void ClearMeters();
    // The width the page shows its content in; a page with a plot fits the plot into it.
    // The page calls it whenever its width changes.
    virtual void FitToWidth(int width);

    // The room the page's content takes: what its sizer holds and the margin drawn around it.
    wxSize ContentSize() const;
    // Lays the content out in the scrolled area, which follows the content's size, at the
    // place the page is scrolled to.
    // Kept, not one content panel per page: the families' panels are the page's own children.
    bool Layout() override;
    wxSize GetBestVirtualSize() const override;
    // The content moves with its sizer. The toolkit's own scrolling of a window's pixels
    // would move the page's hidden windows too, which the toolkit refuses.
    // Kept for the same reason as Layout: a content panel would be the panels' parent.
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;
    // Scrolls the page so that the window inside it shows whole; not along an axis where it
    // is larger than the page's view.
    void ScrollIntoView(const wxWindow& window);

    const sonvia::SharedTimer& GetPageTimer() const { return m_pageTimer; }

    // Set by the notebook while it is made and laid out: the page has not its size yet, and
    // the focus put into it scrolls nothing.
    void SetOpening(bool opening) { m_opening = opening; }

    // The page step of a notification: a page with a token puts it in front of the text,
    // does its own part and posts the event on to the notebook. Posting sends a copy, so
    // the handler's event ends at the page.
    static void SetPageToken(wxCommandEvent& event, const wxString& pageToken);
    void PostToNotebook(const wxCommandEvent& event);

    // Not owned.
    CDeviceNode* m_node = nullptr;
    CArrayShape* m_array = nullptr;

protected:
    // The page scrolls a focused control into view itself (OnChildFocus), not the toolkit.
    bool ShouldScrollToChildOnFocus(wxWindow* child) override;
    // The page asks for the room its whole content takes; it may get less, and scrolls then.
    wxSize DoGetBestSize() const override;
    // Room right and below the sizer's content for what the page draws around it.
    virtual wxSize ContentMargin() const;

private:
    void OnPageTimer(wxTimerEvent& event);
    void OnSize(wxSizeEvent& event);
    // Scrolls the control that takes the focus into view whole where it fits, which the
    // toolkit's own scrolling does not; a control the user clicks is in view already: only
    // the keyboard scrolls to one.
    void OnChildFocus(wxChildFocusEvent& event);

    sonvia::SharedTimer m_pageTimer;
    int m_fittedWidth = -1;
    bool m_opening = false;
    sonvia::InputWatch m_inputWatch;

    wxDECLARE_DYNAMIC_CLASS(CBaseEditorPage);
    wxDECLARE_EVENT_TABLE();
};

#pragma once

#include <wx/panel.h>
#include "widgets/SharedTimer.h"

class CArrayShape;
class CDeviceNode;
class COptions;

// Base of every editor page: a panel on one device (node) or one array, with a page timer
// that ticks every second once Create has run. The notebook that creates a page by class
// name sets node or array before it calls Create.
class CBaseEditorPage : public wxPanel {
public:
    static constexpr int kTimerPeriodMs = 1000;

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
    // The width that the window showing the page has for it; a page with a plot fits the
    // plot into it.
    virtual void FitToWidth(int width);

    const sonvia::SharedTimer& GetPageTimer() const { return m_pageTimer; }

    // The page step of a notification: a page with a token puts it in front of the text,
    // does its own part and posts the event on to the notebook. Posting sends a copy, so
    // the handler's event ends at the page.
    static void SetPageToken(wxCommandEvent& event, const wxString& pageToken);
    void PostToNotebook(const wxCommandEvent& event);

    // Not owned.
    CDeviceNode* m_node = nullptr;
    CArrayShape* m_array = nullptr;

private:
    void OnPageTimer(wxTimerEvent& event);

    sonvia::SharedTimer m_pageTimer;

    wxDECLARE_DYNAMIC_CLASS(CBaseEditorPage);
    wxDECLARE_EVENT_TABLE();
};

namespace sonvia {

// Goes up from a page whose content took another size after the page was laid out, so
// that the window holding the notebook measures the page again.
wxDECLARE_EVENT(EVT_PAGE_CONTENT_RESIZED, wxCommandEvent);
void NotifyContentResized(wxWindow& page);

} // namespace sonvia

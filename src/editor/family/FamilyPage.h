#pragma once

#include <initializer_list>
#include <vector>

#include <wx/colour.h>

#include "editor/CBaseEditorPage.h"

class BrisaNodeStatepanel;
class CDeviceData;
class CGlobalInfo;
class wxBoxSizer;
class wxDC;
class wxSizer;
class wxStaticText;

namespace sonvia {

class MainWindow;

// What a page's timer does: refresh the state strip, or also clear the meters while the
// device is not connected, or nothing.
enum class PageTimer { Strip, StripAndMeters, None };

// What a page class takes from its family: the node-state strip at the left or none,
// the direction of its top sizer, the colour of its frames, the token it puts in front of
// its panels' notifications (null lets them travel on unchanged) and its timer. With
// `createBuilds` Create takes the node's device data and builds the page; without, Create
// only makes the window and the creator sets node and device data before BuildPage.
struct PageRow {
    bool stateStrip;
    int topSizer;
    wxColour (*frameColour)(int type);
    const char* token;
    PageTimer timer;
    bool createBuilds = true;
};

// Base of the family pages over the device's data: one Create, the top sizer with the
// node-state strip, the page timer, the frames around panel groups, the access and lock
// rules and the pass-on of panel notifications with the page's token. Pages add their
// panels in BuildBody.
class FamilyPage : public CBaseEditorPage {
public:
    // Rows that build on Create: no node, false and no window; otherwise the window, then
    // BuildPage, size hints fitted to the sizer, centred on the parent. Other rows: the
    // window alone.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) override;
    // Colours, top sizer, strip; then the page's body; then the common tail (full refresh
    // and access) when the page asks for it. A page whose creator sets its data builds
    // nothing without node and device data.
    void BuildPage() override;
    void ResetPageControls() override;
    void OnTimer(wxTimerEvent& event) override;
    // To the first control that takes the keyboard; where none does, the page holds it.
    void SetFocus() override;

    virtual const PageRow& Row() const = 0;
    // The main window of the page's settings and access level: its node's.
    virtual MainWindow* GetMainWindow() const;
    const char* PageToken() const { return Row().token; }

    BrisaNodeStatepanel* GetStrip() const { return m_strip; }
    CDeviceData* GetPageDeviceData() const { return m_deviceData; }
    // For pages whose creator sets node and device data (not owned).
    void SetPageData(CDeviceNode* node, CDeviceData* data)
    {
        m_node = node;
        m_deviceData = data;
    }
    wxBoxSizer* GetTopSizer() const { return m_topSizer; }

    // The frames DrawFrames draws, in page coordinates.
    virtual std::vector<wxRect> FrameRects() const { return {}; }
    wxColour GetFrameColour() const;
    // Clears to the background and draws the frames, 2 pixels wide in the frame colour.
    void DrawFrames(wxDC& dc);

    // The bold title of a column or box (id wxID_STATIC, name "staticText").
    static wxStaticText* MakeTitle(wxWindow* parent, const wxString& label, long style);

protected:
    // Takes what the page edits before its window is made; false: no window. The node's
    // device data, none without a node.
    virtual bool TakePageData();
    // The window id of the node-state strip.
    virtual wxWindowID StripId() const { return wxID_ANY; }
    // The page's own main row and panels, after the common head.
    virtual void BuildBody() {}
    // Whether BuildPage ends with the full refresh and the access step.
    virtual bool RunsCommonTail() const { return true; }
    // A notification from a panel; the default passes it on with the page token, or lets
    // it travel on without one.
    virtual void HandlePanelNotify(wxCommandEvent& event);

    // Whether refresh codes are for this page's node (256: every node).
    bool IsForMe(int node) const;

    // The access rule on one section: `windows` are shown, hidden, enabled and disabled;
    // `captions` only shown and hidden.
    static void ApplySection(const COptions& options, const CGlobalInfo& flags,
                             std::initializer_list<wxWindow*> windows, std::initializer_list<wxWindow*> captions);
    // The lock rule on the whole page.
    void ApplyLock(const COptions& options, int lockType);
    // The access options of the node's main window; the defaults without one.
    const COptions& CurrentAccessOptions() const;

    static wxRect SizerRect(const wxSizer* sizer);
    // The frames' pen reaches beyond their boxes, and some frames are drawn larger.
    wxSize ContentMargin() const override;

    CDeviceData* m_deviceData = nullptr;
    BrisaNodeStatepanel* m_strip = nullptr;
    wxBoxSizer* m_topSizer = nullptr;

private:
    void OnPaint(wxPaintEvent& event);
    void OnFocusChange(wxFocusEvent& event);
    void OnPanelNotify(wxCommandEvent& event);

    wxDECLARE_ABSTRACT_CLASS(FamilyPage);
    wxDECLARE_EVENT_TABLE();
};

} // namespace sonvia

#pragma once

#include <initializer_list>
#include <vector>

#include <wx/colour.h>

#include "editor/CBaseEditorPage.h"

class BrisaNodeStatepanel;
class CCoreDeviceData;
class CCoreinputch;
class CCoreoutputch;
class CDeviceData;
class CGlobalInfo;
class wxBoxSizer;
class wxDC;
class wxSizer;
class wxStaticText;

namespace sonvia {

// What the satellite and subwoofer pages differ in: how many output ways they show and
// the colour of their frames.
struct CabinetTraits {
    int outputs;
    bool subwoofer;
};

inline constexpr CabinetTraits kSatelliteCabinet{2, false};
inline constexpr CabinetTraits kSubwooferCabinet{1, true};

// Satellite frames take the device model's colour, subwoofer frames are green.
wxColour FrameColour(const CabinetTraits& cabinet, int type);

// What a page's timer does: refresh the state strip, or also clear the meters while the
// device is not connected.
enum class PageTimer { Strip, StripAndMeters };

// Base of the loudspeaker pages: one Create, the node-state strip at the left, the page
// timer, the frames around panel groups, the access and lock rules and the pass-on of
// panel notifications with the page's token. Pages add their main row in BuildBody.
class SpeakerPage : public CBaseEditorPage {
public:
    // No node: false and no window. Otherwise the window, then BuildPage, size hints
    // fitted to the sizer, centred on the parent.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) override;
    // Colours, top sizer, strip; then the page's body; then the common tail (full refresh
    // and access) when the page asks for it.
    void BuildPage() override;
    void ResetPageControls() override;
    void OnTimer(wxTimerEvent& event) override;

    virtual const CabinetTraits& Cabinet() const = 0;
    // The token put in front of the panels' notifications; null lets them travel on
    // unchanged.
    virtual const char* PageToken() const { return nullptr; }
    virtual PageTimer TimerKind() const { return PageTimer::Strip; }

    BrisaNodeStatepanel* GetStrip() const { return m_strip; }
    CDeviceData* GetPageDeviceData() const { return m_deviceData; }
    wxBoxSizer* GetTopSizer() const { return m_topSizer; }

    // The frames DrawFrames draws, in page coordinates.
    virtual std::vector<wxRect> FrameRects() const { return {}; }
    wxColour GetFrameColour() const;

    // The bold title of a column or box (id wxID_STATIC, name "staticText").
    static wxStaticText* MakeTitle(wxWindow* parent, const wxString& label, long style);

protected:
    // The page's own main row and panels, after the common head.
    virtual void BuildBody() {}
    // Whether BuildPage ends with the full refresh and the access step.
    virtual bool RunsCommonTail() const { return true; }
    // A notification from a panel; the default passes it on with the page token, or lets
    // it travel on without one.
    virtual void HandlePanelNotify(wxCommandEvent& event);

    // The loudspeaker core's channels; null when the device data are of another kind.
    CCoreDeviceData* CoreData() const;
    CCoreinputch* Input() const;
    CCoreoutputch* Output(int index) const;

    // Whether refresh codes are for this page's node (256: every node).
    bool IsForMe(int node) const;

    // The access rule on one section: `windows` are shown, hidden, enabled and disabled;
    // `captions` only shown and hidden.
    static void ApplySection(const COptions& options, const CGlobalInfo& flags,
                             std::initializer_list<wxWindow*> windows, std::initializer_list<wxWindow*> captions);
    // The lock rule on the whole page.
    void ApplyLock(const COptions& options, int lockType);

    static wxRect SizerRect(const wxSizer* sizer);

    void DrawFrames(wxDC& dc);

    CDeviceData* m_deviceData = nullptr;
    BrisaNodeStatepanel* m_strip = nullptr;
    wxBoxSizer* m_topSizer = nullptr;

private:
    void OnPaint(wxPaintEvent& event);
    void OnPanelNotify(wxCommandEvent& event);

    wxDECLARE_ABSTRACT_CLASS(SpeakerPage);
    wxDECLARE_EVENT_TABLE();
};

} // namespace sonvia

// A thin loudspeaker page class registered by name: a base page, its cabinet, token and
// timer.
#define SONVIA_SPEAKER_PAGE(Name, Base, CabinetRow, Token, Timer)                            \
    class Name : public Base {                                                               \
    public:                                                                                  \
        const sonvia::CabinetTraits& Cabinet() const override { return CabinetRow; }         \
        const char* PageToken() const override { return Token; }                             \
        sonvia::PageTimer TimerKind() const override { return sonvia::PageTimer::Timer; }    \
                                                                                             \
    private:                                                                                 \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                       \
    };

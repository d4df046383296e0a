#include "editor/CBaseEditorPage.h"

#include <wx/sizer.h>

#include "panels/common/NotifyText.h"
#include "widgets/SidewaysWheel.h"

// Registered as a panel, as every page is; the scrolling comes with the C++ base.
wxIMPLEMENT_DYNAMIC_CLASS(CBaseEditorPage, wxPanel);

wxBEGIN_EVENT_TABLE(CBaseEditorPage, wxPanel)
    EVT_TIMER(wxID_ANY, CBaseEditorPage::OnPageTimer)
    EVT_SIZE(CBaseEditorPage::OnSize)
    EVT_CHILD_FOCUS(CBaseEditorPage::OnChildFocus)
wxEND_EVENT_TABLE()

namespace {

// The pixels the view moves along one axis so that [start, end) of the content, measured
// from the view's start `scrolled` pixels into the content, lies in the view; none when it
// cannot lie there whole. A range that shows from the content's start shows from there,
// with the headings before it.
int ViewShift(int start, int end, int view, int scrolled)
{
    if (end - start > view)
        return 0;
    if (end + scrolled <= view)
        return -scrolled;
    if (start < 0)
        return start;
    return end > view ? end - view : 0;
}

// View start units for a shift in pixels, rounded away from the current start.
int UnitsFor(int shift, int step)
{
    return shift >= 0 ? (shift + step - 1) / step : -((-shift + step - 1) / step);
}

} // namespace

CBaseEditorPage::~CBaseEditorPage()
{
    if (m_pageTimer.IsRunning())
        m_pageTimer.Stop();
}

bool CBaseEditorPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    m_pageTimer.SetOwner(this, wxID_ANY);
    m_pageTimer.Start(kTimerPeriodMs, wxTIMER_CONTINUOUS);
    if (!wxScrolled<wxPanel>::Create(parent, id, pos, size, style | wxHSCROLL | wxVSCROLL, "panel"))
        return false;
    SetScrollRate(kScrollStep, kScrollStep);
    sonvia::ScrollSidewaysOnShiftWheel(*this);
    return true;
}

void CBaseEditorPage::ResetPageControls() {}

void CBaseEditorPage::BuildPage() {}

void CBaseEditorPage::OnTimer(wxTimerEvent&) {}

void CBaseEditorPage::UpdatePage(int, int, int, int) {}

void CBaseEditorPage::ApplyAccessLevel(const COptions&, int) {}

void CBaseEditorPage::RefreshMeters() {}

void CBaseEditorPage::ClearMeters() {}

void CBaseEditorPage::FitToWidth(int) {}

wxSize CBaseEditorPage::ContentMargin() const
{
    return wxSize();
}

wxSize CBaseEditorPage::ContentSize() const
{
    return GetSizer() != nullptr ? GetSizer()->CalcMin() + ContentMargin() : wxSize();
}

wxSize CBaseEditorPage::GetBestVirtualSize() const
{
    wxSize size = GetClientSize();
    size.IncTo(ContentSize());
    return size;
}

bool CBaseEditorPage::Layout()
{
    wxSizer* sizer = GetSizer();
    if (sizer == nullptr)
        return wxScrolled<wxPanel>::Layout();
    // The scrolled area grows and shrinks with the content; setting it lays the page out.
    const wxSize wanted = GetBestVirtualSize();
    if (wanted != GetVirtualSize()) {
        SetVirtualSize(wanted);
        return true;
    }
    // The content takes the whole scrolled area but its margin, whether or not the toolkit
    // shows its scroll bars yet.
    sizer->SetDimension(CalcScrolledPosition(wxPoint(0, 0)), wanted - ContentMargin());
    return true;
}

void CBaseEditorPage::ScrollWindow(int dx, int dy, const wxRect*)
{
    // Called before the scrolled position is taken over: the content moves on from where it
    // stands.
    if (wxSizer* sizer = GetSizer())
        sizer->SetDimension(sizer->GetPosition() + wxPoint(dx, dy), GetVirtualSize() - ContentMargin());
    Refresh();
}

void CBaseEditorPage::OnSize(wxSizeEvent& event)
{
    // The scrolled area and the layout follow once this handler is done.
    event.Skip();
    const int width = GetClientSize().x;
    if (width != m_fittedWidth) {
        m_fittedWidth = width;
        FitToWidth(width);
    }
}

wxSize CBaseEditorPage::DoGetBestSize() const
{
    if (GetSizer() == nullptr)
        return wxScrolled<wxPanel>::DoGetBestSize();
    return ClientToWindowSize(ContentSize());
}

void CBaseEditorPage::ScrollIntoView(const wxWindow& window)
{
    const wxRect rect(ScreenToClient(window.GetScreenPosition()), window.GetSize());
    const wxSize view = GetClientSize();
    const wxPoint start = GetViewStart();
    const wxPoint scrolled = CalcUnscrolledPosition(wxPoint(0, 0));
    const int dx = ViewShift(rect.x, rect.GetRight() + 1, view.x, scrolled.x);
    const int dy = ViewShift(rect.y, rect.GetBottom() + 1, view.y, scrolled.y);
    if (dx == 0 && dy == 0)
        return;
    Scroll(start.x + UnitsFor(dx, kScrollStep), start.y + UnitsFor(dy, kScrollStep));
}

void CBaseEditorPage::OnChildFocus(wxChildFocusEvent& event)
{
    event.Skip();
    // The window that takes the focus: the toolkit tells the page before it moves it.
    wxWindow* focus = event.GetWindow();
    if (focus != nullptr && focus != this && IsDescendant(focus) && !m_opening &&
        !sonvia::InputWatch::LastWasMouse())
        ScrollIntoView(*focus);
}

bool CBaseEditorPage::ShouldScrollToChildOnFocus(wxWindow*)
{
    return false;
}

void CBaseEditorPage::SetPageToken(wxCommandEvent& event, const wxString& pageToken)
{
    event.SetString(sonvia::PrefixToken(pageToken, event.GetString()));
}

void CBaseEditorPage::PostToNotebook(const wxCommandEvent& event)
{
    if (wxWindow* notebook = GetParent())
        wxPostEvent(notebook, event);
}

bool CBaseEditorPage::SendIdleEvents(wxIdleEvent& event)
{
    return IsShown() && wxPanel::SendIdleEvents(event);
}

void CBaseEditorPage::OnPageTimer(wxTimerEvent& event)
{
    OnTimer(event);
}

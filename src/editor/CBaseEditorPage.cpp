#include "editor/CBaseEditorPage.h"

#include <wx/mousestate.h>
#include <wx/sizer.h>

#include "panels/common/NotifyText.h"

// Registered as a panel, as every page is; the scrolling comes with the C++ base.
wxIMPLEMENT_DYNAMIC_CLASS(CBaseEditorPage, wxPanel);

wxBEGIN_EVENT_TABLE(CBaseEditorPage, wxPanel)
    EVT_TIMER(wxID_ANY, CBaseEditorPage::OnPageTimer)
    EVT_SIZE(CBaseEditorPage::OnSize)
wxEND_EVENT_TABLE()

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

bool CBaseEditorPage::Layout()
{
    // The scrolled area grows and shrinks with the content; setting it lays the page out.
    if (GetSizer() != nullptr) {
        const wxSize wanted = GetBestVirtualSize();
        if (wanted != GetVirtualSize()) {
            SetVirtualSize(wanted);
            return true;
        }
    }
    m_laidOutAt = CalcScrolledPosition(wxPoint(0, 0));
    return wxScrolled<wxPanel>::Layout();
}

wxPoint CBaseEditorPage::ScrolledSinceLayout() const
{
    return CalcScrolledPosition(wxPoint(0, 0)) - m_laidOutAt;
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
    return ClientToWindowSize(GetSizer()->CalcMin());
}

bool CBaseEditorPage::ShouldScrollToChildOnFocus(wxWindow*)
{
    return !wxGetMouseState().ButtonIsDown(wxMOUSE_BTN_ANY);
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

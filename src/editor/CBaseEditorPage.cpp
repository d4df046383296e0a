#include "editor/CBaseEditorPage.h"

#include "panels/common/NotifyText.h"

wxIMPLEMENT_DYNAMIC_CLASS(CBaseEditorPage, wxPanel);

namespace sonvia {

wxDEFINE_EVENT(EVT_PAGE_CONTENT_RESIZED, wxCommandEvent);

void NotifyContentResized(wxWindow& page)
{
    wxCommandEvent event(EVT_PAGE_CONTENT_RESIZED, page.GetId());
    event.SetEventObject(&page);
    page.ProcessWindowEvent(event);
}

} // namespace sonvia

wxBEGIN_EVENT_TABLE(CBaseEditorPage, wxPanel)
    EVT_TIMER(wxID_ANY, CBaseEditorPage::OnPageTimer)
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
    return wxPanel::Create(parent, id, pos, size, style, "panel");
}

void CBaseEditorPage::ResetPageControls() {}

void CBaseEditorPage::BuildPage() {}

void CBaseEditorPage::OnTimer(wxTimerEvent&) {}

void CBaseEditorPage::UpdatePage(int, int, int, int) {}

void CBaseEditorPage::ApplyAccessLevel(const COptions&, int) {}

void CBaseEditorPage::RefreshMeters() {}

void CBaseEditorPage::ClearMeters() {}

void CBaseEditorPage::FitToWidth(int) {}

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

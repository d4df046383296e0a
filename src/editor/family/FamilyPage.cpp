#include "editor/family/FamilyPage.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "appstate/MainWindow.h"
#include "devices/CDeviceData.h"
#include "panels/common/EditorColours.h"
#include "net/CDeviceNode.h"
#include "panels/common/AccessRule.h"
#include "panels/common/PresentStates.h"
#include "widgets/DrawnAttributes.h"
#include "panels/device/BrisaNodeStatepanel.h"
#include "widgets/FontSizes.h"
#include "widgets/KitFont.h"
#include "widgets/PanelNotify.h"

namespace sonvia {

wxIMPLEMENT_ABSTRACT_CLASS(FamilyPage, CBaseEditorPage);

wxBEGIN_EVENT_TABLE(FamilyPage, CBaseEditorPage)
    EVT_PAINT(FamilyPage::OnPaint)
    EVT_SET_FOCUS(FamilyPage::OnFocusChange)
    EVT_KILL_FOCUS(FamilyPage::OnFocusChange)
    EVT_COMMAND(wxID_ANY, EVT_PANEL_NOTIFY, FamilyPage::OnPanelNotify)
wxEND_EVENT_TABLE()

bool FamilyPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!Row().createBuilds) {
        if (!CBaseEditorPage::Create(parent, id, pos, size, style))
            return false;
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        return true;
    }
    if (!TakePageData())
        return false;
    if (!CBaseEditorPage::Create(parent, id, pos, size, style))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    BuildPage();
    return true;
}

MainWindow* FamilyPage::GetMainWindow() const
{
    return MainWindowOf(m_node);
}

bool FamilyPage::TakePageData()
{
    if (!m_node)
        return false;
    m_deviceData = m_node->GetLiveData();
    return true;
}

void FamilyPage::BuildPage()
{
    if (!Row().createBuilds && (!m_node || !m_deviceData || !GetHandle()))
        return;
    if (MainWindow* main = GetMainWindow())
        ApplyEditorColours(*this, main->GetViewState().GetSettings());
    m_topSizer = new wxBoxSizer(Row().topSizer);
    SetSizer(m_topSizer, true);
    if (Row().stateStrip) {
        m_strip = new BrisaNodeStatepanel;
        m_strip->SetNode(m_node, m_deviceData);
        m_strip->Create(this, StripId());
        m_topSizer->Add(m_strip, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    }

    BuildBody();

    if (RunsCommonTail()) {
        UpdatePage(256, 256, 256, 256);
        ApplyAccessLevel(CurrentAccessOptions(), m_deviceData ? m_deviceData->GetLockType() : 0);
    }
    // Measured now, while hidden, the page keeps its sizes once the toolkit shows it.
    FitToFonts(*this);
    // The page scrolls what it cannot show; its content sets the scrolled area, not its size.
    FitInside();
    // Its controls' states are set: the toolkit takes them into their look before it shows them.
    TakePresentStates(*this);
}

const COptions& FamilyPage::CurrentAccessOptions() const
{
    return AccessOptionsOf(GetMainWindow());
}

void FamilyPage::ResetPageControls()
{
    m_strip = nullptr;
    m_topSizer = nullptr;
}

void FamilyPage::OnTimer(wxTimerEvent&)
{
    if (!m_node || Row().timer == PageTimer::None)
        return;
    if (m_strip)
        m_strip->RefreshState();
    if (Row().timer == PageTimer::StripAndMeters && !m_node->IsConnected())
        ClearMeters();
}

wxColour FamilyPage::GetFrameColour() const
{
    return Row().frameColour ? Row().frameColour(m_node ? m_node->GetTypeCode() : -1) : GetForegroundColour();
}

wxStaticText* FamilyPage::MakeTitle(wxWindow* parent, const wxString& label, long style)
{
    auto* title = new wxStaticText(parent, wxID_STATIC, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize,
                                   style, "staticText");
    title->SetFont(KitFont(10, wxFONTWEIGHT_BOLD));
    return title;
}

void FamilyPage::HandlePanelNotify(wxCommandEvent& event)
{
    const char* token = PageToken();
    if (!token) {
        event.Skip();
        return;
    }
    SetPageToken(event, token);
    PostToNotebook(event);
}

void FamilyPage::OnPanelNotify(wxCommandEvent& event)
{
    HandlePanelNotify(event);
}

bool FamilyPage::IsForMe(int node) const
{
    return node == 256 || (m_node && node == m_node->GetNickname());
}

void FamilyPage::ApplySection(const COptions& options, const CGlobalInfo& flags,
                              std::initializer_list<wxWindow*> windows, std::initializer_list<wxWindow*> captions)
{
    const Access access = AccessRule(options, flags);
    ApplyAccess(access, windows);
    for (wxWindow* caption : captions)
        if (caption)
            caption->Show(access != Access::Hidden);
}

void FamilyPage::ApplyLock(const COptions& options, int lockType)
{
    ApplyLockRule(*this, options, lockType);
}

wxSize FamilyPage::ContentMargin() const
{
    // A frame grows its box by up to 4 pixels right and 8 down; its pen is 2 pixels wide.
    return wxSize(6, 10);
}

wxRect FamilyPage::SizerRect(const wxSizer* sizer)
{
    return sizer ? wxRect(sizer->GetPosition(), sizer->GetSize()) : wxRect();
}

void FamilyPage::DrawFrames(wxDC& dc)
{
    const wxColour back = GetBackgroundColour();
    dc.SetBackground(wxBrush(back));
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.Clear();
    dc.SetBrush(wxBrush(back));
    dc.SetPen(wxPen(GetFrameColour(), 2));
    for (const wxRect& rect : FrameRects())
        dc.DrawRectangle(rect);
}

void FamilyPage::OnPaint(wxPaintEvent& event)
{
    event.Skip(false);
    wxAutoBufferedPaintDC dc(this);
    DrawFrames(dc);
    // The page has the keyboard itself only where none of its controls takes it (the
    // meters of Live mode): the mark round its edge shows where Tab stopped.
    if (HasFocus())
        DrawFocusMark(dc, wxRect(GetClientSize()));
}

void FamilyPage::SetFocus()
{
    CBaseEditorPage::SetFocus();
    // No control took it. The page's window was made unfocusable while it had children
    // that may take the keyboard; without this the toolkit would keep the focus where it
    // was while the program believed the page had it.
    if (FindFocus() == this) {
        SetCanFocus(true);
        SetFocusIgnoringChildren();
    }
}

void FamilyPage::OnFocusChange(wxFocusEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != this)
        return;
    // Unfocusable again once left: a focusable page would take Tab itself and never pass it
    // to controls that take the keyboard later.
    if (event.GetEventType() == wxEVT_KILL_FOCUS)
        SetCanFocus(false);
    Refresh(false);
}

} // namespace sonvia

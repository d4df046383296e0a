#include "editor/loudspeaker/SpeakerPage.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "appstate/Colours.h"
#include "appstate/MainWindow.h"
#include "devices/core/CCoreDeviceData.h"
#include "panels/common/EditorColours.h"
#include "net/CDeviceNode.h"
#include "panels/common/AccessRule.h"
#include "panels/device/BrisaNodeStatepanel.h"
#include "widgets/KitFont.h"
#include "widgets/PanelNotify.h"

namespace sonvia {

wxColour FrameColour(const CabinetTraits& cabinet, int type)
{
    return cabinet.subwoofer ? wxColour(10, 255, 10) : GetModelColour(type);
}

wxIMPLEMENT_ABSTRACT_CLASS(SpeakerPage, CBaseEditorPage);

wxBEGIN_EVENT_TABLE(SpeakerPage, CBaseEditorPage)
    EVT_PAINT(SpeakerPage::OnPaint)
    EVT_COMMAND(wxID_ANY, EVT_PANEL_NOTIFY, SpeakerPage::OnPanelNotify)
wxEND_EVENT_TABLE()

bool SpeakerPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!m_node)
        return false;
    m_deviceData = m_node->GetLiveData();
    if (!CBaseEditorPage::Create(parent, id, pos, size, style))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    BuildPage();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void SpeakerPage::BuildPage()
{
    if (MainWindow* main = GetMainFrame())
        ApplyEditorColours(*this, main->GetViewState().GetSettings());
    m_topSizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(m_topSizer, true);
    m_strip = new BrisaNodeStatepanel;
    m_strip->SetNode(m_node, m_deviceData);
    m_strip->Create(this, wxID_ANY);
    m_topSizer->Add(m_strip, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);

    BuildBody();

    if (RunsCommonTail()) {
        UpdatePage(256, 256, 256, 256);
        ApplyAccessLevel(CurrentAccessOptions(), m_deviceData ? m_deviceData->GetLockType() : 0);
    }
}

void SpeakerPage::ResetPageControls()
{
    m_strip = nullptr;
    m_topSizer = nullptr;
}

void SpeakerPage::OnTimer(wxTimerEvent&)
{
    if (!m_node)
        return;
    if (m_strip)
        m_strip->RefreshState();
    if (TimerKind() == PageTimer::StripAndMeters && !m_node->IsConnected())
        ClearMeters();
}

wxColour SpeakerPage::GetFrameColour() const
{
    return FrameColour(Cabinet(), m_node ? m_node->GetTypeCode() : -1);
}

wxStaticText* SpeakerPage::MakeTitle(wxWindow* parent, const wxString& label, long style)
{
    auto* title = new wxStaticText(parent, wxID_STATIC, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize,
                                   style, "staticText");
    title->SetFont(KitFont(10, wxFONTWEIGHT_BOLD));
    return title;
}

void SpeakerPage::HandlePanelNotify(wxCommandEvent& event)
{
    const char* token = PageToken();
    if (!token) {
        event.Skip();
        return;
    }
    SetPageToken(event, token);
    PostToNotebook(event);
}

void SpeakerPage::OnPanelNotify(wxCommandEvent& event)
{
    HandlePanelNotify(event);
}

CCoreDeviceData* SpeakerPage::CoreData() const
{
    return dynamic_cast<CCoreDeviceData*>(m_deviceData);
}

CCoreinputch* SpeakerPage::Input() const
{
    CCoreDeviceData* data = CoreData();
    return data ? &data->Inputs[0] : nullptr;
}

CCoreoutputch* SpeakerPage::Output(int index) const
{
    CCoreDeviceData* data = CoreData();
    if (!data || index < 0 || index >= CCoreDeviceData::kMaxChannels)
        return nullptr;
    return &data->Outputs[index];
}

bool SpeakerPage::IsForMe(int node) const
{
    return node == 256 || (m_node && node == m_node->GetNickname());
}

void SpeakerPage::ApplySection(const COptions& options, const CGlobalInfo& flags,
                               std::initializer_list<wxWindow*> windows, std::initializer_list<wxWindow*> captions)
{
    const Access access = AccessRule(options, flags);
    ApplyAccess(access, windows);
    for (wxWindow* caption : captions)
        if (caption)
            caption->Show(access != Access::Hidden);
}

void SpeakerPage::ApplyLock(const COptions& options, int lockType)
{
    ApplyLockRule(*this, options, lockType);
}

wxRect SpeakerPage::SizerRect(const wxSizer* sizer)
{
    return sizer ? wxRect(sizer->GetPosition(), sizer->GetSize()) : wxRect();
}

void SpeakerPage::DrawFrames(wxDC& dc)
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

void SpeakerPage::OnPaint(wxPaintEvent& event)
{
    event.Skip(false);
    wxAutoBufferedPaintDC dc(this);
    DrawFrames(dc);
}

} // namespace sonvia

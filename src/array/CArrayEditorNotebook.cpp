/*
 * Puts together the array's editor, a notebook with its setup, edit and info pages, and routes
 * what their panels report. A panel's notification first reaches its page. The edit page sends
 * level and EQ changes on to the array's members and they stop there, while a configuration change
 * is marked with the setup token and posted to the notebook, which passes it to its own parent.
 * Refreshes run the other way: code 256 makes a page reload its panels from the array's data,
 * which the pages point into and do not own.
 */
#include "array/CArrayEditorNotebook.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "array/ArrayEqPanels.h"
#include "array/ArrayPanels.h"
#include "array/CArrayManager.h"
#include "canvas/CArrayShape.h"
#include "net/Msg4Vscp.h"
#include "panels/common/NotifyText.h"
#include "widgets/PanelNotify.h"

namespace {

// The pages come from the array page table once the array is known (CreateEditor).
const sonvia::NotebookFamily kArrayNotebook{nullptr, {}, {}, {}, sonvia::CaptionRule::None, 0};

const wxString kSetupToken = "ARRAY_SETUP";

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CArrayEditorNotebook, sonvia::FamilyNotebook);

wxBEGIN_EVENT_TABLE(CArrayEditorNotebook, sonvia::FamilyNotebook)
    EVT_COMMAND(wxID_ANY, EVT_PANEL_NOTIFY, CArrayEditorNotebook::OnPanelMessage)
wxEND_EVENT_TABLE()

CArrayEditorNotebook::CArrayEditorNotebook() : FamilyNotebook(kArrayNotebook) {}

// Any node passed in is dropped, since an array has none. The base class runs first because the
// pages are built on the array it is given.
bool CArrayEditorNotebook::CreateEditor(wxWindow* parent, CDeviceNode*, CArrayShape* array, const wxSize& size)
{
    if (!FamilyNotebook::CreateEditor(parent, nullptr, array, size))
        return false;
    BuildPages();
    return true;
}

// Type and advanced flag do not matter for an array: section, slot and level alone choose the
// page.
wxString CArrayEditorNotebook::GetPageClassName(int, int section, int slot, int level, int) const
{
    return sonvia::ArrayPageClassName(section, slot, level);
}

wxString CArrayEditorNotebook::GetPageTitle(int, int section, int slot) const
{
    return sonvia::ArrayPageTitle(section, slot);
}

sonvia::MainWindow* CArrayEditorNotebook::GetMainWindow() const
{
    return m_array ? m_array->GetMainWindow() : nullptr;
}

wxString CArrayEditorNotebook::GetCaption()
{
    return "Array name: " + (m_array ? m_array->GetName() : wxString());
}

// Needs both tokens: "ARRAY_SETUP;CONFIG;DEVNAME" goes on to the parent, while a text without the
// setup token in front stops here.
void CArrayEditorNotebook::OnPanelMessage(wxCommandEvent& event)
{
    const sonvia::NotifyTokens tokens = sonvia::SplitNotifyText(event.GetString());
    if (tokens.page == kSetupToken && tokens.section == "CONFIG" && GetParent())
        wxPostEvent(GetParent(), event);
}

namespace sonvia {

wxIMPLEMENT_ABSTRACT_CLASS(ArrayPage, FamilyPage);

wxBEGIN_EVENT_TABLE(ArrayPage, FamilyPage)
    EVT_PAINT(ArrayPage::OnPaint)
wxEND_EVENT_TABLE()

MainWindow* ArrayPage::GetMainWindow() const
{
    return m_array ? m_array->GetMainWindow() : nullptr;
}

// Must have succeeded before BuildBody, which takes addresses inside the array's data without a
// check. False means there is no array to build a page for.
bool ArrayPage::TakePageData()
{
    if (!m_array)
        return false;
    m_arrayData = &m_array->m_data;
    return true;
}

// The framed sizers belong to the controls being reset; pointers left in the list would be
// measured at the next paint.
void ArrayPage::ResetPageControls()
{
    FamilyPage::ResetPageControls();
    m_framed.clear();
}

void ArrayPage::UpdatePage(int node, int, int, int)
{
    if (node == 256)
        RefreshAll();
}

// Turns "CONFIG;COLOUR" into "ARRAY_SETUP;CONFIG;COLOUR". The test comes first because afterwards
// "CONFIG" is no longer the first token. The repaint is needed as the frame is drawn in the
// array's colour.
void ArrayPage::PassConfig(wxCommandEvent& event)
{
    if (SplitNotifyText(event.GetString()).page == "CONFIG")
        Refresh(true);
    SetPageToken(event, kSetupToken);
    PostToNotebook(event);
}

// Measured at each call, so the frames follow the layout after a resize.
std::vector<wxRect> ArrayPage::FrameRects() const
{
    std::vector<wxRect> rects;
    for (const wxSizer* sizer : m_framed)
        rects.push_back(SizerRect(sizer));
    return rects;
}

// The buffer starts with undefined content, so it is cleared before drawing. The brush has the
// background colour, which leaves only the two pixel wide outline visible. Without array data the
// foreground colour is used.
void ArrayPage::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxColour back = GetBackgroundColour();
    dc.SetBackground(wxBrush(back));
    dc.Clear();
    dc.SetBrush(wxBrush(back));
    dc.SetPen(wxPen(m_arrayData ? m_arrayData->m_colour : GetForegroundColour(), 2));
    for (const wxRect& rect : FrameRects())
        dc.DrawRectangle(rect);
}

} // namespace sonvia

// Setup.

wxIMPLEMENT_DYNAMIC_CLASS(ArraySetuppanel, sonvia::ArrayPage);

const sonvia::PageRow& ArraySetuppanel::Row() const
{
    static const sonvia::PageRow row{false, wxHORIZONTAL, nullptr, "ARRAY_SETUP", sonvia::PageTimer::Strip};
    return row;
}

void ArraySetuppanel::BuildBody()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_topSizer->Add(column, 0, wxEXPAND | wxALL, 5);
    m_properties = new ArrayPropertiespanel(this, m_array);
    column->Add(m_properties, 0, wxEXPAND | wxALL, 2);
    m_framed = {column};
}

// The panel pointer is tested because a refresh may come before the body is built.
void ArraySetuppanel::RefreshAll()
{
    if (m_properties)
        m_properties->UpdateFromDevice(256, 256, 256, 256);
}

void ArraySetuppanel::HandlePanelNotify(wxCommandEvent& event)
{
    PassConfig(event);
}

// Edit.

wxIMPLEMENT_DYNAMIC_CLASS(ArrayMainpanel, sonvia::ArrayPage);

const sonvia::PageRow& ArrayMainpanel::Row() const
{
    static const sonvia::PageRow row{false, wxHORIZONTAL, nullptr, "ARRAY_SETUP", sonvia::PageTimer::Strip};
    return row;
}

// The panels get pointers to the level block and EQ bank inside the array's data, so their edits
// change the array directly. The EQ panel is given the main window as well, having no node to find
// it through.
void ArrayMainpanel::BuildBody()
{
    auto* levelColumn = new wxBoxSizer(wxVERTICAL);
    m_topSizer->Add(levelColumn, 0, wxEXPAND | wxALL, 5);
    m_level = new ArrayLevelpanel(this, &m_arrayData->m_level);
    levelColumn->Add(m_level, 0, wxEXPAND | wxALL, 2);
    m_topSizer->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* eqRow = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(eqRow, 0, wxEXPAND | wxALL, 5);
    m_staticEq = new ArrayStaticEqpanel(this, &m_arrayData->m_eq, m_array->GetMainWindow());
    eqRow->Add(m_staticEq, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_framed = {levelColumn, eqRow};
}

void ArrayMainpanel::RefreshAll()
{
    if (m_level)
        m_level->UpdateFromDevice(256, 256, 256, 256);
    // Here 256 as the third argument asks for every band row; a number from 0 to 29 would refresh
    // only the row holding that parameter.
    if (m_staticEq)
        m_staticEq->UpdateFromDevice(256, 0, 256, 0);
}

// The panel has already stored the value in the array, so only the members still need it. For
// "INLEVEL;MUTE" the attached message goes to each member that accepts it; a notification without
// a message is dropped. Texts with other first tokens, apart from "CONFIG", are ignored.
void ArrayMainpanel::HandlePanelNotify(wxCommandEvent& event)
{
    const sonvia::NotifyTokens tokens = sonvia::SplitNotifyText(event.GetString());
    if (tokens.page == "INLEVEL" || tokens.page == "STATICEQ") {
        const sonvia::PanelMessage* message = sonvia::FindPanelMessage(event);
        if (!message)
            return;
        if (CArrayManager* arrays = ArrayManagerOf(m_array))
            arrays->ApplyToMembers(m_array, ParameterMessage{message->bytes});
    } else if (tokens.page == "CONFIG") {
        PassConfig(event);
    }
}

// Info.

wxIMPLEMENT_DYNAMIC_CLASS(ArrayLivepanel, sonvia::ArrayPage);

const sonvia::PageRow& ArrayLivepanel::Row() const
{
    static const sonvia::PageRow row{false, wxHORIZONTAL, nullptr, nullptr, sonvia::PageTimer::Strip};
    return row;
}

void ArrayLivepanel::BuildBody()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_topSizer->Add(column, 0, wxEXPAND | wxALL, 5);
    m_info = new ArrayInfopanel(this, m_array);
    column->Add(m_info, 0, wxEXPAND | wxALL, 2);
    m_framed = {column};
}

// This page gets its name only here, so a rename shows after the next refresh with code 256.
void ArrayLivepanel::RefreshAll()
{
    if (m_info && m_arrayData)
        m_info->GetNameLabel()->SetLabel(m_arrayData->m_name);
}

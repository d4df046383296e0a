#include "editor/CEditorPanel.h"

#include <algorithm>
#include <vector>

#include <dlfcn.h>

#include <wx/aui/auibook.h>
#include <wx/aui/framemanager.h>
#include <wx/mousestate.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "appstate/MainWindow.h"
#include "devices/DeviceTypeRegistry.h"
#include "editor/CBaseEditorNotebook.h"
#include "editor/CBaseEditorPage.h"
#include "panels/common/EditorColours.h"
#include "panels/common/NotifyText.h"
#include "net/CDeviceNode.h"
#include "widgets/PanelNotify.h"

namespace {

void RunToolkitLayout(wxWindow& top)
{
    // GTK styles and sizes what shows in the layout phase of its frame clock; running that
    // phase now gives the sizes the next drawing will show.
    using WidgetWindow = void* (*)(void*);
    using FrameClock = void* (*)(void*);
    using Emit = void (*)(void*, const char*, ...);
    static const auto widgetWindow = reinterpret_cast<WidgetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto frameClock = reinterpret_cast<FrameClock>(dlsym(RTLD_DEFAULT, "gdk_window_get_frame_clock"));
    static const auto emit = reinterpret_cast<Emit>(dlsym(RTLD_DEFAULT, "g_signal_emit_by_name"));
    void* widget = top.GetHandle();
    void* window = widget && widgetWindow ? widgetWindow(widget) : nullptr;
    void* clock = window && frameClock ? frameClock(window) : nullptr;
    if (clock && emit)
        emit(clock, "layout");
}

// The array pseudo-device's type code.
constexpr int kArrayTypeCode = 260;

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CEditorPanel, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(CEditorPanel, wxScrolledWindow)
    EVT_COMMAND(wxID_ANY, EVT_PANEL_NOTIFY, CEditorPanel::OnPanelNotify)
wxEND_EVENT_TABLE()

CEditorPanel::~CEditorPanel()
{
    DeleteNotebook();
}

bool CEditorPanel::Create(wxWindow* parent, wxWindowID, const wxPoint&, const wxSize&, long)
{
    SetTargetWindow(this);
    wxScrolledWindow::Create(parent, kWindowId, wxDefaultPosition, wxDefaultSize,
                             wxHSCROLL | wxVSCROLL | wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE, "panel");
    CreateControls();
    return true;
}

void CEditorPanel::CreateControls()
{
    SetName("ID_PEditorPanel");
    SetScrolling();
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_mainSizer);
    m_notebookRow = new wxBoxSizer(wxHORIZONTAL);
    // The row takes the pane's height, so the notebook fills the pane below its tabs.
    m_mainSizer->Add(m_notebookRow, 1, wxEXPAND | wxALL, 0);
    m_foot = m_mainSizer->Add(0, 0);
    Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, &CEditorPanel::OnPageChanging, this);
    Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CEditorPanel::OnPageChanged, this);
    // Pages fit their panels once the toolkit has measured them, after they were shown.
    Bind(sonvia::EVT_PAGE_CONTENT_RESIZED, [this](wxCommandEvent& event) {
        if (m_notebook && event.GetEventObject() == m_notebook->GetCurrentPage())
            FitCurrentPage();
    });
    Bind(wxEVT_SIZE, &CEditorPanel::OnSize, this);
}

wxSize CEditorPanel::NotebookSize(int screenWidth)
{
    return wxSize(std::max(screenWidth, kMinNotebookWidth), kNotebookHeight);
}

bool CEditorPanel::ShowDevice(sonvia::MainWindow& mainWindow)
{
    m_mainWindow = &mainWindow;
    sonvia::ViewState& view = mainWindow.GetViewState();
    sonvia::EditorSelection& selection = mainWindow.GetEditorSelection();
    sonvia::ApplyEditorColours(*this, view.GetSettings());

    // Only the object of the selection's kind is handed on; a kind without its object
    // opens nothing.
    CDeviceNode* node = nullptr;
    CArrayShape* array = nullptr;
    switch (selection.GetEditorKind()) {
    case 0:
        node = selection.GetEditedNode();
        if (!node)
            return false;
        m_deviceType = node->GetTypeCode();
        break;
    case 1:
        array = selection.GetEditedArray();
        if (!array)
            return false;
        m_deviceType = kArrayTypeCode;
        break;
    default: return false;
    }

    const int mode = view.GetMode();
    if (mode != m_lastSection)
        m_rememberedTab = 0;
    m_lastSection = mode;

    // Checked before the shown notebook goes, so that a type we cannot edit leaves it.
    const wxString className = view.GetDeviceTypes().GetEditorClassName(m_deviceType);
    const wxClassInfo* info = className.empty() ? nullptr : wxClassInfo::FindClass(className);
    if (!info || !info->IsKindOf(wxCLASSINFO(CBaseEditorNotebook)))
        return false;

    const wxSize size = NotebookSize(wxSystemSettings::GetMetric(wxSYS_SCREEN_X, this));
    // The previous device's live data stay as they are; only closing the editor stops them.
    DeleteNotebook();

    auto* notebook = dynamic_cast<CBaseEditorNotebook*>(info->CreateObject());
    if (!notebook)
        return false;
    if (!notebook->CreateEditor(this, node, array, size)) {
        if (notebook->GetHandle())
            notebook->Destroy();
        else
            delete notebook;
        return false;
    }
    m_notebook = notebook;
    m_notebook->SetMinSize(size);
    m_notebookRow->Add(m_notebook, 0, wxEXPAND | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 0);
    SetScrolling();
    sonvia::ApplyEditorColours(*m_notebook, view.GetSettings());

    // The toolkit draws the notebook's children in the order they were added, and the pages
    // came after the tab row: added again, the row is drawn over a page it is pinned on.
    if (wxAuiTabCtrl* tabs = GetTabRow()) {
        tabs->Reparent(this);
        tabs->Reparent(m_notebook);
    }
    // Covers the page in the room kept for the scroll bar under a pinned tab row.
    m_band = new wxWindow(m_notebook, wxID_ANY, wxDefaultPosition, wxSize(0, 0), wxBORDER_NONE, "band");
    m_band->Hide();
    // The notebook's own layout comes after the docking manager's, so that the tab row
    // stays where the pane shows it.
    m_notebook->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        if (wxAuiTabCtrl* tabs = GetTabRow())
            m_tabRowFoot = tabs->GetPosition().y;
        PinTabRow();
    });

    LayOutNotebook();
    // One layout of the window for the new caption and the new height.
    const bool captioned = SetCaption();
    if (!(onHeightWanted && onHeightWanted()) && captioned)
        if (wxAuiManager* manager = wxAuiManager::GetManager(this))
            manager->Update();
    Refresh(true);
    return true;
}

namespace {

// Where the shown windows inside reach on the screen: the highest top edge, the lowest
// bottom one and the rightmost right one. Controls that a stale least size of their parent
// lets hang out, or that a short window centres above its top, count whole.
struct Span {
    int top, right, bottom;
};

void ContentSpan(const wxWindow& window, Span& span)
{
    // On the screen: a child's place is taken from its parent's client area, which a
    // static box begins below its label.
    for (const wxWindow* child : window.GetChildren()) {
        if (!child->IsShown())
            continue;
        const wxRect rect = child->GetScreenRect();
        span.top = std::min(span.top, rect.y);
        span.right = std::max(span.right, rect.GetRight() + 1);
        span.bottom = std::max(span.bottom, rect.GetBottom() + 1);
        ContentSpan(*child, span);
    }
}

Span ContentOf(const wxWindow& window)
{
    const wxPoint at = window.GetScreenPosition();
    Span span{at.y, at.x, at.y};
    ContentSpan(window, span);
    return span;
}

} // namespace

int CEditorPanel::WantedHeight() const
{
    if (!m_notebook)
        return 0;
    int height = m_notebook->GetMinSize().y + m_foot->GetMinSize().y;
    // A classic horizontal scroll bar takes room from the notebook.
    if (GetVirtualSize().x > GetClientSize().x)
        height += GetSize().y - GetClientSize().y;
    return height;
}

int CEditorPanel::OverlayBarRoom() const
{
    // Measured against the window's whole width: its client width changes as the toolkit
    // shows and hides the scroll bars while it lays the window out.
    if (!m_notebook || m_notebook->GetMinSize().x <= GetSize().x)
        return 0;
    return wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
}

int CEditorPanel::FitPage(wxWindow& page)
{
    if (auto* editorPage = dynamic_cast<CBaseEditorPage*>(&page)) {
        // The page's left edge in the scrolled area.
        const int left = CalcUnscrolledPosition(ScreenToClient(m_notebook->GetScreenPosition())).x;
        editorPage->FitToWidth(GetSize().x - left);
    }
    // A shown page fits its panels to their measured fields on idle: that fit comes now,
    // before the page is drawn.
    if (page.IsShownOnScreen()) {
        wxIdleEvent idle;
        page.SendIdleEvents(idle);
    }
    page.Layout();
    const Span content = ContentOf(page);
    return std::max({page.GetMinSize().y, page.GetBestSize().y, content.bottom - content.top + 2});
}

void CEditorPanel::LayOutNotebook()
{
    // The toolkit styles a window's fields only once the window shows, and until then
    // measures them in the default font: every page shows for one layout pass of the
    // toolkit and fits its panels to what it measured, before anything is drawn.
    const bool paneHidden = !IsShown();
    if (paneHidden) {
        // A hidden pane has not been laid out: it gets the host's width until it shows.
        if (wxWindow* host = GetParent())
            SetSize(wxSize(host->GetClientSize().x, std::max(GetSize().y, kNotebookHeight)));
        Show();
    }
    std::vector<wxWindow*> hidden;
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        if (wxWindow* page = m_notebook->GetPage(i); page && !page->IsShown()) {
            page->Show();
            hidden.push_back(page);
        }
    RunToolkitLayout(*wxGetTopLevelParent(this));
    m_pageHeight = 0;
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        if (wxWindow* page = m_notebook->GetPage(i))
            m_pageHeight = std::max(m_pageHeight, FitPage(*page));

    for (wxWindow* page : hidden)
        page->Hide();
    if (paneHidden)
        Hide();
    SetPageHeight(m_pageHeight);
    if (wxWindow* page = m_notebook->GetCurrentPage())
        ScrollHomeIfFits(*page);
}

bool CEditorPanel::SetPageHeight(int height)
{
    const int wanted = WantedHeight();
    // The tab row and the notebook's frame around the page.
    height += m_notebook->GetTabCtrlHeight() + 2;
    m_notebook->SetMinSize(wxSize(m_notebook->GetMinSize().x, std::max(height, kNotebookHeight)));
    LayOutPane();
    return WantedHeight() != wanted;
}

void CEditorPanel::LayOutPane()
{
    m_laidOut = GetSize();
    m_foot->AssignSpacer(0, OverlayBarRoom());
    Layout();
    FitInside();
    PinTabRow();
}

void CEditorPanel::FitCurrentPage()
{
    if (RefitCurrentPage() && onHeightWanted)
        onHeightWanted();
}

bool CEditorPanel::RefitCurrentPage()
{
    wxWindow* page = m_notebook ? m_notebook->GetCurrentPage() : nullptr;
    if (!page)
        return false;
    m_pageHeight = std::max(m_pageHeight, FitPage(*page));
    const bool changed = SetPageHeight(m_pageHeight);
    ScrollHomeIfFits(*page);
    return changed;
}

void CEditorPanel::ScrollHomeIfFits(wxWindow& page)
{
    // The notebook is as wide as the screen: a page whose content fits the pane shows from
    // its left edge, however far the pane was scrolled while it was narrower.
    const Span content = ContentOf(page);
    const int right = CalcUnscrolledPosition(ScreenToClient(wxPoint(content.right, 0))).x;
    int x = 0;
    int y = 0;
    GetViewStart(&x, &y);
    if (x != 0 && right <= GetClientSize().x)
        Scroll(0, y);
}

wxAuiTabCtrl* CEditorPanel::GetTabRow() const
{
    if (!m_notebook)
        return nullptr;
    for (wxWindow* child : m_notebook->GetChildren())
        if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child))
            return tabs;
    return nullptr;
}

void CEditorPanel::PinTabRow()
{
    wxAuiTabCtrl* tabs = GetTabRow();
    if (!tabs)
        return;
    // The notebook lays its tab row out at its foot; the pane may show less of it. The
    // pane's whole height counts: the room kept under the notebook takes the scroll bar,
    // which the toolkit shows and hides while it lays the pane out.
    const int band = m_foot->GetMinSize().y;
    const int shown = GetSize().y - band - m_notebook->GetPosition().y - tabs->GetSize().y;
    const int y = std::max(0, std::min(m_tabRowFoot, shown));
    const bool pinned = y < m_tabRowFoot;
    if (tabs->GetPosition().y != y) {
        tabs->Move(tabs->GetPosition().x, y);
        tabs->Raise();
    }
    if (!m_band)
        return;
    if (pinned && band > 0) {
        m_band->SetBackgroundColour(GetBackgroundColour());
        m_band->SetSize(tabs->GetPosition().x, y + tabs->GetSize().y, tabs->GetSize().x, band);
        m_band->Show();
    } else if (m_band->IsShown()) {
        m_band->Hide();
    }
}

void CEditorPanel::ScrollWindow(int dx, int dy, const wxRect* rect)
{
    wxScrolledWindow::ScrollWindow(dx, dy, rect);
    PinTabRow();
}

void CEditorPanel::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // Scroll bars shown or hidden change no size that counts here.
    if (!m_notebook || GetSize() == m_laidOut)
        return;
    // Another width fits the page again; another height only moves the tab row. The host
    // that sized the pane fits it to the wanted height once its layout is done.
    if (GetSize().x != m_laidOut.x)
        RefitCurrentPage();
    else
        LayOutPane();
}

bool CEditorPanel::ShouldScrollToChildOnFocus(wxWindow*)
{
    return !wxGetMouseState().ButtonIsDown(wxMOUSE_BTN_ANY);
}

void CEditorPanel::OnPageChanging(wxAuiNotebookEvent& event)
{
    event.Skip();
    if (!m_notebook || event.GetEventObject() != m_notebook || event.GetSelection() < 0 ||
        static_cast<size_t>(event.GetSelection()) >= m_notebook->GetPageCount())
        return;
    // The page is laid out before the notebook shows it. The pages share one size, so the
    // notebook need not lay itself out again: with its tab row frozen it leaves the row
    // where the pane shows it, and nothing is drawn until the page is in place.
    FitPage(*m_notebook->GetPage(static_cast<size_t>(event.GetSelection())));
    wxAuiTabCtrl* tabs = GetTabRow();
    if (tabs && !tabs->IsFrozen()) {
        tabs->Freeze();
        m_thawOnChange = true;
    }
}

void CEditorPanel::OnPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    if (!m_notebook || event.GetEventObject() != m_notebook)
        return;
    // The toolkit places the children of a page that was hidden in its next layout pass:
    // that pass comes now, so the page is not drawn first where it stood before.
    RunToolkitLayout(*wxGetTopLevelParent(this));
    if (m_thawOnChange) {
        m_thawOnChange = false;
        if (wxAuiTabCtrl* tabs = GetTabRow())
            tabs->Thaw();
    }
    // The notebook raised the page it shows over the tab row.
    PinTabRow();
    if (wxAuiTabCtrl* tabs = GetTabRow())
        tabs->Raise();
    if (wxWindow* page = m_notebook->GetCurrentPage())
        ScrollHomeIfFits(*page);
}

void CEditorPanel::CloseEditor()
{
    if (m_notebook)
        m_notebook->StopLiveData();
    m_lastSection = 0;
    m_rememberedTab = 0;
    DeleteNotebook();
}

bool CEditorPanel::SetCaption()
{
    wxAuiManager* manager = wxAuiManager::GetManager(this);
    if (!m_notebook || !manager)
        return false;
    const wxString caption = m_notebook->GetCaption();
    wxAuiPaneInfo* pane = &manager->GetPane(this);
    if (!pane->IsOk())
        pane = &manager->GetPane("EditNotebook");
    if (!pane->IsOk() || pane->caption == caption)
        return false;
    pane->Caption(caption);
    return true;
}

void CEditorPanel::RefreshCaption()
{
    // The docking manager lays the whole window out again: only for a new caption.
    if (SetCaption())
        if (wxAuiManager* manager = wxAuiManager::GetManager(this))
            manager->Update();
}

void CEditorPanel::UpdatePages(int node, int channel, int block, int reg)
{
    if (m_notebook)
        m_notebook->UpdatePages(node, channel, block, reg);
}

void CEditorPanel::OnPanelNotify(wxCommandEvent& event)
{
    if (sonvia::IsCaptionNotification(sonvia::SplitNotifyText(event.GetString())))
        RefreshCaption();
}

void CEditorPanel::SetScrolling()
{
    SetScrollbars(1, 1, 5, 5, 0, 0);
}

void CEditorPanel::DeleteNotebook()
{
    m_band = nullptr;
    if (!m_notebook)
        return;
    CBaseEditorNotebook* notebook = m_notebook;
    m_notebook = nullptr;
    m_thawOnChange = false;
    notebook->Destroy();
}

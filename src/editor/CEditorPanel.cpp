#include "editor/CEditorPanel.h"

#include <algorithm>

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
    Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CEditorPanel::OnPageChanged, this);
    // Pages fit their panels once the toolkit has measured them, after the pane took the
    // page's height.
    Bind(sonvia::EVT_PAGE_CONTENT_RESIZED, [this](wxCommandEvent& event) {
        if (m_notebook && event.GetEventObject() == m_notebook->GetCurrentPage())
            FitCurrentPage();
    });
    // A narrower or wider pane gives the page another width.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        if (m_notebook && GetClientSize().x != m_fittedWidth && !m_fitPending) {
            // One fit for the size events of a resize.
            m_fitPending = true;
            CallAfter([this] {
                m_fitPending = false;
                FitCurrentPage();
            });
        }
    });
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

    RefreshCaption();
    if (wxAuiManager* manager = wxAuiManager::GetManager(this))
        manager->Update();
    LayOutContent();
    return true;
}

void CEditorPanel::LayOutContent()
{
    // The pane keeps its size when only its content changes, so no size event comes to
    // lay the new notebook and its pages out.
    FitCurrentPage();
    if (m_notebook) {
        m_notebook->SendSizeEvent();
        for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
            m_notebook->GetPage(i)->Layout();
    }
    Refresh(true);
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
    if (!m_notebook || m_notebook->GetMinSize().x <= GetClientSize().x || GetSize().y != GetClientSize().y)
        return 0;
    return wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
}

void CEditorPanel::FitCurrentPage()
{
    bool changed = false;
    // The right edge of the page's content in the scrolled area.
    int contentRight = 0;
    if (m_notebook) {
        int height = 0;
        if (wxWindow* page = m_notebook->GetCurrentPage()) {
            m_fittedWidth = GetClientSize().x;
            if (auto* editorPage = dynamic_cast<CBaseEditorPage*>(page)) {
                // The page's left edge in the scrolled area.
                const int left = CalcUnscrolledPosition(ScreenToClient(page->GetScreenPosition())).x;
                editorPage->FitToWidth(m_fittedWidth - left);
            }
            page->Layout();
            const Span content = ContentOf(*page);
            height = std::max({page->GetMinSize().y, page->GetBestSize().y, content.bottom - content.top + 2});
            contentRight = CalcUnscrolledPosition(ScreenToClient(wxPoint(content.right, 0))).x;
        }
        // The tab row and the notebook's frame around the page.
        height += m_notebook->GetTabCtrlHeight() + 2;
        const wxSize size(m_notebook->GetMinSize().x, std::max(height, kNotebookHeight));
        if (size != m_notebook->GetMinSize()) {
            m_notebook->SetMinSize(size);
            changed = true;
        }
    }
    m_foot->AssignSpacer(0, OverlayBarRoom());
    Layout();
    FitInside();
    // The notebook is as wide as the screen: a page whose content fits the pane shows from
    // its left edge, however far the pane was scrolled while it was narrower.
    int x = 0;
    int y = 0;
    GetViewStart(&x, &y);
    if (x != 0 && contentRight <= GetClientSize().x)
        Scroll(0, y);
    if (changed && onHeightWanted)
        onHeightWanted();
}

bool CEditorPanel::ShouldScrollToChildOnFocus(wxWindow*)
{
    return !wxGetMouseState().ButtonIsDown(wxMOUSE_BTN_ANY);
}

void CEditorPanel::OnPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    if (m_notebook && event.GetEventObject() == m_notebook) {
        FitCurrentPage();
        if (wxWindow* page = m_notebook->GetCurrentPage())
            page->Refresh(true);
    }
}

void CEditorPanel::CloseEditor()
{
    if (m_notebook)
        m_notebook->StopLiveData();
    m_lastSection = 0;
    m_rememberedTab = 0;
    DeleteNotebook();
}

void CEditorPanel::RefreshCaption()
{
    if (!m_notebook)
        return;
    const wxString caption = m_notebook->GetCaption();
    wxAuiManager* manager = wxAuiManager::GetManager(this);
    if (!manager)
        return;
    wxAuiPaneInfo* pane = &manager->GetPane(this);
    if (!pane->IsOk())
        pane = &manager->GetPane("EditNotebook");
    // The docking manager lays the whole window out again: only for a new caption.
    if (!pane->IsOk() || pane->caption == caption)
        return;
    pane->Caption(caption);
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
    if (!m_notebook)
        return;
    CBaseEditorNotebook* notebook = m_notebook;
    m_notebook = nullptr;
    notebook->Destroy();
}

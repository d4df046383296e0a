#include "editor/CEditorPanel.h"

#include <algorithm>

#include <wx/aui/auibook.h>
#include <wx/aui/framemanager.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "appstate/MainWindow.h"
#include "devices/DeviceTypeRegistry.h"
#include "editor/CBaseEditorNotebook.h"
#include "editor/CBaseEditorPage.h"
#include "panels/common/EditorColours.h"
#include "panels/common/NotifyText.h"
#include "net/CDeviceNode.h"
#include "widgets/HeldDrawing.h"
#include "widgets/PanelNotify.h"

namespace {

// The array pseudo-device's type code.
constexpr int kArrayTypeCode = 260;
// Room beside the tabs, so that the last one is never cut.
constexpr int kTabRowMargin = 8;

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
    // The notebook fills the pane; the pane scrolls only when it is smaller than the
    // notebook's least size.
    m_mainSizer->Add(m_notebookRow, 1, wxEXPAND | wxALL, 0);
    Bind(wxEVT_CHAR_HOOK, &CEditorPanel::OnCharHook, this);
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

    // Nothing of the notebook that goes, nor of the new one while it is made, is drawn: the
    // pane is drawn once, with its caption and the new notebook where they stay.
    sonvia::HeldDrawing held(this);
    // The previous device's live data stay as they are; only closing the editor stops them.
    DeleteNotebook();

    auto* notebook = dynamic_cast<CBaseEditorNotebook*>(info->CreateObject());
    if (!notebook)
        return false;
    // The notebook puts the focus into the page it selects while the page has its first
    // size; the focused control is scrolled into view once the pane is laid out.
    notebook->SetOpening(true);
    const wxSize size = NotebookSize(wxSystemSettings::GetMetric(wxSYS_SCREEN_X, this));
    if (!notebook->CreateEditor(this, node, array, size)) {
        if (notebook->GetHandle())
            notebook->Destroy();
        else
            delete notebook;
        return false;
    }
    m_notebook = notebook;
    // The tab row is the notebook's first stop of the keyboard, before its page.
    if (wxAuiTabCtrl* tabs = GetTabRow(); tabs && m_notebook->GetPageCount() > 0)
        tabs->MoveBeforeInTabOrder(m_notebook->GetPage(0));
    m_notebook->SetMinSize(LeastNotebookSize());
    m_notebookRow->Add(m_notebook, 1, wxEXPAND | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 0);
    SetScrolling();
    sonvia::ApplyEditorColours(*m_notebook, view.GetSettings());
    Layout();
    FitInside();
    m_wantedHeight = m_notebook->GetHeightForPageHeight(TallestPage());

    // One layout of the window for the new caption and the new height.
    const bool captioned = SetCaption();
    if (!(onHeightWanted && onHeightWanted()) && captioned)
        if (wxAuiManager* manager = wxAuiManager::GetManager(this))
            manager->Update();
    m_notebook->Refresh(true);
    m_notebook->SetOpening(false);
    if (auto* page = dynamic_cast<CBaseEditorPage*>(m_notebook->GetCurrentPage()))
        if (wxWindow* focus = FindFocus(); focus != nullptr && page->IsDescendant(focus))
            page->ScrollIntoView(*focus);
    return true;
}

wxSize CEditorPanel::LeastNotebookSize() const
{
    int width = 0;
    if (wxAuiTabCtrl* tabs = GetTabRow(); tabs && tabs->GetArtProvider()) {
        wxClientDC dc(tabs);
        for (size_t i = 0; i < m_notebook->GetPageCount(); ++i) {
            int extent = 0;
            tabs->GetArtProvider()->GetTabSize(dc, tabs, m_notebook->GetPageText(i), m_notebook->GetPageBitmap(i),
                                               true, wxAUI_BUTTON_STATE_HIDDEN, &extent);
            width += extent;
        }
        width += tabs->GetArtProvider()->GetIndentSize() + kTabRowMargin;
    }
    return wxSize(width, kNotebookHeight);
}

int CEditorPanel::TallestPage() const
{
    int height = 0;
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        if (const auto* page = dynamic_cast<const CBaseEditorPage*>(m_notebook->GetPage(i)))
            height = std::max(height, page->ContentSize().y);
    return height;
}

int CEditorPanel::WantedHeight() const
{
    if (!m_notebook)
        return 0;
    int height = std::max(m_wantedHeight, kNotebookHeight);
    // A page wider than the notebook shows scrolls sideways; a classic scroll bar takes its
    // room from the page. At this height no page scrolls down, so the width is the page's
    // without the vertical scroll bar that a lower pane may show now.
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        if (const auto* page = dynamic_cast<const CBaseEditorPage*>(m_notebook->GetPage(i));
            page && page->ContentSize().x > page->GetSize().x - page->GetWindowBorderSize().x) {
            height += wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
            break;
        }
    return height;
}

bool CEditorPanel::Layout()
{
    wxSizer* sizer = GetSizer();
    if (sizer == nullptr)
        return wxScrolledWindow::Layout();
    wxSize size = GetClientSize();
    size.IncTo(sizer->CalcMin());
    // Setting the scrolled area lays the pane out again.
    if (size != GetVirtualSize()) {
        SetVirtualSize(size);
        return true;
    }
    sizer->SetDimension(CalcScrolledPosition(wxPoint(0, 0)), size);
    return true;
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

bool CEditorPanel::ShouldScrollToChildOnFocus(wxWindow*)
{
    return !sonvia::InputWatch::LastWasMouse();
}

void CEditorPanel::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Tab on the tab row goes on into the page it shows.
    if (key == WXK_TAB && !event.HasAnyModifiers() && m_notebook && FindFocus() == GetTabRow())
        if (wxWindow* page = m_notebook->GetCurrentPage()) {
            page->SetFocus();
            return;
        }
    const bool tab = key == WXK_TAB;
    const bool pageKey = key == WXK_PAGEDOWN || key == WXK_PAGEUP || key == WXK_NUMPAD_PAGEDOWN ||
                         key == WXK_NUMPAD_PAGEUP;
    if (!m_notebook || !event.RawControlDown() || event.AltDown() || (!tab && !pageKey) ||
        (pageKey && event.ShiftDown()) || m_notebook->GetPageCount() < 2) {
        event.Skip();
        return;
    }
    const bool forward = tab ? !event.ShiftDown() : key == WXK_PAGEDOWN || key == WXK_NUMPAD_PAGEDOWN;
    // The keyboard stays in the notebook: on the tab row, whose arrows change the page too.
    wxWindow* focus = FindFocus();
    const bool inNotebook = focus && (focus == m_notebook || m_notebook->IsDescendant(focus));
    m_notebook->AdvanceSelection(forward);
    if (inNotebook)
        if (wxAuiTabCtrl* tabs = GetTabRow())
            tabs->SetFocus();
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
    if (!m_notebook)
        return;
    CBaseEditorNotebook* notebook = m_notebook;
    m_notebook = nullptr;
    m_wantedHeight = 0;
    notebook->Destroy();
}

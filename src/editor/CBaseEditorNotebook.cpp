/*
 * Supplies the shared behaviour of editor notebooks and do-nothing defaults for the operations
 * that a device family may override. CreateEditor records the node and array first;
 * CreatePageByName later hands both, with the opening flag, to the pages it makes, so it should be
 * called after CreateEditor.
 */
#include "editor/CBaseEditorNotebook.h"

#include "editor/CBaseEditorPage.h"
#include "widgets/HeldDrawing.h"
#include "widgets/PanelNotify.h"

wxIMPLEMENT_DYNAMIC_CLASS(CBaseEditorNotebook, wxAuiNotebook);

wxBEGIN_EVENT_TABLE(CBaseEditorNotebook, wxAuiNotebook)
    EVT_COMMAND(wxID_ANY, EVT_PANEL_NOTIFY, CBaseEditorNotebook::OnPanelNotify)
wxEND_EVENT_TABLE()

bool CBaseEditorNotebook::CreateEditor(wxWindow* parent, CDeviceNode* node, CArrayShape* array, const wxSize& size)
{
    m_node = node;
    m_array = array;
    return CreateNotebookWindow(parent, size);
}

bool CBaseEditorNotebook::CreateNotebookWindow(wxWindow* parent, const wxSize& size, long style)
{
    return wxAuiNotebook::Create(parent, wxID_ANY, wxDefaultPosition, size, style);
}

void CBaseEditorNotebook::SetOpening(bool opening)
{
    // The stored flag reaches pages made later through CreatePageByName, while the loop reaches
    // those already added as tabs.
    m_opening = opening;
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CBaseEditorPage*>(GetPage(i)))
            page->SetOpening(opening);
}

int CBaseEditorNotebook::SetSelection(size_t page)
{
    // The local object lives until the base call has returned, so drawing is released on every way
    // out.
    sonvia::HeldDrawing held(this);
    return wxAuiNotebook::SetSelection(page);
}

int CBaseEditorNotebook::ChangeSelection(size_t page)
{
    sonvia::HeldDrawing held(this);
    return wxAuiNotebook::ChangeSelection(page);
}

void CBaseEditorNotebook::ApplyAccessLevel(const COptions&, int) {}

void CBaseEditorNotebook::StopLiveData() {}

void CBaseEditorNotebook::UpdatePages(int, int, int, int) {}

void CBaseEditorNotebook::SetInfoText(wxString) {}

void CBaseEditorNotebook::SetStatusText(wxString) {}

void CBaseEditorNotebook::SetDeviceNode(CDeviceNode*) {}

wxString CBaseEditorNotebook::GetCaption()
{
    return wxString();
}

CBaseEditorPage* CBaseEditorNotebook::CreatePageByName(const wxString& className)
{
    // An unknown name or a class not derived from CBaseEditorPage ends here, before any object is
    // made.
    const wxClassInfo* info = className.empty() ? nullptr : wxClassInfo::FindClass(className);
    if (!info || !info->IsKindOf(wxCLASSINFO(CBaseEditorPage)))
        return nullptr;
    auto* page = dynamic_cast<CBaseEditorPage*>(info->CreateObject());
    if (!page)
        return nullptr;
    // Set before Create, so that a page's own Create can already use them.
    page->m_node = m_node;
    page->m_array = m_array;
    page->SetOpening(m_opening);
    // Made hidden, as the notebook keeps every page it does not show: its controls stay off the
    // screen while the page is built.
    page->Hide();
    if (!page->Create(this, wxID_ANY, wxDefaultPosition, wxSize(kPageWidth, kPageHeight), kPageStyle)) {
        // Create can fail before or after the native window exists: an existing window goes
        // through Destroy, a bare object is deleted directly.
        if (page->GetHandle())
            page->Destroy();
        else
            delete page;
        return nullptr;
    }
    return page;
}

void CBaseEditorNotebook::OnPanelNotify(wxCommandEvent&) {}

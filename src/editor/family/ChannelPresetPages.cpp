/*
 * Lays two framed preset boxes side by side and keeps the preset caption current, and makes a
 * second page that holds one empty panel. The box pointers stay null when the family's view of the
 * device data is null, so the caption refreshes test for that first. Notifications go on to the
 * base unless the family ends them here.
 */
#include "editor/family/ChannelPresetPages.h"

#include <wx/panel.h>
#include <wx/sizer.h>

namespace sonvia {

wxIMPLEMENT_ABSTRACT_CLASS(ChannelPresetPage, ColumnPage);
wxIMPLEMENT_ABSTRACT_CLASS(ChannelArrayPage, ColumnPage);

void ChannelPresetPage::ResetPageControls()
{
    ColumnPage::ResetPageControls();
    m_presetPanel = nullptr;
    m_filePanel = nullptr;
}

void ChannelPresetPage::BuildBody()
{
    if (!Presets().view(m_deviceData))
        return;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(row, 0, wxEXPAND | wxALL, 5);
    m_presetPanel = MakePresetPanel();
    AddBox(*row, m_presetPanel, 5, wxALL, 5);
    m_filePanel = MakeFilePanel();
    AddBox(*row, m_filePanel, 5, wxALL, 5);
}

void ChannelPresetPage::UpdatePage(int, int, int, int)
{
    if (m_presetPanel)
        m_presetPanel->RefreshPresetCaption();
}

void ChannelPresetPage::ApplyAccessLevel(const COptions& options, int lockType)
{
    ApplyPresetPageAccess(m_presetPanel, m_filePanel, options, lockType);
}

void ChannelPresetPage::HandlePanelNotify(wxCommandEvent& event)
{
    // BeforeFirst gives the whole text when there is no semicolon, so a bare "CONFIG" counts too.
    if (event.GetString().BeforeFirst(';') == "CONFIG" && m_presetPanel)
        m_presetPanel->RefreshPresetCaption();
    if (!EndsNotifications())
        ColumnPage::HandlePanelNotify(event);
}

void ChannelArrayPage::ResetPageControls()
{
    ColumnPage::ResetPageControls();
    m_placeholder = nullptr;
}

void ChannelArrayPage::BuildPage()
{
    // AddRow records no column or box, so IsBuilt stays false for this page and the panel pointer
    // is what stops a second build.
    if (!m_placeholder)
        ColumnPage::BuildPage();
}

void ChannelArrayPage::BuildBody()
{
    m_placeholder = new wxPanel(this, PlaceholderId(), wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    m_placeholder->SetExtraStyle(0);
    AddRow()->Add(m_placeholder, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
}

} // namespace sonvia

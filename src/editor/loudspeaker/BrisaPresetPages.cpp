/*
 * Lays out the loudspeaker preset tab as two boxes side by side, the device preset panel on the
 * left and the preset file panel on the right. Device refreshes and the panels' CONFIG
 * notifications both end in a new preset caption, while an access change is handed to both panels
 * in one call.
 */
#include "editor/loudspeaker/BrisaPresetPages.h"

#include <wx/sizer.h>

#include "panels/preset/PresetPanels.h"

namespace sonvia {

wxIMPLEMENT_ABSTRACT_CLASS(PresetPage, SpeakerPage);

void PresetPage::ResetPageControls()
{
    // After the reset the null pointers mark the page as unbuilt, which UpdatePage,
    // HandlePanelNotify and FrameRects test before they use a panel or box.
    SpeakerPage::ResetPageControls();
    m_presetBox = nullptr;
    m_presetPanel = nullptr;
    m_fileBox = nullptr;
    m_filePanel = nullptr;
}

void PresetPage::BuildBody()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(row, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_presetBox = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_presetBox, 0, wxEXPAND | wxALL, 5);
    m_presetPanel = new BrisaPresetDevicepanel(this, m_node);
    m_presetBox->Add(m_presetPanel, 0, wxALL, 5);
    m_fileBox = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_fileBox, 0, wxEXPAND | wxALL, 5);
    m_filePanel = new BrisaPresetFilepanel(this, m_node);
    m_fileBox->Add(m_filePanel, 0, wxALL, 5);
}

void PresetPage::UpdatePage(int, int, int, int)
{
    if (m_presetPanel)
        m_presetPanel->RefreshPresetCaption();
}

void PresetPage::ApplyAccessLevel(const COptions& options, int lockType)
{
    ApplyPresetPageAccess(m_presetPanel, m_filePanel, options, lockType);
}

void PresetPage::HandlePanelNotify(wxCommandEvent& event)
{
    // Only the text before the first ';' is compared, so "CONFIG;1" and a bare "CONFIG" both
    // match.
    if (event.GetString().BeforeFirst(';') == "CONFIG" && m_presetPanel)
        m_presetPanel->RefreshPresetCaption();
    // Passed on whether or not it matched, so the base class still sees a CONFIG event.
    SpeakerPage::HandlePanelNotify(event);
}

std::vector<wxRect> PresetPage::FrameRects() const
{
    std::vector<wxRect> rects;
    // A box not built yet is left out, so an unbuilt page has no frames.
    for (const wxBoxSizer* box : {m_presetBox, m_fileBox})
        if (box)
            rects.push_back(SizerRect(box));
    return rects;
}

} // namespace sonvia

wxIMPLEMENT_DYNAMIC_CLASS(BrisasatPresetpanel, sonvia::PresetPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasubPresetpanel, sonvia::PresetPage);

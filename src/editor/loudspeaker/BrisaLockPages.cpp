/*
 * Puts the lock panel in one framed box. BuildBody makes both, and UpdatePage calls the panel's
 * Update for a refresh of this page's node, whatever the channel, block or register.
 */
#include "editor/loudspeaker/BrisaLockPages.h"

#include <wx/sizer.h>

#include "panels/device/BrisaLockpanel.h"

namespace sonvia {

wxIMPLEMENT_ABSTRACT_CLASS(LockPage, SpeakerPage);

void LockPage::ResetPageControls()
{
    SpeakerPage::ResetPageControls();
    m_framedBox = nullptr;
    m_lockPanel = nullptr;
}

void LockPage::BuildBody()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The subwoofer page's row has its border only above and to the left.
    const int sides = Cabinet().subwoofer ? wxTOP | wxLEFT : wxALL;
    m_topSizer->Add(row, 0, wxALIGN_CENTER_VERTICAL | sides, 2);
    m_framedBox = new wxBoxSizer(wxVERTICAL);
    // No side flag is given, so the 5 adds no border; the space around the frame comes from the
    // row alone.
    row->Add(m_framedBox, 0, wxEXPAND, 5);
    m_lockPanel = new BrisaLockpanel(this, m_node);
    m_framedBox->Add(m_lockPanel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

void LockPage::UpdatePage(int node, int, int, int)
{
    if (m_lockPanel && IsForMe(node))
        m_lockPanel->Update();
}

std::vector<wxRect> LockPage::FrameRects() const
{
    if (!m_framedBox)
        return {};
    return {SizerRect(m_framedBox)};
}

} // namespace sonvia

wxWindowID sonvia::LockPage::StripId() const
{
    // With wxID_ANY, wxWidgets picks the id itself.
    return Cabinet().subwoofer ? 20120 : wxID_ANY;
}

wxIMPLEMENT_DYNAMIC_CLASS(BrisasatLockpanel, sonvia::LockPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasubLockpanel, sonvia::LockPage);

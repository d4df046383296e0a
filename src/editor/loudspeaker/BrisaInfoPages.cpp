/*
 * Shows the device sheet on a page: BuildBody makes the panel, UpdatePage has it reread the
 * device, and FrameRects outlines the sizer around it. Both pointers are null until BuildBody has
 * run, and UpdatePage and FrameRects test for that.
 */
#include "editor/loudspeaker/BrisaInfoPages.h"

#include <wx/sizer.h>

#include "panels/device/DeviceInfoPanels.h"

namespace sonvia {

wxIMPLEMENT_ABSTRACT_CLASS(InfoPage, SpeakerPage);

void InfoPage::ResetPageControls()
{
    SpeakerPage::ResetPageControls();
    m_box = nullptr;
    m_info = nullptr;
}

void InfoPage::BuildBody()
{
    m_box = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(m_box, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxLEFT, 2);
    m_info = new BrisaInfopanel(this, m_node);
    // The frame follows m_box, so this border of 5 lies between the frame and the sheet.
    m_box->Add(m_info, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void InfoPage::UpdatePage(int, int, int, int)
{
    // Whatever the codes name, the satellite's sheet is read again.
    if (Cabinet().subwoofer || !m_info)
        return;
    m_info->RefreshIdentity();
    m_info->RefreshStatus();
}

std::vector<wxRect> InfoPage::FrameRects() const
{
    if (!m_box)
        return {};
    return {SizerRect(m_box)};
}

} // namespace sonvia

wxIMPLEMENT_DYNAMIC_CLASS(BrisasatInfopanel, sonvia::InfoPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasubInfopanel, sonvia::InfoPage);

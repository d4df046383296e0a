#include "editor/loudspeaker/SpeakerPage.h"

#include <wx/sizer.h>

#include "appstate/Colours.h"
#include "devices/core/CCoreDeviceData.h"
#include "panels/common/AccessRule.h"

namespace sonvia {

wxColour SatelliteFrameColour(int type)
{
    return GetModelColour(type);
}

wxColour SubwooferFrameColour(int)
{
    return wxColour(10, 255, 10);
}

wxIMPLEMENT_ABSTRACT_CLASS(SpeakerPage, FamilyPage);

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

std::pair<wxBoxSizer*, wxBoxSizer*> SpeakerPage::AddSectionRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(row, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 2);
    auto* sectionBox = new wxBoxSizer(wxHORIZONTAL);
    row->Add(sectionBox, 0, wxEXPAND, 5);
    row->Add(1, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* graphBox = new wxBoxSizer(wxHORIZONTAL);
    row->Add(graphBox, 0, wxEXPAND, 5);
    return {sectionBox, graphBox};
}

void SpeakerPage::ApplySectionAndGraph(const COptions& options, const CGlobalInfo& flags, wxWindow* section,
                                       wxWindow* graph)
{
    const Access access = AccessRule(options, flags);
    ApplyAccess(access, {section});
    if (access == Access::Hidden)
        graph->Hide();
    else
        graph->Enable(access == Access::Enabled);
    Layout();
}

std::vector<wxRect> SpeakerPage::BoxFrames(std::initializer_list<const wxSizer*> boxes)
{
    std::vector<wxRect> rects;
    for (const wxSizer* box : boxes) {
        if (box) {
            wxRect r = SizerRect(box);
            r.width += 4;
            r.height += 8;
            rects.push_back(r);
        }
    }
    return rects;
}

} // namespace sonvia

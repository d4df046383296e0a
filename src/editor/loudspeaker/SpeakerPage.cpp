#include "editor/loudspeaker/SpeakerPage.h"

#include <wx/sizer.h>

#include "appstate/Colours.h"
#include "devices/core/CCoreDeviceData.h"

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

wxBoxSizer* SpeakerPage::AddSectionRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(row, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 2);
    return row;
}

} // namespace sonvia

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

namespace {

constexpr int kFrameRoom = 8 + 2;

} // namespace

wxBoxSizer* SpeakerPage::AddSectionRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The frames around the row's boxes reach 8 pixels below them, their 2-pixel pen
    // further: the page keeps that room under the row.
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, 0, 0);
    column->AddSpacer(kFrameRoom);
    m_topSizer->Add(column, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 2);
    return row;
}

} // namespace sonvia

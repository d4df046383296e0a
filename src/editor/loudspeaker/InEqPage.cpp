/*
 * Builds the input EQ page, whose section and graph work on the same static EQ block of the first
 * input, and puts the access and lock state on it as soon as it is built.
 */
#include "editor/loudspeaker/InEqPage.h"

#include <wx/sizer.h>

#include "devices/CDeviceData.h"
#include "devices/core/CCoreinputch.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/plot/EqResponseGraph.h"

namespace sonvia {

template class SectionGraphPage<SpeakerPage, BrisaStaticEqpanel, BrisaInEqGraphpanel>;

void InEqPage::BuildBody()
{
    CCoreinputch* input = Input();
    if (!input)
        return;
    auto* section = new BrisaStaticEqpanel(this, &input->StaticEq, m_node);
    auto* graph = new BrisaInEqGraphpanel(this, &input->StaticEq, m_node);
    PlaceSectionAndGraph(AddSectionRow(), section, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, graph,
                         wxFIXED_MINSIZE | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP);
    // Must come after the panels are placed, as it works on them; a fresh page thus starts with
    // the current access state.
    ApplyAccessLevel(CurrentAccessOptions(), m_deviceData ? m_deviceData->GetLockType() : 0);
}

void InEqPage::ApplyAccessLevel(const COptions& options, int lockType)
{
    SectionGraphPage::ApplyAccessLevel(options, lockType);
    // Runs after the general access step, so the lock works on the state that step has left.
    ApplyLock(options, lockType);
}

} // namespace sonvia

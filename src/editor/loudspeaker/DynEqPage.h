#pragma once

#include "editor/family/SectionGraphPage.h"
#include "editor/loudspeaker/SpeakerPage.h"

class BrisaDynamicEqpanel;
class BrisaDynEqGraphpanel;

namespace sonvia {

// Made once, where the panels are known.
extern template class SectionGraphPage<SpeakerPage, BrisaDynamicEqpanel, BrisaDynEqGraphpanel>;

// The dynamic EQ page: input 1's three dynamic-EQ bands with their meters beside the
// response graph of the same block. No lock rule: the page stays usable on a locked device.
class DynEqPage : public SectionGraphPage<SpeakerPage, BrisaDynamicEqpanel, BrisaDynEqGraphpanel> {
public:
    std::vector<wxRect> FrameRects() const override;

protected:
    void BuildBody() override;
};

} // namespace sonvia

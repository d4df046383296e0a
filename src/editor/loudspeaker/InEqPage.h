#pragma once

#include "editor/family/SectionGraphPage.h"
#include "editor/loudspeaker/SpeakerPage.h"

class BrisaInEqGraphpanel;
class BrisaStaticEqpanel;

namespace sonvia {

// Made once, where the panels are known.
extern template class SectionGraphPage<SpeakerPage, BrisaStaticEqpanel, BrisaInEqGraphpanel>;

// The input EQ page: input 1's static EQ section beside its response graph, under the
// lock rule.
class InEqPage : public SectionGraphPage<SpeakerPage, BrisaStaticEqpanel, BrisaInEqGraphpanel> {
public:
    void ApplyAccessLevel(const COptions& options, int lockType) override;

protected:
    void BuildBody() override;
    bool RunsCommonTail() const override { return false; }
};

} // namespace sonvia

#pragma once

#include <functional>
#include <vector>

#include <wx/gdicmn.h>

#include "panels/PanelsKit.h"

class CLmDeviceData;
class CRuvoDeviceData;

namespace sonvia {
class ColumnPage;
class FamilyPage;
}

namespace channeltest {

// A node of an amplifier or processor type on the recording network, full access, and
// pages built on the panels' host frame as their creator would: by class name, node and
// device data set, Create, then BuildPage.
struct ChannelPages : panelstest::PanelsFixture {
    explicit ChannelPages(int type);

    // Null when the name names no page class. `setUp` runs after node and device data are
    // set, before Create (the creator's channel index or output selector).
    sonvia::FamilyPage* BuildPage(const wxString& className,
                                  const std::function<void(sonvia::FamilyPage&)>& setUp = {});
    sonvia::ColumnPage* Build(const wxString& className,
                              const std::function<void(sonvia::ColumnPage&)>& setUp = {});
    // The rectangles of the columns whose title is shown.
    static std::vector<wxRect> ShownColumnRects(const sonvia::ColumnPage& page);

    CRuvoDeviceData& Ruvo() const;
    CLmDeviceData& Lm() const;
};

} // namespace channeltest

#pragma once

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

    // Null when the name names no page class.
    sonvia::FamilyPage* BuildPage(const wxString& className);
    sonvia::ColumnPage* Build(const wxString& className);
    // The rectangles of the columns whose title is shown.
    static std::vector<wxRect> ShownColumnRects(const sonvia::ColumnPage& page);

    CRuvoDeviceData& Ruvo() const;
    CLmDeviceData& Lm() const;
};

} // namespace channeltest

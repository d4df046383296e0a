/*
 * Creates editor pages by class name on the host frame, so a test can drive a page directly.
 * BuildPage makes and lays out the page, and Build narrows the result to a ColumnPage. Writes and
 * notes from construction are dropped before the page is handed over. Ruvo and Lm reach the live
 * data of the same node the page was given.
 */
#include "ChannelKit.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "editor/family/ColumnPage.h"
#include "widgets/GuiKit.h"

namespace channeltest {

ChannelPages::ChannelPages(int type) : PanelsFixture(type)
{
    main.options.m_accessLevel = 3;
    main.options.m_advancedMode = 1;
}

sonvia::FamilyPage* ChannelPages::BuildPage(const wxString& className,
                                            const std::function<void(sonvia::FamilyPage&)>& setUp)
{
    const wxClassInfo* info = wxClassInfo::FindClass(className);
    // An unknown name and a class that isn't a FamilyPage both end as null here.
    auto* page = info ? dynamic_cast<sonvia::FamilyPage*>(info->CreateObject()) : nullptr;
    if (!page)
        return nullptr;
    page->SetPageData(node.get(), node->GetLiveData());
    if (setUp)
        setUp(*page);
    page->Create(host, wxID_ANY, wxDefaultPosition, wxSize(1300, 600), 0);
    page->BuildPage();
    host->GetSizer()->Add(page, 1, wxEXPAND);
    host->Layout();
    page->Layout();
    testkit::Settle();
    ClearWrites();
    TakeNotes();
    return page;
}

sonvia::ColumnPage* ChannelPages::Build(const wxString& className,
                                        const std::function<void(sonvia::ColumnPage&)>& setUp)
{
    // A FamilyPage that isn't a ColumnPage gets no setUp call and comes back as null.
    return dynamic_cast<sonvia::ColumnPage*>(BuildPage(className, [&setUp](sonvia::FamilyPage& page) {
        if (auto* columns = dynamic_cast<sonvia::ColumnPage*>(&page); columns && setUp)
            setUp(*columns);
    }));
}

std::vector<wxRect> ChannelPages::ShownColumnRects(const sonvia::ColumnPage& page)
{
    std::vector<wxRect> rects;
    for (int index = 0; index < page.ColumnCount(); ++index) {
        const sonvia::ColumnPage::Column* column = page.GetColumn(index);
        if (column->title->IsShown())
            rects.emplace_back(column->sizer->GetPosition(), column->sizer->GetSize());
    }
    return rects;
}

CRuvoDeviceData& ChannelPages::Ruvo() const
{
    // The fixture must hold an amplifier type, since the cast gives null otherwise.
    return *dynamic_cast<CRuvoDeviceData*>(node->GetLiveData());
}

CLmDeviceData& ChannelPages::Lm() const
{
    return *dynamic_cast<CLmDeviceData*>(node->GetLiveData());
}

} // namespace channeltest

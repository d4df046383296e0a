#pragma once

#include <wx/frame.h>

#include "app/AppFixture.h"
#include "editor/CBaseEditorPage.h"
#include "net/CDeviceNode.h"

namespace editore2e {

// A page built on a frame of its own over the node's data, as its creator would.
template <class Page>
Page* BuildOnFrame(wxFrame* frame, const char* className, CDeviceNode* node)
{
    auto* page = dynamic_cast<Page*>(wxClassInfo::FindClass(className)->CreateObject());
    page->SetPageData(node, node->GetLiveData());
    page->Create(frame, wxID_ANY, wxDefaultPosition, wxSize(1300, 500), 0);
    page->BuildPage();
    frame->SetClientSize(page->ContentSize() + wxSize(20, 60));
    frame->Show();
    sonvia::test::RunUntil([frame] { return frame->IsShownOnScreen(); });
    page->SetSize(frame->GetClientSize());
    page->Layout();
    sonvia::test::RunUntil([] { return true; });
    return page;
}

} // namespace editore2e

#pragma once
// Every tab of the open editor clicked as a user does, with where the editor pane, its
// caption, its tab row and the page's controls stand before the click, at the first repaint
// after it and one page-timer period later.
#include "ShellFixture.h"

#include "app/MainFrame.h"
#include "editor/CBaseEditorNotebook.h"
#include "editor/CBaseEditorPage.h"
#include "editor/CEditorPanel.h"
#include "widgets/MouseDriver.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/eventfilter.h>

namespace sonvia::test {

inline std::string TextOf(const wxRect& r)
{
    return wxString::Format("%d,%d %dx%d", r.x, r.y, r.width, r.height).ToStdString();
}

// The class and place of the window of ours under a point of the screen.
inline std::string WindowAt(const wxPoint& at)
{
    wxWindow* window = wxFindWindowAtPoint(at);
    if (window == nullptr)
        return "no window of ours";
    return std::string(wxString(window->GetClassInfo()->GetClassName()).utf8_str()) + " " +
           TextOf(window->GetScreenRect());
}

// The editor pane, its caption and its tab row on the screen.
inline std::string PanePlaces(MainFrame& f)
{
    wxAuiTabCtrl* tabs = f.m_editorPanel->GetTabRow();
    // The caption bar is drawn right above the pane.
    const wxString places = "pane " + TextOf(f.m_editorPanel->GetScreenRect()) + ", caption " +
                            f.m_auiManager.GetPane("EditNotebook").caption + ", tab row " +
                            (tabs != nullptr ? TextOf(tabs->GetScreenRect()) : std::string("none"));
    return places.ToStdString();
}

// The page's size, then where each shown control of the page stands within the page (where
// the toolkit put it on screen), one entry a control.
inline std::vector<std::string> PageControlPlaces(wxWindow& page)
{
    std::vector<std::string> places;
    const wxPoint origin = page.GetScreenPosition();
    places.push_back(wxString::Format("the page %dx%d", page.GetSize().x, page.GetSize().y).ToStdString());
    const std::function<void(wxWindow&)> walk = [&](wxWindow& window) {
        for (wxWindow* child : window.GetChildren()) {
            if (!child->IsShown() || child->IsTopLevel())
                continue;
            const wxRect r = child->GetScreenRect();
            places.push_back(wxString::Format("%s \"%s\" %d,%d %dx%d", child->GetClassInfo()->GetClassName(),
                                              child->GetLabel(), r.x - origin.x, r.y - origin.y, r.width, r.height)
                                 .ToStdString());
            walk(*child);
        }
    };
    walk(page);
    return places;
}

// Empty when both hold the same places; else the first control that moved.
inline std::string FirstMoved(const std::vector<std::string>& first, const std::vector<std::string>& settled)
{
    if (first.size() != settled.size())
        return std::to_string(first.size()) + " controls shown at first, " + std::to_string(settled.size()) + " later";
    for (size_t i = 0; i < first.size(); ++i)
        if (first[i] != settled[i])
            return first[i] + " at first, then " + settled[i];
    return "";
}

// Empty when the tab row lies in what the editor pane shows, above any scroll bar, and is
// drawn over the pages; else what is wrong.
inline std::string TabRowFault(CEditorPanel& pane)
{
    wxAuiTabCtrl* tabs = pane.GetTabRow();
    if (tabs == nullptr)
        return "no tab row";
    wxString faults;
    const wxRect visible(pane.GetScreenPosition(), pane.GetClientSize());
    const wxRect row = tabs->GetScreenRect();
    if (row.y < visible.y || row.GetBottom() > visible.GetBottom() - OverlayBar(pane))
        faults << wxString::Format("tab row %d,%d %dx%d outside the editor's view %d,%d %dx%d above a scroll bar of %d; ",
                                   row.x, row.y, row.width, row.height, visible.x, visible.y, visible.width,
                                   visible.height, OverlayBar(pane));
    // The toolkit draws a window's children in the order they were added: the row is drawn
    // over the pages only when it comes after them.
    const wxWindowList& children = pane.GetNotebook()->GetChildren();
    for (size_t i = 0; i < pane.GetNotebook()->GetPageCount(); ++i)
        if (children.IndexOf(pane.GetNotebook()->GetPage(i)) > children.IndexOf(tabs)) {
            faults << "the tab row is drawn under the pages; ";
            break;
        }
    return faults.ToStdString();
}

// The places of the panes at the first repaint in the window once the notebook shows the
// page (the notebook sends its page-changed event as the changing one, which the filters
// saw already).
class FirstRepaint : public wxEventFilter {
public:
    FirstRepaint(MainFrame& frame, wxAuiNotebook& notebook, size_t page)
        : m_frame(frame), m_notebook(notebook), m_page(static_cast<int>(page))
    {
        wxEvtHandler::AddFilter(this);
    }
    ~FirstRepaint() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (places.empty() && event.GetEventType() == wxEVT_PAINT && m_notebook.GetSelection() == m_page)
            if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
                window != nullptr && wxGetTopLevelParent(window) == &m_frame) {
                places = PanePlaces(m_frame);
                controls = PageControlPlaces(*m_notebook.GetPage(static_cast<size_t>(m_page)));
            }
        return Event_Skip;
    }
    std::string places;
    std::vector<std::string> controls;

private:
    MainFrame& m_frame;
    wxAuiNotebook& m_notebook;
    int m_page;
};

// Clicks every tab of the open notebook in turn, the first one last. A click changes no
// dock: the pane, its caption and the tab row stand at the first repaint where they stood
// before and where they stay a timer period later, and the tab row is in view.
inline void WalkTabsByClicks(MainFrame& f, const wxString& what)
{
    CEditorPanel* pane = f.m_editorPanel;
    CBaseEditorNotebook* notebook = pane->GetNotebook();
    ASSERT_NE(notebook, nullptr) << what;
    const size_t count = notebook->GetPageCount();
    ASSERT_GT(count, 1u) << what;
    ASSERT_TRUE(WaitForRepaint(&f));
    for (size_t n = 1; n <= count; ++n) {
        const size_t i = n % count;
        const wxString page = what + " " + notebook->GetPageText(i);
        wxAuiTabCtrl* tabs = pane->GetTabRow();
        ASSERT_NE(tabs, nullptr) << page;
        EXPECT_EQ(TabRowFault(*pane), "") << page;
        const wxRect tab = tabs->GetPage(i).rect;
        ASSERT_FALSE(tab.IsEmpty()) << page << ": its tab is not shown";
        const wxPoint at = tabs->ClientToScreen(tab.GetPosition() + wxSize(tab.width / 2, tab.height / 2));
        const std::string before = PanePlaces(f);
        {
            FirstRepaint first(f, *notebook, i);
            {
                testkit::MouseDriver mouse(tabs);
                ASSERT_TRUE(mouse.MoveTo(at)) << page << ": the pointer at " << at.x << "," << at.y
                                              << " does not reach the tab row at "
                                              << TextOf(tabs->GetScreenRect()) << "; the window there: "
                                              << WindowAt(at);
                ASSERT_TRUE(mouse.Down()) << page;
                ASSERT_TRUE(mouse.Up()) << page;
            }
            ASSERT_TRUE(RunUntil([&] { return notebook->GetSelection() == static_cast<int>(i); })) << page;
            ASSERT_TRUE(RunUntil([&] { return !first.places.empty(); })) << page << ": no repaint after the click";
            WaitTimerPeriod(std::chrono::milliseconds(CBaseEditorPage::kTimerPeriodMs));
            const std::string settled = PanePlaces(f);
            EXPECT_EQ(first.places, settled) << page << ": the layout moved after the first repaint";
            EXPECT_EQ(FirstMoved(first.controls, PageControlPlaces(*notebook->GetPage(i))), "")
                << page << ": a control of the page moved after the first repaint";
            EXPECT_EQ(before, settled) << page << ": the tab click changed the dock";
        }
        EXPECT_EQ(TabRowFault(*pane), "") << page;
        wxString shot = "tabs-" + what + "-" + notebook->GetPageText(i);
        shot.Replace(" ", "-");
        CaptureShot(&f, shot, "gui-");
    }
}

} // namespace sonvia::test

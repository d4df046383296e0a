// Every picture the display shows while the editor pane opens, changes or the window is
// resized: from the step's start, where the pane stands at the end, the display shows what it
// showed before the step or the step's final picture, and nothing between (a meter drawn over
// the workspace, a pane laid out at a height it does not keep).
#include "PaneShots.h"

#include "ShellFixture.h"
#include "app/MainFrame.h"
#include "editor/CBaseEditorNotebook.h"
#include "editor/CEditorPanel.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <wx/uiaction.h>

using namespace sonvia::test;

namespace {

// The windows inside `window` that have a native window of their own.
void NativeWindows(wxWindow* window, std::vector<wxWeakRef<wxWindow>>& natives)
{
    for (wxWindow* child : window->GetChildren()) {
        if (GdkWindow* drawn = child->GTKGetDrawingWindow(); drawn != nullptr && gdk_window_has_native(drawn))
            natives.emplace_back(child);
        NativeWindows(child, natives);
    }
}

// How many pixels of the picture of `area` are like the same pixel of none of `others`,
// outside the screen rectangles `left`, and the first of them.
int DifferingOutside(const wxImage& shown, std::initializer_list<const wxImage*> others, const wxRect& area,
                     const std::vector<wxRect>& left, wxPoint* first = nullptr)
{
    int differing = 0;
    testkit::ForEachDifferingPixel(shown, others, [&](int x, int y) {
        const wxPoint at(area.x + x, area.y + y);
        if (std::any_of(left.begin(), left.end(), [&](const wxRect& r) { return r.Contains(at); }))
            return;
        if (differing++ == 0 && first != nullptr)
            *first = at;
    });
    return differing;
}

// The display's pictures of the screen from now on: read at the start of each drawing of the
// top-level window, at the start of each drawing of a window of it with a native window of its
// own (which reaches the display apart from the top-level's picture), and at the end of each
// frame. A picture like the one before it is not kept.
class DrawnFrames : public wxEventFilter {
public:
    explicit DrawnFrames(wxWindow& top)
        : m_top(top), m_area(wxPoint(0, 0), wxGetDisplaySize()),
          m_clock(gtk_widget_get_frame_clock(top.GetHandle()))
    {
        Read("before the step");
        NativeWindows(&top, m_natives);
        for (const wxWindow* native : m_natives)
            m_nativePlaces.push_back(native->GetScreenRect());
        wxEvtHandler::AddFilter(this);
        g_signal_connect(m_top.GetHandle(), "draw", G_CALLBACK(&DrawnFrames::OnDraw), this);
        if (m_clock != nullptr)
            g_signal_connect(m_clock, "after-paint", G_CALLBACK(&DrawnFrames::AfterPaint), this);
    }
    ~DrawnFrames() override
    {
        wxEvtHandler::RemoveFilter(this);
        g_signal_handlers_disconnect_by_data(m_top.GetHandle(), this);
        if (m_clock != nullptr)
            g_signal_handlers_disconnect_by_data(m_clock, this);
    }
    DrawnFrames(const DrawnFrames&) = delete;
    DrawnFrames& operator=(const DrawnFrames&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_PAINT)
            return Event_Skip;
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (window == nullptr || window == &m_top || wxGetTopLevelParent(window) != &m_top)
            return Event_Skip;
        if (GdkWindow* drawn = window->GTKGetDrawingWindow(); drawn != nullptr && gdk_window_has_native(drawn))
            Read(std::string("a paint of ") + wxString(window->GetClassInfo()->GetClassName()).utf8_str().data() +
                 " " + TextOf(window->GetScreenRect()));
        return Event_Skip;
    }

    struct Picture {
        std::string when;
        ScreenPixels pixels;
    };
    const std::vector<Picture>& Pictures() const { return m_pictures; }
    const wxRect& Area() const { return m_area; }
    int Frames() const { return m_frames; }
    // Where the windows with native windows of their own that were there at the start and
    // have moved or gone stood then and stand now: the display moves such a window at once,
    // ahead of the picture around it, and shows what lay beneath one that goes.
    std::vector<wxRect> MovedNatives() const
    {
        std::vector<wxRect> places;
        for (size_t i = 0; i < m_natives.size(); ++i)
            if (m_natives[i] == nullptr || m_natives[i]->GetScreenRect() != m_nativePlaces[i]) {
                places.push_back(m_nativePlaces[i]);
                if (m_natives[i] != nullptr)
                    places.push_back(m_natives[i]->GetScreenRect());
            }
        return places;
    }
    // Where those that stay in place stand: one may show its final picture only after the
    // rest of the window has, since the display takes the two apart.
    std::vector<wxRect> StillNatives() const
    {
        std::vector<wxRect> places;
        for (size_t i = 0; i < m_natives.size(); ++i)
            if (m_natives[i] != nullptr && m_natives[i]->GetScreenRect() == m_nativePlaces[i])
                places.push_back(m_nativePlaces[i]);
        return places;
    }

private:
    void Read(const std::string& when)
    {
        ScreenPixels pixels = ScreenPixels::Read(m_area);
        if (m_pictures.empty() || !pixels.SameIn(m_pictures.back().pixels, m_area))
            m_pictures.push_back({when + " (frame " + std::to_string(m_frames + 1) + ")", pixels});
    }
    static gboolean OnDraw(GtkWidget*, cairo_t*, gpointer self)
    {
        static_cast<DrawnFrames*>(self)->Read("a drawing of the window");
        return FALSE;
    }
    static void AfterPaint(GdkFrameClock*, gpointer self)
    {
        auto* frames = static_cast<DrawnFrames*>(self);
        frames->Read("the end of a frame");
        ++frames->m_frames;
    }

    wxWindow& m_top;
    wxRect m_area;
    GdkFrameClock* m_clock;
    std::vector<Picture> m_pictures;
    std::vector<wxWeakRef<wxWindow>> m_natives;
    std::vector<wxRect> m_nativePlaces;
    int m_frames = 0;
};

// Made before the window, whose timers run on the test's time, and gone after it; the theme's
// animations off.
struct StillTime {
    NoThemeAnimations noAnimations;
    PageTime time;
};

// The main window on a satellite and a subwoofer loudspeaker, its timers on the test's time.
struct Window : StillTime, SpeakerPairWindow {
    explicit Window(wxSize size) : SpeakerPairWindow(size) {}

    // Runs the step and checks every picture the display showed from the step's start until a
    // page-timer period after `done` holds: the pane's final place (with its caption) shows the
    // picture before the step or the final one, but where windows of their own stand, which may
    // lag behind the final picture and, once moved, go ahead of the picture before; above the
    // pane each pixel is the one before or the final one.
    void ExpectNothingBetween(const wxString& name, const std::function<void()>& step,
                              const std::function<bool()>& done)
    {
        DrawnFrames frames(f);
        step();
        ASSERT_TRUE(RunUntil([&] { return done() && frames.Frames() > 0; })) << name << ": no frame after the step";
        PassPageTimerPeriod();
        ASSERT_TRUE(WaitForRepaint(&f)) << name;
        const wxRect place = EditorArea(f);
        ASSERT_TRUE(frames.Area().Contains(place)) << name << ": the pane " << TextOf(place) << " is outside "
                                                   << TextOf(frames.Area());
        const ScreenPixels final = ScreenPixels::Read(frames.Area());
        const ScreenPixels& before = frames.Pictures().front().pixels;
        const std::vector<wxRect> moved = frames.MovedNatives();
        std::vector<wxRect> natives = frames.StillNatives();
        natives.insert(natives.end(), moved.begin(), moved.end());
        for (size_t i = 1; i < frames.Pictures().size(); ++i) {
            const auto& [when, pixels] = frames.Pictures()[i];
            if (pixels.SameIn(before, place) || pixels.SameIn(final, place))
                continue;
            const wxImage shown = pixels.Picture(place);
            const wxImage finalPicture = final.Picture(place);
            const wxImage beforePicture = before.Picture(place);
            if (DifferingOutside(shown, {&finalPicture}, place, natives) == 0 ||
                DifferingOutside(shown, {&beforePicture}, place, moved) == 0)
                continue;
            wxString file = "screenshots/" + name + "-" + std::to_string(i) + ".png";
            file.Replace(" ", "-");
            wxFileName::Mkdir("screenshots", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            pixels.Picture(place).SaveFile(file, wxBITMAP_TYPE_PNG);
            ADD_FAILURE() << name << ": at " << when << " the pane's place " << TextOf(place)
                          << " shows neither the picture before the step ("
                          << FirstDifference(before.Picture(place), pixels.Picture(place)) << ") nor the final one ("
                          << FirstDifference(final.Picture(place), pixels.Picture(place)) << "); " << file;
            return;
        }
        // Above the pane, each pixel is the one before or the final one: a meter drawn before
        // its place is laid out would stand there.
        const wxRect client(f.ClientToScreen(wxPoint(0, 0)), f.GetClientSize());
        const wxRect above(client.x, client.y, client.width, place.y - client.y);
        if (above.IsEmpty())
            return;
        const wxImage was = before.Picture(above);
        const wxImage stays = final.Picture(above);
        for (size_t i = 1; i < frames.Pictures().size(); ++i) {
            const auto& [when, pixels] = frames.Pictures()[i];
            if (pixels.SameIn(before, above) || pixels.SameIn(final, above))
                continue;
            const wxImage shown = pixels.Picture(above);
            wxPoint first;
            const int neither = DifferingOutside(shown, {&was, &stays}, above, natives, &first);
            EXPECT_EQ(neither, 0) << name << ": at " << when << " the window above the pane " << TextOf(above)
                                  << " shows pixels that are neither the ones before the step nor the final ones, first at "
                                  << first.x << "," << first.y;
            if (neither != 0)
                return;
        }
    }
    // Opens the editor of the node: nothing shows between the picture before and the final one.
    void Open(CDeviceNode* node, const wxString& name)
    {
        const OldNotebook before(Notebook());
        chosen = node;
        ExpectNothingBetween(
            name, [&] { shell.Command(MainFrame::ID_OPEN_EDITOR); },
            [&] { return before.ReplacedByShown(Notebook()); });
    }
};

} // namespace

// In Live mode, where the page the editor opens on runs its meters, the pane opens, changes to
// another loudspeaker, and the window grows and shrinks back, with the Info pane shown too.
TEST(HeldFrames, ThePaneShowsNothingBetweenThePictureBeforeAndTheFinalOne)
{
    TempHome home;
    Boxes boxes;
    Window w(wxSize(900, 600));
    w.shell.Command(MainFrame::ID_LIVE_MODE);
    ASSERT_TRUE(WaitForRepaint(&w.f));
    w.Open(w.satellite, "live-open");
    w.Open(w.subwoofer, "live-another");
    w.ExpectNothingBetween(
        "live-info", [&] { w.shell.Command(MainFrame::ID_VIEW_INFO); },
        [&] { return w.f.m_infoCtrl->IsShownOnScreen(); });
    for (const wxSize size : {wxSize(1000, 700), wxSize(900, 600)})
        w.ExpectNothingBetween(
            wxString::Format("live-resized-%dx%d", size.x, size.y), [&] { w.f.SetSize(size); },
            [&] { return w.f.GetSize() == size; });
    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
}

// In Edit mode, whose pages hold the graphic equalizer's faders (windows of their own too),
// each tab clicked, the first one last.
TEST(HeldFrames, ATabClickShowsNothingBetweenThePictureBeforeAndTheFinalOne)
{
    TempHome home;
    Boxes boxes;
    Window w(wxSize(900, 600));
    w.shell.Command(MainFrame::ID_EDIT_MODE);
    ASSERT_TRUE(WaitForRepaint(&w.f));
    w.Open(w.satellite, "edit-open");
    ClickEveryTab(w.f, "edit", [&w](const wxString& page, const std::function<void()>& step,
                                    const std::function<bool()>& done) { w.ExpectNothingBetween(page, step, done); });
    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
}

// The window resized in small steps and back with the Live page's meters running: at no
// frame does a control show outside its place, nowhere left out, as no window of the frame
// has a native window of its own that the display would move ahead of the rest.
TEST(HeldFrames, AResizeInStepsShowsEveryControlOnlyInItsPlace)
{
    TempHome home;
    Boxes boxes;
    Window w(wxSize(900, 600));
    w.shell.Command(MainFrame::ID_LIVE_MODE);
    ASSERT_TRUE(WaitForRepaint(&w.f));
    w.Open(w.satellite, "steps-open");
    std::vector<wxWeakRef<wxWindow>> natives;
    NativeWindows(&w.f, natives);
    EXPECT_TRUE(natives.empty()) << natives.size() << " windows have a native window of their own, the first a "
                                 << (natives.empty() || natives.front() == nullptr
                                         ? wxString()
                                         : wxString(natives.front()->GetClassInfo()->GetClassName()));
    const wxSize start = w.f.GetSize();
    std::vector<wxSize> sizes;
    for (int step = 1; step <= 6; ++step)
        sizes.push_back(start - wxSize(25 * step, 12 * step));
    for (int step = 5; step >= 0; --step)
        sizes.push_back(start - wxSize(25 * step, 12 * step));
    for (const wxSize size : sizes) {
        // The window keeps its workspace: it may not go quite as low.
        wxSize reached = size;
        reached.IncTo(w.f.GetMinSize());
        w.ExpectNothingBetween(
            wxString::Format("steps-%dx%d", size.x, size.y), [&] { w.f.SetSize(size); },
            [&] { return w.f.GetSize() == reached; });
    }
    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
}

/*
 * Draws a vertical fader and turns dragging, wheel and keys into values sent as wxEVT_SLIDER.
 * RecalcLayout derives the pixel geometry from window size, thumb size, labels and style, and
 * RowOf and ValueAt convert between values and rows with it, so it must run again when any of
 * these change. User input goes through ChangeValue, which sends the event, while SetValue is
 * silent. Wheel, keys and dragging act only while m_inputHighlight is set, which follows the focus
 * and the drag handlers. Painting copies a cached scale and puts the thumb on top.
 */
#include "widgets/zwxFader.h"

#include <algorithm>
#include <cmath>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "widgets/DrawnAttributes.h"
#include "widgets/KitColour.h"

wxIMPLEMENT_DYNAMIC_CLASS(zwxFader, wxWindow);

wxBEGIN_EVENT_TABLE(zwxFader, wxWindow)
    EVT_PAINT(zwxFader::OnPaint)
    EVT_ERASE_BACKGROUND(zwxFader::OnEraseBackground)
    EVT_LEFT_DOWN(zwxFader::OnLeftDown)
    EVT_LEFT_UP(zwxFader::OnLeftUp)
    EVT_MOTION(zwxFader::OnMotion)
    EVT_MOUSEWHEEL(zwxFader::OnMouseWheel)
    EVT_CHAR(zwxFader::OnChar)
    EVT_MOUSE_CAPTURE_LOST(zwxFader::OnCaptureLost)
    EVT_SET_FOCUS(zwxFader::OnSetFocus)
    EVT_KILL_FOCUS(zwxFader::OnKillFocus)
    EVT_TIMER(wxID_ANY, zwxFader::OnTimer)
wxEND_EVENT_TABLE()

namespace {

constexpr int kDragPeriodMs = 50;

float Clamp(float v, float lo, float hi)
{
    return std::min(std::max(v, lo), hi);
}

// The picture as plain pixels. On GTK 3 a bitmap still holding what a memory context drew
// shows black when copied to a window that has a native window of its own.
wxBitmap PlainPicture(const wxBitmap& drawn)
{
    return wxBitmap(drawn.ConvertToImage());
}

} // namespace

// The fader owns the timer's events, so ticks arrive at OnTimer through the event table.
zwxFader::zwxFader() : m_dragTimer(this) {}

zwxFader::zwxFader(wxWindow* parent, wxWindowID id, const wxPoint&, const wxSize& size, long style,
                   const wxString& name, const char* const* readOnlyThumb, const char* const* highlightedThumb,
                   const char* const* normalThumb, bool throttledDragging)
    : m_dragTimer(this)
{
    // wxAutoBufferedPaintDC in OnPaint requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, size, style | wxWANTS_CHARS, name);
    m_width = size.x;
    m_height = size.y;

    const wxColour back = parent ? parent->GetBackgroundColour()
                                 : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour fore = parent ? parent->GetForegroundColour()
                                 : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    SetBackgroundColour(back);
    SetForegroundColour(fore);

    const char* const* xpms[3] = {readOnlyThumb, highlightedThumb, normalThumb};
    for (int i = 0; i < 3; ++i) {
        if (!xpms[i])
            continue;
        const wxImage image(xpms[i]);
        // Owned by the fader and freed in the destructor. An unreadable picture becomes an empty
        // bitmap, which DrawThumb passes over.
        m_thumbs[i] = image.IsOk() ? new wxBitmap(image) : new wxBitmap();
    }
    // The normal picture alone sets the thumb size, which also decides the hit area and the length
    // of travel.
    if ((style & zwxFADER_IMAGE_THUMB) && m_thumbs[kThumbNormal] && m_thumbs[kThumbNormal]->IsOk()) {
        m_thumbWidth = m_thumbs[kThumbNormal]->GetWidth();
        m_thumbHeight = m_thumbs[kThumbNormal]->GetHeight();
    }
    // Has to come after the thumb size is settled, because ruler and track are derived from it.
    RecalcLayout();

    m_throttled = throttledDragging;
    // Without throttling the timer is not started and nothing shuts the gate, so each drag
    // movement is applied at once.
    m_gate = !throttledDragging;
}

zwxFader::~zwxFader()
{
    m_dragTimer.Stop();
    for (auto*& thumb : m_thumbs) {
        delete thumb;
        thumb = nullptr;
    }
}

bool zwxFader::UsesCustomLabels() const
{
    const int count = static_cast<int>(m_scaleLabels.size());
    // Custom labels need one text per tick: 4 divisions take 5 labels. With another count the
    // fader shows numbers instead.
    return (GetWindowStyle() & zwxFADER_CUSTOM_LABELS) && count >= 1 && count == divisionCount + 1;
}

wxArrayString zwxFader::TickLabels() const
{
    wxArrayString texts;
    const int divisions = std::max(divisionCount, 1);
    // Numbers are cut to whole ones: a range of 0 to 10 in 4 divisions has step 2.5 and reads 0,
    // 2, 5, 7, 10. An empty range has a single tick.
    const float step = (m_max - m_min) / static_cast<float>(divisions);
    const int ticks = step > 0.0f ? divisions + 1 : 1;
    const bool custom = UsesCustomLabels();
    for (int i = 0; i < ticks; ++i) {
        // The last tick takes m_max itself, so rounding in the step cannot shift the end of the
        // scale.
        const float v = i == divisions ? m_max : m_min + step * static_cast<float>(i);
        texts.push_back(custom ? m_scaleLabels[i] : wxString::Format("%d", static_cast<int>(v)));
    }
    return texts;
}

void zwxFader::RecalcLayout()
{
    m_labelWidth = 0;
    m_labelHeight = 0;
    if (GetWindowStyle() & zwxFADER_LABELS) {
        wxArrayString measured;
        if (UsesCustomLabels()) {
            measured = m_scaleLabels;
        } else {
            // Measuring the two ends is enough to reserve space, as no number between them has
            // more characters than the longer end.
            measured.push_back(wxString::Format("%d", static_cast<int>(m_min)));
            measured.push_back(wxString::Format("%d", static_cast<int>(m_max)));
        }
        for (const auto& text : measured) {
            int tw = 0;
            int th = 0;
            GetTextExtent(text, &tw, &th);
            m_labelWidth = std::max(m_labelWidth, tw);
            m_labelHeight = std::max(m_labelHeight, th);
        }
    }
    m_labelWidth += 2;

    // The ruler is a fifth wider than the thumb, so the ticks show on both sides of it: a 20 wide
    // thumb gives 24.
    m_rulerWidth = static_cast<int>(static_cast<float>(m_thumbWidth) * 1.2f);
    // Leaves room for half a thumb plus a few pixels at each end. Height 200 and thumb height 30
    // give length 162 and top 19; at the maximum the thumb then starts at row 4.
    m_trackLength = m_height - m_thumbHeight - 8;
    m_trackTop = (m_height - m_trackLength) / 2;
    // Labels on the left push the ruler to the right, and slot and thumb are centred on it.
    // Otherwise everything is centred in the width the labels leave free.
    if (GetWindowStyle() & zwxFADER_LABELS_LEFT) {
        m_rulerX = (m_width - m_rulerWidth - m_labelWidth) / 2 + m_labelWidth;
        m_slotX = m_rulerWidth / 2 - m_slotWidth / 2 + m_rulerX;
        m_thumbX = m_rulerWidth / 2 - m_thumbWidth / 2 + m_rulerX;
    } else {
        const int w = m_width - m_labelWidth;
        m_rulerX = (w - m_rulerWidth) / 2;
        m_slotX = w / 2 - m_slotWidth / 2;
        m_thumbX = (w - m_thumbWidth) / 2;
    }
    // The value's row depends on the track, so the thumb follows each new layout.
    MoveThumb();
}

int zwxFader::RowOf(float v) const
{
    // An empty range puts the thumb at the top.
    if (!(m_max > m_min))
        return m_trackTop;
    const float c = Clamp(v, m_min, m_max);
    const float bottom = static_cast<float>(m_trackTop + m_trackLength - 1);
    // Rows grow downwards while values grow upwards, hence the subtraction. With top 19, length
    // 162 and range 0 to 10, the maximum is row 19, the minimum row 180, and 5 gives 99.5, cut to
    // 99.
    const float y = bottom - (c - m_min) / (m_max - m_min) * static_cast<float>(m_trackLength - 1);
    return static_cast<int>(y);
}

float zwxFader::ValueAt(int row) const
{
    // Avoids dividing by zero on a track of one row or less.
    if (m_trackLength <= 1)
        return m_max;
    // Inverse of RowOf, without clamping: row 99 in its example gives 81 / 161 * 10, about 5.03,
    // and rows beyond the track give values outside the range, which ApplyDrag clamps.
    return static_cast<float>(m_trackTop + m_trackLength - 1 - row) / static_cast<float>(m_trackLength - 1) *
               (m_max - m_min) +
           m_min;
}

void zwxFader::MoveThumb()
{
    // m_thumbY is the top edge; the middle of the thumb sits on the value's row.
    m_thumbY = RowOf(m_value) - m_thumbHeight / 2;
}

void zwxFader::SetValue(float v)
{
    const float clamped = Clamp(v, m_min, m_max);
    // An unchanged value costs no repaint, so owners may set it repeatedly.
    if (clamped == m_value)
        return;
    m_value = clamped;
    // Only where the thumb was and where it is now: the rest of the scale stays as painted.
    const wxRect before = GetThumbRect();
    MoveThumb();
    RefreshRect(before.Union(GetThumbRect()).Inflate(1), false);
}

bool zwxFader::ChangeValue(float v)
{
    if (v == m_value)
        return false;
    // The value is in place before the event is processed, so a handler can read it from the
    // fader. The event's integer drops the fraction: 2.7 is sent as 2. ApplyDrag uses the return
    // value to decide whether to shut the gate.
    SetValue(v);
    wxCommandEvent event(wxEVT_SLIDER, GetId());
    event.SetEventObject(this);
    event.SetInt(static_cast<int>(m_value));
    GetEventHandler()->ProcessEvent(event);
    return true;
}

void zwxFader::SetRange(float min, float max)
{
    // Reversed bounds are accepted: 10 and 0 become 0 to 10.
    if (min > max)
        std::swap(min, max);
    if (min == m_min && max == m_max)
        return;
    m_min = min;
    m_max = max;
    // Safe with a value outside the new range, since RowOf clamps. The SetValue call after it then
    // pulls the value in without an event: 8 becomes 5 in a range of 0 to 5.
    RecalcLayout();
    SetValue(m_value);
    Refresh();
}

void zwxFader::SetScaleLabels(wxArrayString labels)
{
    m_scaleLabels = std::move(labels);
    // The layout compares the label count with divisionCount here, so divisionCount must be right
    // by now for the new texts to be measured.
    RecalcLayout();
    SetValue(m_value);
    Refresh();
}

void zwxFader::FitLabels()
{
    // The fader only ever grows: labels of 32 and a ruler of 24 need 58, so a width of 50 is
    // raised and one of 70 stays.
    const int needed = m_labelWidth + m_rulerWidth + 2;
    if (needed <= m_width)
        return;
    m_width = needed;
    // The minimum size keeps a sizer from shrinking the window below its labels again.
    SetMinSize(wxSize(m_width, m_height));
    SetSize(wxSize(m_width, m_height));
    RecalcLayout();
    Refresh();
}

bool zwxFader::SetFont(const wxFont& font)
{
    const bool changed = wxWindow::SetFont(font);
    // Label sizes depend on the font, so the layout is redone, but only once the fader has a
    // height to lay out.
    if (changed && m_height > 0) {
        RecalcLayout();
        Refresh();
    }
    return changed;
}

bool zwxFader::HitThumb(const wxPoint& p) const
{
    return m_thumbX <= p.x && p.x <= m_thumbX + m_thumbWidth && m_thumbY <= p.y && p.y <= m_thumbY + m_thumbHeight;
}

bool zwxFader::HitWindow(const wxPoint& p) const
{
    const wxSize size = GetSize();
    // True only while the fader has the focus, so the mouse handlers treat an unfocused fader as
    // if the pointer were outside.
    return FindFocus() == this && 0 <= p.x && p.x <= size.x - 1 && 0 <= p.y && p.y <= size.y - 1;
}

void zwxFader::SetHighlight(bool highlight)
{
    // The first flag lets input through, the second picks the highlighted thumb picture; they
    // change together here.
    m_inputHighlight = highlight;
    m_thumbHighlight = highlight;
    Refresh();
}

void zwxFader::DrawBackground(wxDC& dc)
{
    // DrawTicks reads the stored foreground, so the background must be drawn first.
    m_background = GetBackgroundColour();
    m_foreground = GetForegroundColour();
    dc.SetBackground(wxBrush(m_background));
    dc.Clear();
    if (GetWindowStyle() & zwxFADER_OUTLINE) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(m_foreground, 1));
        dc.DrawRoundedRectangle(0, 0, m_width, m_height, 5);
    }
    // The slot takes the background at half brightness: 200 becomes 100 in each channel.
    dc.SetBrush(wxBrush(wxColour(m_background.Red() / 2, m_background.Green() / 2, m_background.Blue() / 2)));
    dc.SetPen(wxPen(sonvia::NamedColour("MEDIUM GREY"), 1));
    dc.DrawRoundedRectangle(m_slotX, m_trackTop, m_slotWidth, m_trackLength, 2);
    if (!(GetWindowStyle() & zwxFADER_PLAIN_SLOT)) {
        const wxColour shade = sonvia::NamedColour("DIM GREY");
        // A darker strip along the left third gives the slot depth.
        dc.SetBrush(wxBrush(shade));
        dc.SetPen(wxPen(shade, 1));
        dc.DrawRoundedRectangle(m_slotX + 1, m_trackTop + 1, m_slotWidth / 3, m_trackLength - 2, 2);
    }
}

void zwxFader::DrawTicks(wxDC& dc)
{
    dc.SetPen(wxPen(m_readOnly ? sonvia::NamedColour("LIGHT GREY") : m_foreground, 1));
    dc.SetBrush(wxBrush(m_readOnly ? sonvia::NamedColour("LIGHT GREY") : m_foreground));
    const int divisions = std::max(divisionCount, 1);
    const float step = (m_max - m_min) / static_cast<float>(divisions);
    const int ticks = step > 0.0f ? divisions + 1 : 1;
    // The ticks stop one pixel short of the slot on the left and start one pixel after it on the
    // right.
    const int tickWidth = m_slotX - m_rulerX - 1;
    for (int i = 0; i < ticks; ++i) {
        const float v = i == divisions ? m_max : m_min + step * static_cast<float>(i);
        const int y = RowOf(v);
        dc.DrawRectangle(m_rulerX, y, tickWidth, 2);
        dc.DrawRectangle(m_slotX + m_slotWidth + 1, y, tickWidth, 2);
    }
}

void zwxFader::DrawLabels(wxDC& dc)
{
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxArrayString texts = TickLabels();
    const int divisions = std::max(divisionCount, 1);
    const float step = (m_max - m_min) / static_cast<float>(divisions);
    for (size_t i = 0; i < texts.size(); ++i) {
        // The same positions as in DrawTicks, so each text stands beside its tick.
        const float v = static_cast<int>(i) == divisions ? m_max : m_min + step * static_cast<float>(i);
        const int y = RowOf(v);
        int tw = 0;
        int th = 0;
        dc.GetTextExtent(texts[i], &tw, &th);
        // Left labels end two pixels before the ruler, so they are right-aligned; the others start
        // two pixels after it.
        const int x = (GetWindowStyle() & zwxFADER_LABELS_LEFT) ? m_rulerX - tw - 2 : m_rulerX + m_rulerWidth + 2;
        dc.DrawText(texts[i], x, y - th / 2 - 1);
    }
}

void zwxFader::DrawThumb(wxDC& dc)
{
    if (GetWindowStyle() & zwxFADER_IMAGE_THUMB) {
        const int index = m_readOnly ? kThumbReadOnly : m_thumbHighlight ? kThumbHighlighted : kThumbNormal;
        wxBitmap* thumb = m_thumbs[index];
        // A missing state picture falls back to the normal one, and without that the drawn thumb
        // below is used.
        if (!thumb || !thumb->IsOk())
            thumb = m_thumbs[kThumbNormal];
        if (thumb && thumb->IsOk()) {
            dc.DrawBitmap(*thumb, m_thumbX, m_thumbY, true);
            return;
        }
    }
    // Drawn once into a bitmap with alpha: a rounded outline costs far more than a copy.
    const wxSize size(m_thumbWidth + 1, m_thumbHeight + 1);
    // Size is the only key, because the colours of the drawn thumb are fixed.
    if (!m_thumbCache.IsOk() || m_thumbCache.GetSize() != size) {
        m_thumbCache = wxBitmap(size, 32);
        m_thumbCache.UseAlpha();
        wxMemoryDC memory(m_thumbCache);
        if (wxGraphicsContext* gc = wxGraphicsContext::Create(memory)) {
            // Source mode writes the transparent pixels over whatever the new bitmap holds;
            // painting them in over mode would change nothing.
            gc->SetCompositionMode(wxCOMPOSITION_SOURCE);
            gc->SetBrush(wxBrush(wxColour(0, 0, 0, wxALPHA_TRANSPARENT)));
            gc->SetPen(*wxTRANSPARENT_PEN);
            gc->DrawRectangle(0, 0, size.x, size.y);
            gc->SetCompositionMode(wxCOMPOSITION_OVER);
            gc->SetBrush(wxBrush(sonvia::NamedColour("LIGHT GREY")));
            gc->SetPen(wxPen(sonvia::NamedColour("MEDIUM GREY"), 1));
            gc->DrawRoundedRectangle(0, 0, m_thumbWidth - 1, m_thumbHeight - 1, 3);
            gc->SetPen(wxPen(*wxWHITE, 1));
            gc->SetBrush(wxBrush(*wxWHITE));
            // The white line lies half a thumb down, the offset MoveThumb uses, so it marks the
            // value's row.
            gc->DrawRectangle(0, m_thumbHeight / 2, m_thumbWidth - 1, 1);
            // The graphics context must finish its drawing before the bitmap is taken out of the
            // memory DC and converted.
            delete gc;
        }
        memory.SelectObject(wxNullBitmap);
        m_thumbCache = PlainPicture(m_thumbCache);
    }
    dc.DrawBitmap(m_thumbCache, m_thumbX, m_thumbY, true);
}

bool zwxFader::ScaleKey::operator==(const ScaleKey& other) const
{
    return size == other.size && geometry == other.geometry && style == other.style && min == other.min &&
           max == other.max && background == other.background && foreground == other.foreground &&
           font == other.font && labels == other.labels;
}

zwxFader::ScaleKey zwxFader::MakeScaleKey() const
{
    // Holds what the cached scale depends on. Anything new that the background, ticks or labels
    // use must be added here and to the comparison, or the old picture stays on screen. The value
    // is left out because the thumb is drawn separately.
    return {GetClientSize(),
            {m_width, m_height, m_labelWidth, m_thumbHeight, m_slotX, m_slotWidth, m_trackTop, m_trackLength, m_rulerX,
             m_rulerWidth, divisionCount, m_readOnly ? 1 : 0},
            GetWindowStyle(),
            m_min,
            m_max,
            GetBackgroundColour(),
            GetForegroundColour(),
            GetFont(),
            m_scaleLabels};
}

void zwxFader::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void zwxFader::Draw(wxDC& dc)
{
    // Slot, ticks and labels change rarely: drawn once into a bitmap, then copied in one go.
    ScaleKey key = MakeScaleKey();
    const wxSize size = key.size;
    if (!(key == m_scaleKey) || !m_scaleCache.IsOk()) {
        // A bitmap needs at least one pixel each way, even when the window has no area yet.
        m_scaleCache = wxBitmap(std::max(size.x, 1), std::max(size.y, 1));
        wxMemoryDC scale(m_scaleCache);
        DrawBackground(scale);
        if (GetWindowStyle() & zwxFADER_TICKS)
            DrawTicks(scale);
        if (GetWindowStyle() & zwxFADER_LABELS)
            DrawLabels(scale);
        scale.SelectObject(wxNullBitmap);
        m_scaleCache = PlainPicture(m_scaleCache);
        m_scaleKey = std::move(key);
    }
    dc.DrawBitmap(m_scaleCache, 0, 0);
    DrawThumb(dc);
    // Kept out of the cache, so a focus change does not redraw the scale.
    if (HasFocus())
        DrawFocusMark(dc, wxRect(GetClientSize()));
}

void zwxFader::OnSetFocus(wxFocusEvent& event)
{
    // Taking the focus arms the fader for wheel, keys and dragging, and losing it disarms it.
    SetHighlight(true);
    event.Skip();
}

void zwxFader::OnKillFocus(wxFocusEvent& event)
{
    SetHighlight(false);
    event.Skip();
}

void zwxFader::StartDragTimer()
{
    if (!m_throttled)
        return;
    // Open from the start, so the first movement of a drag acts at once and not a tick later.
    m_gate = true;
    m_dragTimer.Start(kDragPeriodMs);
}

void zwxFader::StopDragTimer()
{
    if (m_throttled && m_dragTimer.IsRunning())
        m_dragTimer.Stop();
    // A row left over from the drag must not move the fader at a later tick.
    m_hasPendingRow = false;
}

void zwxFader::OnTimer(wxTimerEvent&)
{
    // The gate flips at each tick. A waiting row is applied as it opens and shuts it again, so
    // steady dragging gives about one change per 50 ms; an idle open gate shuts at the next tick,
    // and a row arriving then waits one more.
    m_gate = !m_gate;
    if (m_gate && m_hasPendingRow) {
        m_hasPendingRow = false;
        ApplyDrag(m_pendingRow);
    }
}

void zwxFader::ApplyDrag(int row)
{
    // Dragging yields whole numbers, so row 99 in RowOf's example, about 5.03, sets 5.
    const float v = std::trunc(Clamp(ValueAt(row), m_min, m_max));
    // One change per open window: the gate shuts until the next tick.
    if (ChangeValue(v) && m_throttled)
        m_gate = false;
}

void zwxFader::OnLeftDown(wxMouseEvent& event)
{
    if (m_readOnly)
        return;
    const wxPoint p = event.GetPosition();
    // With the focus, only a press on the thumb starts a drag, and one beside it changes nothing.
    // Without it, a press anywhere takes the focus.
    if (HitWindow(p)) {
        if (HitThumb(p)) {
            SetHighlight(true);
            StartDragTimer();
        }
    } else {
        // Disarmed before SetFocus, whose focus event arms the fader again; in the other order the
        // fader would end up focused but deaf to input.
        SetHighlight(false);
        if (m_throttled) {
            m_gate = true;
            StartDragTimer();
        }
        if (FindFocus() != this)
            SetFocus();
    }
    event.Skip();
}

void zwxFader::OnLeftUp(wxMouseEvent& event)
{
    if (m_readOnly)
        return;
    // A release inside leaves the fader armed and the timer running, so a row still waiting is
    // applied when the gate next opens.
    if (!HitWindow(event.GetPosition())) {
        SetHighlight(false);
        StopDragTimer();
    }
    event.Skip();
}

void zwxFader::OnMotion(wxMouseEvent& event)
{
    if (m_readOnly)
        return;
    if (event.ButtonIsDown(wxMOUSE_BTN_ANY)) {
        const wxPoint p = event.GetPosition();
        // Leaving the window ends the drag. On return with the button held, the pointer has to
        // meet the thumb to take it up again.
        if (!HitWindow(p)) {
            SetHighlight(false);
            StopDragTimer();
        } else if (!m_inputHighlight) {
            if (HitThumb(p)) {
                SetHighlight(true);
                StartDragTimer();
            }
        } else if (m_gate) {
            m_hasPendingRow = false;
            ApplyDrag(p.y);
        } else {
            // A newer row replaces the waiting one, so the tick applies the latest position and
            // skips those between.
            m_hasPendingRow = true;
            m_pendingRow = p.y;
        }
    }
    event.Skip();
}

void zwxFader::OnMouseWheel(wxMouseEvent& event)
{
    // A fader that does not take the wheel passes it on: the page under it scrolls.
    const int delta = event.GetWheelDelta();
    if (m_readOnly || !HitWindow(event.GetPosition()) || !m_inputHighlight || delta == 0) {
        event.Skip();
        return;
    }
    // Fine wheels send parts of a notch, which add up here: with a delta of 120, turns of 40 give
    // 0, 0 and then 1 step. Division towards zero keeps the sign of the rest, so turning down
    // works the same way.
    m_wheelRemainder += event.GetWheelRotation();
    const int steps = m_wheelRemainder / delta;
    m_wheelRemainder -= steps * delta;
    // One notch is one unit of value. Unlike drag and keys, the wheel keeps the value's fraction.
    ChangeValue(Clamp(m_value + static_cast<float>(steps), m_min, m_max));
}

void zwxFader::OnChar(wxKeyEvent& event)
{
    if (m_readOnly || !m_inputHighlight) {
        event.Skip();
        return;
    }
    const float n = std::trunc(m_value);
    // Keys land on whole numbers within reach of the range: 5.7 plus a step of 1 gives 6.
    auto stepped = [this](float v) { return std::trunc(Clamp(v, m_min, m_max)); };
    float v = n;
    // The fader's own keys stop here: Tab and Enter moved the focus already, and on GTK a
    // passed-on arrow or page key moves the focus away, which disarms the fader.
    bool handled = true;
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_DOWN: v = stepped(m_value - static_cast<float>(m_lineStep)); break;
    case WXK_UP:
    case WXK_RIGHT: v = stepped(m_value + static_cast<float>(m_lineStep)); break;
    case WXK_PAGEUP: v = stepped(m_value + static_cast<float>(m_pageStep)); break;
    case WXK_PAGEDOWN: v = stepped(m_value - static_cast<float>(m_pageStep)); break;
    case WXK_TAB:
    case WXK_RETURN:
        if (GetParent())
            Navigate(event.GetModifiers() == wxMOD_SHIFT ? wxNavigationKeyEvent::IsBackward
                                                         : wxNavigationKeyEvent::IsForward);
        break;
    default: handled = false; break;
    }
    ChangeValue(v);
    Refresh();
    if (!handled)
        event.Skip();
}

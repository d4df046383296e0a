/*
 * Draws an LED column with scale labels and lights it from a reading polled on a timer. zwxVumBar
 * lays out bar, labels and caption and paints everything around the LEDs from a cached bitmap,
 * while the bar is a child window that repaints itself. VumMeter adds the block: each timer event
 * calls RefreshValue, which turns the reading into lit LEDs by the rule in its VumMeterKind. The
 * macros at the end produce the concrete classes; those without a kind table have only the default
 * constructor, so RefreshValue returns at once for them. The block is borrowed and must outlive
 * the polling.
 */
#include "widgets/zwxVumBar.h"

#include <algorithm>
#include <vector>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>

#include "model/CVum.h"
#include "widgets/KitColour.h"
#include "widgets/KitFont.h"
#include "widgets/zwxBarLed.h"

wxIMPLEMENT_DYNAMIC_CLASS(zwxVumBar, wxWindow);

wxBEGIN_EVENT_TABLE(zwxVumBar, wxWindow)
    EVT_SIZE(zwxVumBar::OnSize)
    EVT_PAINT(zwxVumBar::OnPaint)
    EVT_ERASE_BACKGROUND(zwxVumBar::OnEraseBackground)
wxEND_EVENT_TABLE()

zwxVumBar::zwxVumBar() = default;

// The position argument is ignored and the default one used.
zwxVumBar::zwxVumBar(wxWindow* parent, wxWindowID id, const wxPoint&, const wxSize& size, long style,
                     const wxString& name)
    : m_initialSize(size), m_caption(name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, size, style, name);
    SetFont(sonvia::KitFont(6));
    if (parent) {
        SetBackgroundColour(parent->GetBackgroundColour());
        SetForegroundColour(parent->GetForegroundColour());
    }
    // The first orientation bit found decides the bar's direction. With none of them m_bar stays
    // null, which layout, drawing and RefreshValue all allow for.
    for (long bit : {zwxBARLED_BOTTOM_UP, zwxBARLED_TOP_DOWN, zwxBARLED_LEFT_RIGHT, zwxBARLED_RIGHT_LEFT})
        if (style & bit) {
            m_bar = new zwxBarLed(this, wxID_ANY, wxPoint(5, 5), kSegments, wxBORDER_NONE | bit);
            m_bar->mode = 2;
            m_bar->Refresh();
            break;
        }
    // Comes last because the layout measures text in the font set above and reads the size of the
    // bar just made.
    RecalcLayout();
}

void zwxVumBar::RecalcLayout()
{
    const wxSize client = GetClientSize();
    const long style = GetWindowStyle();
    int captionW = 0;
    int captionH = 0;
    if ((style & zwxVUM_CAPTION) && !m_caption.empty())
        GetTextExtent(m_caption, &captionW, &captionH);
    const int barW = m_bar ? m_bar->width : 0;
    const int barH = m_bar ? m_bar->height : 0;
    m_labelWidth = 0;
    // Width is reserved only for a complete set of labels, one for each segment. Any other count
    // leaves m_labelWidth at 0.
    if ((style & (zwxVUM_LABELS_LEFT | zwxVUM_LABELS_RIGHT)) && !m_labels.empty() &&
        static_cast<int>(m_labels.size()) == m_segments) {
        for (const auto& label : m_labels) {
            int tw = 0;
            int th = 0;
            GetTextExtent(label, &tw, &th);
            m_labelWidth = std::max(m_labelWidth, tw);
        }
        // The gap between labels and bar; DrawFace uses the same 5 pixels, so the two must change
        // together.
        m_labelWidth += 5;
    }
    int barX = 0;
    if (style & zwxVUM_LABELS_LEFT) {
        // Labels and bar are centred as one block. With a client width of 60, labels of 20 + 5 and
        // a bar of 15, the labels start at 10 and the bar at 35, which leaves 10 pixels at each
        // side.
        m_labelX = (client.x - m_labelWidth - barW) / 2;
        barX = m_labelX + m_labelWidth;
    } else {
        barX = (client.x - m_labelWidth - barW) / 2;
        m_labelX = barX + barW;
    }
    m_captionRect = wxRect((client.x - captionW) / 2, client.y - captionH - 5, captionW, captionH);
    // Bar and label column share this top edge, so that label rows start level with the first LED
    // row.
    m_labelY = (client.y - captionH - barH) / 2;
    m_barRect = wxRect(barX, m_labelY, barW, barH);
    if (m_bar)
        m_bar->SetSize(m_barRect);
}

void zwxVumBar::SetLabels(wxArrayString labels)
{
    m_labels = std::move(labels);
    // The cache test in OnPaint compares size and colours, and neither shows that the labels
    // changed.
    m_faceStale = true;
    RecalcLayout();
    Refresh();
}

void zwxVumBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    m_background = GetBackgroundColour();
    m_foreground = GetForegroundColour();
    // The face changes only with colours, size or labels; the meters repaint every 80 ms.
    const wxSize client = GetClientSize();
    if (!m_face.IsOk() || m_face.GetSize() != client || m_faceBackground != m_background ||
        m_faceForeground != m_foreground || m_faceStale) {
        // A bitmap needs at least one pixel each way, even while the window has no area.
        m_face = wxBitmap(std::max(client.x, 1), std::max(client.y, 1));
        // This DC goes out of scope before DrawBitmap below, since a bitmap should not be drawn
        // while it is still selected into a memory DC.
        wxMemoryDC face(m_face);
        DrawFace(face);
        m_faceBackground = m_background;
        m_faceForeground = m_foreground;
        m_faceStale = false;
    }
    dc.DrawBitmap(m_face, 0, 0);
}

// Takes its colours from m_background and m_foreground, so OnPaint has to store them before
// calling this. The text goes on last, over the outline and plate.
void zwxVumBar::DrawFace(wxDC& dc)
{
    const long style = GetWindowStyle();
    dc.SetBackground(wxBrush(m_background));
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.Clear();
    if (style & zwxVUM_OUTLINE) {
        dc.SetPen(wxPen(m_foreground, 1));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRoundedRectangle(0, 0, m_initialSize.x, m_initialSize.y, 5);
    }
    if (style & (zwxVUM_PLATE | zwxVUM_PLATE2)) {
        dc.SetBrush(wxBrush(sonvia::NamedColour("MEDIUM GREY")));
        dc.DrawRoundedRectangle(m_barRect.x - 2, m_barRect.y - 2, m_barRect.width + 4, m_barRect.height + 4, 3);
    }
    dc.SetFont(GetFont());
    dc.SetTextBackground(m_background);
    dc.SetTextForeground(m_foreground);
    if (style & (zwxVUM_LABELS_LEFT | zwxVUM_LABELS_RIGHT)) {
        // Labels advance by one LED height: with a height of 10 and a top of 45, row 6 is drawn at
        // 105. Empty labels keep their row.
        const int pitch = m_bar ? m_bar->ledHeight : 8;
        const int rows = std::min(static_cast<int>(m_labels.size()), m_segments);
        for (int i = 0; i < rows; ++i) {
            const wxString& text = m_labels[i];
            if (text.empty())
                continue;
            const int y = m_labelY + i * pitch;
            int x = m_labelX + 5;
            if (style & zwxVUM_LABELS_LEFT) {
                int tw = 0;
                int th = 0;
                dc.GetTextExtent(text, &tw, &th);
                // Left-hand labels are right-aligned, ending 5 pixels before the bar. With
                // m_labelX 10, m_labelWidth 25 and a text 12 wide, x is 18 and the text ends at
                // 30, the bar starting at 35.
                x = m_labelX + m_labelWidth - 5 - tw;
            }
            dc.DrawText(text, x, y);
        }
    }
    if (style & zwxVUM_CAPTION)
        dc.DrawText(GetLabel(), m_captionRect.x, m_captionRect.y);
}

namespace sonvia {

wxBEGIN_EVENT_TABLE(VumMeter, zwxVumBar)
    EVT_TIMER(wxID_ANY, VumMeter::OnTimer)
wxEND_EVENT_TABLE()

VumMeter::VumMeter() : m_tick(this) {}

// Only the address of the kind is kept, so it must live as long as the meter; the tables below are
// constants of static lifetime. A nonzero style in the kind replaces the caller's.
VumMeter::VumMeter(const VumMeterKind& kind, wxWindow* parent, wxWindowID id, CVum* block, const wxSize& size,
                   long style, const wxString& name)
    : zwxVumBar(parent, kind.useCallerId ? id : wxID_ANY, wxDefaultPosition, size, kind.style ? kind.style : style,
                name),
      m_tick(this), m_block(block), m_kind(&kind)
{
    if (m_bar && m_bar->count >= kSegments) {
        for (int i = 0; i < kSegments; ++i)
            m_bar->leds[i].colour = kind.colours[i];
        m_bar->Refresh();
    }
    wxArrayString labels;
    // Blank labels are added too, because RecalcLayout reserves label width only when the count
    // equals m_segments.
    for (const char* label : kind.labels)
        labels.push_back(*label ? wxGetTranslation(label) : wxString());
    SetLabels(labels);
    StartTimer();
}

VumMeter::~VumMeter() = default;

void VumMeter::StartTimer()
{
    // Looked at only when starting: a later change of the modified flag neither stops a running
    // timer nor starts an idle one.
    if (m_kind && m_kind->startOnlyUnmodified && (!m_block || m_block->Reading.GlobalInfo.modified != 0))
        return;
    m_tick.Start(kPeriodMs);
}

void VumMeter::OnTimer(wxTimerEvent&)
{
    RefreshValue();
}

void VumMeter::RefreshValue()
{
    if (!m_block || !m_kind || !m_bar)
        return;
    // A reading from a device or a file can be anything: above 31 counts as 31, and a
    // negative one lights nothing (only the top LED of the first two rules goes off).
    const int v = std::min<int>(m_block->Reading.value, 31);
    zwxBarLed& bar = *m_bar;
    zwxBarSLed& top = bar.leds[kSegments - 1];
    const int topBefore = top.state;
    switch (m_kind->rule) {
    case VumRule::TopLed:
        // With split 16, a reading of 10 lights 10 LEDs, 20 lights 20 - 16 - 1 = 3 plus the top
        // one, and 31 lights all 16. The top LED is cleared before SetValue, so that a full count
        // of 16 is still SetValue's to show.
        if (v <= m_kind->split) {
            top.state = 0;
            if (v >= 0)
                bar.SetValue(v);
        } else if (v <= 30) {
            bar.SetValue(v - m_kind->split - 1);
            // Set after SetValue, so that the smaller count cannot switch the top LED off again.
            top.state = 1;
        } else {
            bar.SetValue(kSegments);
        }
        // Writing the state directly repaints nothing, so a changed top LED needs a refresh; an
        // unchanged one is spared it on each poll.
        if (top.state != topBefore)
            bar.Refresh();
        break;
    case VumRule::Fill:
        if (v >= 0 && v <= kSegments)
            bar.SetValue(v);
        break;
    case VumRule::Centred:
        if (v >= 0 && v <= kSegments)
            bar.SetCentredValue(v);
        break;
    }
    // The face around the LEDs does not change with the reading; the bar repaints itself.
}

void VumMeter::ClearValue()
{
    if (!m_block)
        return;
    // The block itself is zeroed as well, or the next timer event would bring the old reading
    // back.
    m_block->Reading.value = 0;
    if (m_bar)
        m_bar->SetValue(0);
}

} // namespace sonvia

namespace {

using sonvia::VumMeterKind;
using sonvia::VumRule;

// Of the bits named in the header, this holds the caption, the plate and the right-hand labels.
constexpr long kBottomUpStyle = 0x205230;

// Colours count from LED 1 and labels from the top row, so on a bar filling upwards the last
// colour belongs beside the first label, "Clip".
const VumMeterKind kInKind{
    false, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 4},
    {"Clip", "- 4", "", "", "", "", "-14", "", "", "", "", "-24", "", "", "", "sig"},
    VumRule::TopLed, 16, false};

// Split 15 hands over to the top LED one reading earlier than kInKind: 16 lights it alone, and 20
// lights it with 4 others. The final true ties the timer to an unmodified block.
const VumMeterKind kOutKind{
    false, 0x205210, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3},
    {"limit", "- 2", "", "", "", "", "-12", "", "", "", "", "-22", "", "", "", "-30"},
    VumRule::TopLed, 15, true};

const VumMeterKind kLevelDbuKind{
    true, kBottomUpStyle, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 4},
    {"Clip", "+16", "", "", "", "", "+ 6", "", "", "", "", "- 4", "", "", "", "sig"},
    VumRule::Fill, 0, false};

const VumMeterKind kReductKind{
    true, 0x205220, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
    {"- 1", "", "", "", "", "", "-12", "", "", "", "", "-22", "", "", "", "-30"},
    VumRule::Fill, 0, false};

// The colours change between LED 8 and LED 9, the middle from which this rule lights outwards.
const VumMeterKind kDGainKind{
    true, kBottomUpStyle, {4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2},
    {"+14", "+12", "", "", "", "", "+ 2", "", "", "", "", "- 6", "", "", "", "-14"},
    VumRule::Centred, 0, false};

} // namespace

// The class information names zwxVumBar as the base because VumMeter declares no dynamic class of
// its own. The last two arguments are the best width and height.
#define SONVIA_DEFINE_VUM_METER(Name, Kind, BestW, BestH)                                                      \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, zwxVumBar);                                                                 \
    Name::Name() = default;                                                                                     \
    Name::Name(wxWindow* parent, wxWindowID id, CVum* block, const wxPoint&, const wxSize& size, long style,    \
               const wxString& name)                                                                            \
        : sonvia::VumMeter(Kind, parent, id, block, size, style, name)                                          \
    {                                                                                                           \
    }                                                                                                           \
    wxSize Name::DoGetBestSize() const { return {BestW, BestH}; }

SONVIA_DEFINE_VUM_METER(zwxInVumBar16, kInKind, 60, 250)
SONVIA_DEFINE_VUM_METER(zwxOutVumBar16, kOutKind, 60, 250)
SONVIA_DEFINE_VUM_METER(zwxLevelVumdBuBar16, kLevelDbuKind, 50, 250)
SONVIA_DEFINE_VUM_METER(zwxVumReduct16, kReductKind, 50, 250)
SONVIA_DEFINE_VUM_METER(zwxDGainVumBar16, kDGainKind, 50, 250)

#define SONVIA_DEFINE_NAMED_VUM_METER(Name, BestW, BestH) \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, zwxVumBar);            \
    wxSize Name::DoGetBestSize() const { return {BestW, BestH}; }

SONVIA_DEFINE_NAMED_VUM_METER(zwxInVumBar32, 50, 250)
SONVIA_DEFINE_NAMED_VUM_METER(zwxInVumBar7, 46, 110)
SONVIA_DEFINE_NAMED_VUM_METER(zwxLevelVumBar16, 50, 250)
SONVIA_DEFINE_NAMED_VUM_METER(zwxOutVumBar32, 50, 250)
SONVIA_DEFINE_NAMED_VUM_METER(zwxOutVumBar7, 46, 110)

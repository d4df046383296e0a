/*
 * Draws a vertical level bar with optional scale labels, caption and outline. The constructor
 * measures the texts and works out the rectangles for bar, labels and caption, which painting then
 * reads, so the font has to be set before the layout runs. A new value changes just the stored
 * reading and asks for a repaint. Value and threshold go through the same conversion to pixel
 * rows, which keeps their edges comparable.
 */
#include "widgets/zwxMeterBar.h"

#include <algorithm>

#include <wx/dcbuffer.h>

#include "widgets/KitFont.h"

wxIMPLEMENT_DYNAMIC_CLASS(zwxMeterBar, wxWindow);

wxBEGIN_EVENT_TABLE(zwxMeterBar, wxWindow)
    EVT_SIZE(zwxMeterBar::OnSize)
    EVT_PAINT(zwxMeterBar::OnPaint)
    EVT_ERASE_BACKGROUND(zwxMeterBar::OnEraseBackground)
wxEND_EVENT_TABLE()

zwxMeterBar::zwxMeterBar() = default;

zwxMeterBar::zwxMeterBar(wxWindow* parent, wxWindowID, int maximum, int threshold, wxColour normal, wxColour over,
                         const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : m_width(size.x), m_height(size.y), m_maximum(maximum), m_threshold(threshold), m_normal(normal), m_over(over),
      m_caption(name)
{
    // wxAutoBufferedPaintDC requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, pos, size, style, name);
    SetFont(sonvia::KitFont(6));
    if (parent) {
        SetBackgroundColour(parent->GetBackgroundColour());
        SetForegroundColour(parent->GetForegroundColour());
    }
    // The lowest set bit wins: 0x30 stores 0x10.
    for (long bit : {0x10L, 0x20L, 0x40L, 0x80L})
        if (style & bit) {
            m_orientation = static_cast<int>(bit);
            break;
        }
    RecalcLayout();
}

// Centres labels and bar as one group across the client area, and the bar in the height left above
// the caption. A 40 by 100 control with a caption 10 high and no labels gets a bar 20 by 80 at x
// 10, y 5, and the caption at y 85.
void zwxMeterBar::RecalcLayout()
{
    const wxSize client = GetClientSize();
    int captionW = 0;
    int captionH = 0;
    if (GetWindowStyle() & zwxMETERBAR_CAPTION)
        GetTextExtent(m_caption, &captionW, &captionH);
    const int barW = m_width / 2;
    const int barH = m_height * 8 / 10;
    int labelW = 0;
    int labelH = 0;
    if ((GetWindowStyle() & (zwxMETERBAR_LABELS_LEFT | zwxMETERBAR_LABELS_RIGHT)) && !m_labels.empty() &&
        static_cast<int>(m_labels.size()) == m_maximum) {
        for (const auto& label : m_labels) {
            int tw = 0;
            int th = 0;
            GetTextExtent(label, &tw, &th);
            labelW = std::max(labelW, tw);
            labelH = std::max(labelH, th);
        }
        labelW += 5;
    }
    m_captionRect = wxRect((client.x - captionW) / 2, client.y - captionH - 5, captionW, captionH);
    int labelX = 0;
    int barX = 0;
    if (GetWindowStyle() & zwxMETERBAR_LABELS_LEFT) {
        labelX = (client.x - labelW - barW) / 2;
        barX = labelW + labelX;
    } else {
        barX = (client.x - labelW - barW) / 2;
        labelX = barX + barW;
    }
    const int barY = (client.y - captionH - barH) / 2;
    m_bar = wxRect(barX, barY, barW, barH);
    m_labelRect = wxRect(labelX, barY, labelW, labelH);
}

void zwxMeterBar::SetValue(int v)
{
    if (v >= 0 && v <= m_maximum)
        m_value = v;
    Refresh(true);
}

int zwxMeterBar::Rows(int reading) const
{
    // A bar without a positive full scale stays empty.
    if (m_maximum <= 0)
        return 0;
    // Multiplying first keeps the fraction: 80 rows and a reading of 33 out of 100 give 2640 / 100
    // = 26, where 33 / 100 would give 0. The clamp matters for the threshold, which is not checked
    // against the range.
    return std::clamp(m_bar.height * reading / m_maximum, 0, m_bar.height);
}

int zwxMeterBar::FilledHeight() const
{
    return Rows(m_value);
}

void zwxMeterBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    m_background = GetBackgroundColour();
    m_foreground = GetForegroundColour();
    dc.SetBackground(wxBrush(m_background));
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    if (GetWindowStyle() & zwxMETERBAR_OUTLINE) {
        dc.SetPen(wxPen(m_foreground, 1));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRoundedRectangle(0, 0, m_width, m_height, 5);
    }
    dc.SetFont(GetFont());
    dc.SetTextBackground(m_background);
    dc.SetTextForeground(m_foreground);
    if ((GetWindowStyle() & (zwxMETERBAR_LABELS_LEFT | zwxMETERBAR_LABELS_RIGHT)) && !m_labels.empty()) {
        // The first label sits at the top of the bar and the rest follow downwards; the empty
        // check above also prevents a division by zero.
        const int step = m_bar.height / static_cast<int>(m_labels.size());
        int y = m_labelRect.y;
        for (const auto& label : m_labels) {
            int tw = 0;
            int th = 0;
            dc.GetTextExtent(label, &tw, &th);
            const int x = (GetWindowStyle() & zwxMETERBAR_LABELS_LEFT) ? m_labelRect.x + m_labelRect.width - 5 - tw
                                                                       : m_labelRect.x + 5;
            dc.DrawText(label, x, y);
            y += step;
        }
    }
    if (GetWindowStyle() & zwxMETERBAR_CAPTION)
        dc.DrawText(GetLabel(), m_captionRect.x, m_captionRect.y);

    const int h = Rows(m_value);
    const int t = Rows(m_threshold);
    const int bottom = m_bar.y + m_bar.height;
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(m_bar.x, m_bar.y, m_bar.width, m_bar.height - h);
    // From the threshold on, the over colour fills the whole level first and the normal colour
    // then covers the part up to the threshold. With 80 rows, maximum 100, threshold 70 and value
    // 90, h is 72 and t is 56, so 16 rows stay in the over colour; at exactly 70 none do.
    dc.SetBrush(wxBrush(m_value < m_threshold ? m_normal : m_over));
    dc.DrawRectangle(m_bar.x, bottom - h, m_bar.width, h);
    if (m_value >= m_threshold) {
        dc.SetBrush(wxBrush(m_normal));
        dc.DrawRectangle(m_bar.x, bottom - t, m_bar.width, t);
    }
}

/*
 * Paints each LED window by turning its state and blink phase into an array index and drawing that
 * bitmap over the parent's background colour, or the bare background when the slot holds no valid
 * bitmap.
 */
#include "widgets/zwxLed.h"

#include <algorithm>

#include <wx/dcbuffer.h>

wxIMPLEMENT_DYNAMIC_CLASS(zwxLed, wxWindow);
wxIMPLEMENT_DYNAMIC_CLASS(zwxMultiLed, wxWindow);

wxBEGIN_EVENT_TABLE(zwxLed, wxWindow)
    EVT_PAINT(zwxLed::OnPaint)
    EVT_ERASE_BACKGROUND(zwxLed::OnEraseBackground)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(zwxMultiLed, wxWindow)
    EVT_PAINT(zwxMultiLed::OnPaint)
    EVT_ERASE_BACKGROUND(zwxMultiLed::OnEraseBackground)
wxEND_EVENT_TABLE()

namespace {

void PaintLed(wxWindow* window, const wxBitmap& bitmap)
{
    wxAutoBufferedPaintDC dc(window);
    wxWindow* parent = window->GetParent();
    dc.SetBackground(wxBrush(parent ? parent->GetBackgroundColour() : window->GetBackgroundColour()));
    dc.Clear();
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, 0, 0, true);
}

} // namespace

zwxLed::~zwxLed()
{
    if (m_timer) {
        m_timer->Stop();
        delete m_timer;
    }
}

void zwxLed::OnPaint(wxPaintEvent&)
{
    // State 2 follows the blink phase; otherwise the lowest bit decides, so 3 also shows bitmap 1.
    const int index = m_state == 2 ? m_blinkPhase : (m_state & 1);
    PaintLed(this, m_bitmaps[std::clamp(index, 0, 1)]);
}

zwxMultiLed::~zwxMultiLed()
{
    if (m_timer) {
        m_timer->Stop();
        delete m_timer;
    }
}

void zwxMultiLed::OnPaint(wxPaintEvent&)
{
    // Phase 0 of a blink shows bitmap 1 in place of the state's own.
    const int index = m_blink && m_blinkPhase == 0 ? 1 : m_state;
    PaintLed(this, m_bitmaps[std::clamp(index, 0, 4)]);
}

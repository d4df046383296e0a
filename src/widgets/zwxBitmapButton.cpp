/*
 * Keeps an enabled flag of its own beside the native button's and skips the paint event so that
 * the platform does the drawing.
 */
#include "widgets/zwxBitmapButton.h"

#include "widgets/KitFont.h"

wxIMPLEMENT_DYNAMIC_CLASS(zwxBitmapButton, wxBitmapButton);

wxBEGIN_EVENT_TABLE(zwxBitmapButton, wxBitmapButton)
    EVT_PAINT(zwxBitmapButton::OnPaint)
wxEND_EVENT_TABLE()

zwxBitmapButton::zwxBitmapButton() : m_labelFont(sonvia::KitFont(8)) {}

bool zwxBitmapButton::Enable(bool enable)
{
    // The flag is recorded even while there is no native window yet.
    m_enabled = enable;
    if (GetHandle()) {
        Refresh();
        wxBitmapButton::Enable(enable);
    }
    return true;
}

void zwxBitmapButton::OnPaint(wxPaintEvent& event)
{
    // The platform draws the button.
    event.Skip();
}

#pragma once

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/window.h>

// The mark of a drawn control that has the keyboard focus: a frame of black and white
// dashes just inside the rectangle, which shows on any face.
inline void DrawFocusMark(wxDC& dc, const wxRect& rect)
{
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.DrawRectangle(rect);
    dc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_SHORT_DASH));
    dc.DrawRectangle(rect);
}

// For a window that paints every pixel itself from its font and colours: they are kept and
// repainted, and the toolkit is not told, as restyling its widget costs much when rows of
// such windows are made. Enabling repaints too; a disabled window takes no focus.
template <class Base>
class DrawnAttributes : public Base {
public:
    using Base::Base;

    bool SetFont(const wxFont& font) override
    {
        if (!this->wxWindowBase::SetFont(font))
            return false;
        this->Refresh();
        return true;
    }
    bool SetForegroundColour(const wxColour& colour) override
    {
        if (!this->wxWindowBase::SetForegroundColour(colour))
            return false;
        this->Refresh();
        return true;
    }
    bool SetBackgroundColour(const wxColour& colour) override
    {
        if (!this->wxWindowBase::SetBackgroundColour(colour))
            return false;
        this->Refresh();
        return true;
    }
    bool Enable(bool enable = true) override
    {
        if (!Base::Enable(enable))
            return false;
        this->Refresh();
        return true;
    }
    bool AcceptsFocus() const override { return this->IsEnabled(); }
    bool HasTransparentBackground() override { return false; }

protected:
    // Paints the whole window in its parent's background colour, which it returns.
    wxColour FillWithParentBackground(wxDC& dc) const
    {
        const wxWindow* parent = this->GetParent();
        const wxColour background = parent ? parent->GetBackgroundColour() : this->GetBackgroundColour();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(background));
        dc.DrawRectangle(wxPoint(0, 0), this->GetClientSize());
        return background;
    }
};

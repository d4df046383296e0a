#pragma once

#include <wx/font.h>
#include <wx/colour.h>
#include <wx/window.h>

// For a window that paints every pixel itself from its font and colours: they are kept and
// repainted, and the toolkit is not told, as restyling its widget costs much when rows of
// such windows are made.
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
};

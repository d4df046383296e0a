#pragma once
// How a kit button looks as it draws itself now: its paint, drawn into a picture.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "widgets/zwxButton.h"

namespace testkit {

class ButtonLook : zwxButton {
public:
    static wxImage Drawn(zwxButton& button)
    {
        wxBitmap bitmap(button.GetSize());
        {
            wxMemoryDC dc(bitmap);
            (button.*(&ButtonLook::DrawButton))(dc);
        }
        return bitmap.ConvertToImage();
    }

    // Raised, as a released button: the left and top edges lighter than the right and bottom
    // ones (read beside the corner, clear of the centred label). A pressed button's picture
    // has them the other way round.
    static bool Raised(zwxButton& button)
    {
        const wxImage image = Drawn(button);
        const int w = image.GetWidth();
        const int h = image.GetHeight();
        return Light(image, 0, 1) > Light(image, w - 1, 1) && Light(image, 1, 0) > Light(image, 1, h - 1);
    }

private:
    static int Light(const wxImage& image, int x, int y)
    {
        return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y);
    }
};

} // namespace testkit

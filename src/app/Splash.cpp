/*
 * Loads a PNG from disk, draws a small release caption on it through a memory device context and
 * returns the finished bitmap.
 */
#include "app/Splash.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/settings.h>

namespace sonvia {

wxBitmap MakeSplashBitmap(const wxString& path, const wxString& release)
{
    wxImage image;
    bool loaded = false;
    {
        // The inner scope ends this log suppression before wxLogError below, which would otherwise
        // be silenced too.
        wxLogNull quiet;
        loaded = image.LoadFile(path, wxBITMAP_TYPE_PNG);
    }
    if (!loaded) {
        wxLogError("Can't load splash image");
        return wxBitmap();
    }
    wxBitmap bitmap(image);
    const wxString text = "Release " + release;
    wxMemoryDC dc(bitmap);
    wxFont font = dc.GetFont();
    if (!font.IsOk())
        font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetPointSize(7);
    font.SetWeight(wxFONTWEIGHT_LIGHT);
    dc.SetFont(font);
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(text, &w, &h);
    dc.SetTextForeground(*wxWHITE);
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.DrawText(text, 20, bitmap.GetHeight() - h - 20);
    // Releases the bitmap from the device context before it is returned.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

} // namespace sonvia

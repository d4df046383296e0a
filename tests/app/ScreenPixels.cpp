/*
 * Copies a rectangle of the X11 root window as the display holds it and turns parts of it into RGB
 * pictures. Read fetches the raw pixels and records where on the screen they lie; Picture, also
 * given screen coordinates, cuts them to that area and converts through the image's own colour
 * masks. With no X11 display, no overlap or a failed fetch, the result is empty.
 */
#include "ScreenPixels.h"

#include <gdk/gdkx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sonvia::test {

namespace {

// Counts the zero bits below the mask's lowest set bit: 0xFF00 gives 8. A zero mask gives 0, as
// the loop would otherwise never end.
int ShiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

} // namespace

ScreenPixels ScreenPixels::Read(const wxRect& part)
{
    ScreenPixels pixels;
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display))
        return pixels;
    // Drawing requests still queued must reach the server first, or the copy would miss them.
    gdk_display_sync(display);
    Display* x = gdk_x11_display_get_xdisplay(display);
    const wxRect screen(0, 0, DisplayWidth(x, DefaultScreen(x)), DisplayHeight(x, DefaultScreen(x)));
    // As `import` crops: what lies off the screen is left out.
    const wxRect area = part.IsEmpty() ? screen : wxRect(part).Intersect(screen);
    if (area.IsEmpty())
        return pixels;
    // An X error from XGetImage would otherwise end the program; trapped, it shows as a null
    // image.
    gdk_x11_display_error_trap_push(display);
    XImage* image = XGetImage(x, DefaultRootWindow(x), area.x, area.y, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    gdk_x11_display_error_trap_pop_ignored(display);
    if (image == nullptr)
        return pixels;
    // XDestroyImage frees the pixel data along with the structure, when the last owner lets go.
    pixels.m_image = std::shared_ptr<void>(image, [](void* held) { XDestroyImage(static_cast<XImage*>(held)); });
    pixels.m_at = area;
    return pixels;
}

wxImage ScreenPixels::Picture(const wxRect& part) const
{
    const wxRect area = wxRect(part).Intersect(m_at);
    if (m_image == nullptr || area.IsEmpty())
        return wxImage();
    auto* image = static_cast<XImage*>(m_image.get());
    const int red = ShiftOf(image->red_mask);
    const int green = ShiftOf(image->green_mask);
    const int blue = ShiftOf(image->blue_mask);
    // Left uncleared, since the loops below write each byte.
    wxImage picture(area.width, area.height, false);
    unsigned char* out = picture.GetData();
    // The usual 24-bit display, four bytes a pixel in the program's own byte order: read
    // the rows as they lie, not a call a pixel.
    if (image->bits_per_pixel == 32 && image->byte_order == (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? LSBFirst : MSBFirst) &&
        red + 8 <= 32 && green + 8 <= 32 && blue + 8 <= 32) {
        // Rows and columns count from the held area's corner: with m_at.y 100, screen row 130 is
        // image row 30.
        for (int y = area.y - m_at.y; y < area.y - m_at.y + area.height; ++y) {
            const char* row = image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line;
            for (int x = area.x - m_at.x; x < area.x - m_at.x + area.width; ++x) {
                uint32_t pixel;
                std::memcpy(&pixel, row + static_cast<ptrdiff_t>(x) * 4, sizeof pixel);
                *out++ = static_cast<unsigned char>((pixel & image->red_mask) >> red);
                *out++ = static_cast<unsigned char>((pixel & image->green_mask) >> green);
                *out++ = static_cast<unsigned char>((pixel & image->blue_mask) >> blue);
            }
        }
        return picture;
    }
    // Other layouts go through XGetPixel, which allows for depth and byte order.
    for (int y = area.y - m_at.y; y < area.y - m_at.y + area.height; ++y)
        for (int x = area.x - m_at.x; x < area.x - m_at.x + area.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            *out++ = static_cast<unsigned char>((pixel & image->red_mask) >> red);
            *out++ = static_cast<unsigned char>((pixel & image->green_mask) >> green);
            *out++ = static_cast<unsigned char>((pixel & image->blue_mask) >> blue);
        }
    return picture;
}

} // namespace sonvia::test

/*
 * Takes a still of the X root window, turns parts of it into a wxImage and compares it with
 * another still. Read fetches the image once and keeps it with the screen rectangle it covers;
 * Picture and SameIn take screen coordinates and subtract that rectangle's corner to find their
 * place in the image. When Read fails the object stays empty: it gives an invalid picture and
 * equals nothing, not even itself. Copies share one image.
 */
#include "ScreenPixels.h"

#include <cstring>

#include <gdk/gdkx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstddef>
#include <cstring>

namespace sonvia::test {

namespace {

// Counts the zero bits below a colour mask, the distance a masked pixel must be shifted down. The
// mask 0xFF00 gives 8; a zero mask gives 0 without entering the loop.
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
    // GTK can also run on a display that is not X, where the Xlib calls below have nothing to work
    // on.
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display))
        return pixels;
    // Sends the program's queued drawing and waits until the server has handled it; without this
    // the image could show an earlier state.
    gdk_display_sync(display);
    Display* x = gdk_x11_display_get_xdisplay(display);
    const wxRect screen(0, 0, DisplayWidth(x, DefaultScreen(x)), DisplayHeight(x, DefaultScreen(x)));
    // As `import` crops: what lies off the screen is left out.
    const wxRect area = part.IsEmpty() ? screen : wxRect(part).Intersect(screen);
    if (area.IsEmpty())
        return pixels;
    // A failed XGetImage raises an X error, which would end the program under GDK's default
    // handling. The trap swallows it, and the null image tells of the failure. Push and pop must
    // stay paired.
    gdk_x11_display_error_trap_push(display);
    XImage* image = XGetImage(x, DefaultRootWindow(x), area.x, area.y, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    gdk_x11_display_error_trap_pop_ignored(display);
    if (image == nullptr)
        return pixels;
    // The pointer is held as void, so the header needs no Xlib; the deleter restores the type and
    // frees the image with its pixel data when the last copy goes.
    pixels.m_image = std::shared_ptr<void>(image, [](void* held) { XDestroyImage(static_cast<XImage*>(held)); });
    pixels.m_at = area;
    return pixels;
}

wxImage ScreenPixels::Picture(const wxRect& part) const
{
    // The picture can be smaller than asked, and its first pixel is the corner of this cut area.
    // An empty part gives no picture here, while Read takes it as the whole screen.
    const wxRect area = wxRect(part).Intersect(m_at);
    if (m_image == nullptr || area.IsEmpty())
        return wxImage();
    auto* image = static_cast<XImage*>(m_image.get());
    const int red = ShiftOf(image->red_mask);
    const int green = ShiftOf(image->green_mask);
    const int blue = ShiftOf(image->blue_mask);
    // The new pixels are left unset, as the loops below fill all of them.
    wxImage picture(area.width, area.height, false);
    unsigned char* out = picture.GetData();
    // Four bytes a pixel, the usual 24-bit display: read the rows as they lie, not a call a
    // pixel.
    if (image->bits_per_pixel == 32) {
        // The bytes lie in the image's own order, so shifts put the pixel together. With the low
        // byte first, 33 22 11 00 in hex makes 0x112233, and a red mask of 0xFF0000 with its shift
        // of 16 gives 0x11.
        const bool lowFirst = image->byte_order == LSBFirst;
        for (int y = area.y - m_at.y; y < area.y - m_at.y + area.height; ++y) {
            const auto* row = reinterpret_cast<const unsigned char*>(image->data) +
                              static_cast<ptrdiff_t>(y) * image->bytes_per_line;
            for (int x = area.x - m_at.x; x < area.x - m_at.x + area.width; ++x) {
                const unsigned char* b = row + static_cast<ptrdiff_t>(x) * 4;
                const unsigned long pixel =
                    lowFirst ? b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<unsigned long>(b[3]) << 24)
                             : b[3] | (b[2] << 8) | (b[1] << 16) | (static_cast<unsigned long>(b[0]) << 24);
                *out++ = static_cast<unsigned char>((pixel & image->red_mask) >> red);
                *out++ = static_cast<unsigned char>((pixel & image->green_mask) >> green);
                *out++ = static_cast<unsigned char>((pixel & image->blue_mask) >> blue);
            }
        }
        return picture;
    }
    for (int y = area.y - m_at.y; y < area.y - m_at.y + area.height; ++y)
        for (int x = area.x - m_at.x; x < area.x - m_at.x + area.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            *out++ = static_cast<unsigned char>((pixel & image->red_mask) >> red);
            *out++ = static_cast<unsigned char>((pixel & image->green_mask) >> green);
            *out++ = static_cast<unsigned char>((pixel & image->blue_mask) >> blue);
        }
    return picture;
}

bool ScreenPixels::SameIn(const ScreenPixels& other, const wxRect& area) const
{
    // The row arithmetic below checks no bounds, so both images must cover the whole area first.
    if (m_image == nullptr || other.m_image == nullptr || !m_at.Contains(area) || !other.m_at.Contains(area))
        return false;
    auto* mine = static_cast<XImage*>(m_image.get());
    auto* theirs = static_cast<XImage*>(other.m_image.get());
    // Raw bytes can be compared only when a pixel takes the same number of whole bytes in both;
    // otherwise the converted pictures are compared.
    if (mine->bits_per_pixel != theirs->bits_per_pixel || mine->bits_per_pixel % 8 != 0) {
        const wxImage a = Picture(area);
        const wxImage b = other.Picture(area);
        return std::memcmp(a.GetData(), b.GetData(), static_cast<size_t>(area.width) * static_cast<size_t>(area.height) * 3) == 0;
    }
    const size_t bytes = static_cast<size_t>(mine->bits_per_pixel / 8);
    // Goes row by row, because the line lengths and the corners of the two images can differ. With
    // area.x 30, m_at.x 10 and four bytes a pixel, the slice starts 80 bytes into the row.
    for (int y = area.y; y < area.GetBottom() + 1; ++y) {
        const char* a = mine->data + static_cast<size_t>(y - m_at.y) * static_cast<size_t>(mine->bytes_per_line) +
                        static_cast<size_t>(area.x - m_at.x) * bytes;
        const char* b = theirs->data +
                        static_cast<size_t>(y - other.m_at.y) * static_cast<size_t>(theirs->bytes_per_line) +
                        static_cast<size_t>(area.x - other.m_at.x) * bytes;
        if (std::memcmp(a, b, static_cast<size_t>(area.width) * bytes) != 0)
            return false;
    }
    return true;
}

} // namespace sonvia::test

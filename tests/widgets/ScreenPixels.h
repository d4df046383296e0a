#pragma once
// What the X server shows of the screen: its own image of the root window, as `import` reads
// it. The toolkit's own screen copy can repeat an earlier picture under a virtual display.
#include <memory>

#include <wx/gdicmn.h>
#include <wx/image.h>

namespace sonvia::test {

class ScreenPixels {
public:
    // The pixels of `part` of the screen (the whole screen when empty), once the display has
    // drawn everything the program sent it; what lies off the screen is left out. Holds
    // nothing without an X display.
    static ScreenPixels Read(const wxRect& part = wxRect());

    bool IsOk() const { return m_image != nullptr; }
    // The part of the screen held.
    wxRect Area() const { return m_at; }
    // The picture of the part of `area` that these pixels hold.
    wxImage Picture(const wxRect& area) const;
    // Whether both hold `area` whole, pixel for pixel alike.
    bool SameIn(const ScreenPixels& other, const wxRect& area) const;
    // The same part of the screen, pixel for pixel alike.
    bool SameBytes(const ScreenPixels& other) const { return m_at == other.m_at && SameIn(other, m_at); }

private:
    std::shared_ptr<void> m_image;
    wxRect m_at;
};

} // namespace sonvia::test

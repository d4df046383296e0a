/*
 * Draws a bar of LEDs and changes which of them are lit as a meter value moves. SetValue and
 * SetCentredValue edit the LED states and request a repaint only if a state differs from before.
 * Painting packs states and colours into a key and draws a cached bitmap for it, composing one
 * when the key is new. LED numbers run from 1 in the interface and from 0 in the array, with 0 as
 * a value meaning all off.
 */
#include "widgets/zwxBarLed.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/image.h>

wxIMPLEMENT_DYNAMIC_CLASS(zwxBarLed, wxWindow);

wxBEGIN_EVENT_TABLE(zwxBarLed, wxWindow)
    EVT_PAINT(zwxBarLed::OnPaint)
    EVT_ERASE_BACKGROUND(zwxBarLed::OnEraseBackground)
wxEND_EVENT_TABLE()

namespace {

struct LedColours {
    unsigned char outlineOff[3], outlineOn[3], fillOff[3], fillOn[3];
};

constexpr LedColours kColours[5] = {
    {{41, 41, 41}, {122, 122, 122}, {78, 78, 78}, {205, 205, 205}},
    {{44, 102, 13}, {90, 224, 68}, {75, 90, 69}, {76, 161, 72}},
    {{167, 166, 3}, {254, 254, 85}, {151, 150, 37}, {209, 192, 60}},
    {{156, 96, 0}, {255, 174, 84}, {117, 105, 77}, {172, 104, 24}},
    {{98, 26, 7}, {255, 134, 136}, {93, 55, 42}, {215, 78, 77}},
};

const LedColours& ColoursOf(int colour)
{
    // An unknown colour number takes the nearest palette entry instead of reading past the table.
    return kColours[std::clamp(colour, 0, 4)];
}

wxColour Rgb(const unsigned char (&c)[3])
{
    return {c[0], c[1], c[2]};
}

} // namespace

zwxBarLed::zwxBarLed() = default;

zwxBarLed::zwxBarLed(wxWindow* parent, wxWindowID, const wxPoint& pos, int count_, long style)
    : count(std::clamp(count_, 0, kMaxLeds))
{
    const long orientations[] = {zwxBARLED_BOTTOM_UP, zwxBARLED_TOP_DOWN, zwxBARLED_LEFT_RIGHT, zwxBARLED_RIGHT_LEFT};
    // The first matching bit in this order wins if a style carries several.
    for (long bit : orientations)
        if (style & bit) {
            m_orientation = static_cast<int>(bit);
            break;
        }
    // Without an orientation bit the bar stands like a bottom-up one.
    if (m_orientation == 0)
        m_orientation = zwxBARLED_BOTTOM_UP;
    const bool vertical = m_orientation == zwxBARLED_BOTTOM_UP || m_orientation == zwxBARLED_TOP_DOWN;
    // Size and steps have to be known before Create, which receives the finished size.
    width = vertical ? ledWidth : ledWidth * count;
    height = vertical ? ledHeight * count : ledHeight;
    switch (m_orientation) {
    // LED 1 sits at the bottom: ten LEDs 8 pixels high start at y = 72 and step by -8.
    case zwxBARLED_BOTTOM_UP: m_yStart = ledHeight * count - ledHeight; m_yStep = -ledHeight; break;
    case zwxBARLED_TOP_DOWN: m_yStep = ledHeight; break;
    case zwxBARLED_LEFT_RIGHT: m_xStep = ledWidth; break;
    default: m_xStart = ledWidth * count - ledWidth; m_xStep = -ledWidth; break;
    }
    // wxAutoBufferedPaintDC requires this background style and asserts without it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, kWindowId, pos, wxSize(width, height), style, "panel");
}

wxColour zwxBarLed::OutlineColour(int state, int colour)
{
    return Rgb(state ? ColoursOf(colour).outlineOn : ColoursOf(colour).outlineOff);
}

wxColour zwxBarLed::FillColour(int state, int colour)
{
    return Rgb(state ? ColoursOf(colour).fillOn : ColoursOf(colour).fillOff);
}

wxPoint zwxBarLed::LedOrigin(int n) const
{
    return {m_xStart + (n - 1) * m_xStep, m_yStart + (n - 1) * m_yStep};
}

std::vector<int> zwxBarLed::LitLeds() const
{
    std::vector<int> lit;
    for (int i = 0; i < count; ++i)
        if (leds[i].state)
            lit.push_back(i + 1);
    return lit;
}

std::array<int, zwxBarLed::kMaxLeds> zwxBarLed::States() const
{
    std::array<int, kMaxLeds> states{};
    for (int i = 0; i < kMaxLeds; ++i)
        states[i] = leds[i].state;
    return states;
}

void zwxBarLed::RefreshIfChanged(const std::array<int, kMaxLeds>& before)
{
    // The meters set their bars every 80 ms; an unchanged bar need not be drawn again.
    if (States() != before)
        Refresh();
}

void zwxBarLed::AllOff()
{
    // Leaves m_current and the screen as they are; the setters take care of both.
    for (auto& led : leds)
        led.state = 0;
}

void zwxBarLed::SetRange(int from, int to, int state)
{
    // The limits are cut to 1..count, and a range with from above to changes nothing, so callers
    // can pass empty ranges such as 1 to 0.
    for (int n = std::max(from, 1); n <= std::min(to, count); ++n)
        leds[n - 1].state = state;
}

void zwxBarLed::SetValue(int index)
{
    if (index < 0 || index > count)
        return;
    const auto before = States();
    const int p = m_current;
    // In these modes the bar is lit from LED 1 up to the value, and only the difference from the
    // previous value is written. Going from 5 to 3 clears 4 and 5; going from 5 to 8 lights 6 to
    // 8. This works only while m_current matches the lit LEDs.
    if (mode == 1 || mode == 2) {
        if (index == 0)
            AllOff();
        else if (index < p)
            SetRange(index + 1, p, 0);
        else if (index == p)
            SetRange(index, index, 1);
        else
            SetRange(p + 1, index, 1);
        m_current = index;
    } else if (index == 0) {
        AllOff();
        m_current = 0;
    } else {
        // The old dot is cleared before the new one is lit; in the opposite order an unchanged
        // value would end up dark.
        if (p >= 1)
            SetRange(p, p, 0);
        m_current = index;
        SetRange(index, index, 1);
    }
    RefreshIfChanged(before);
}

void zwxBarLed::SetCentredValue(int index)
{
    if (index < 0 || index > count)
        return;
    const auto before = States();
    if (mode == 2) {
        // The bar grows outwards from the middle. With ten LEDs m is 5: value 8 lights 6 to 8 and
        // value 3 lights 3 to 5. With an odd count the extra LED belongs to the upper half. Every
        // LED is rewritten, so the previous value does not matter.
        const int m = count / 2;
        if (index == 0) {
            AllOff();
        } else if (index > m) {
            SetRange(1, m, 0);
            SetRange(m + 1, index, 1);
            SetRange(index + 1, count, 0);
        } else {
            SetRange(m + 1, count, 0);
            SetRange(index, m, 1);
            SetRange(1, index - 1, 0);
        }
        m_current = index;
    }
    RefreshIfChanged(before);
}

uint64_t zwxBarLed::Pattern() const
{
    uint64_t pattern = 0;
    // Each LED takes four bits, the state in the lowest and the colour above it: lit with colour 2
    // gives 1 + 4 = 5. The 64 bits have room for 16 LEDs. Colours are clamped as in ColoursOf, so
    // LEDs that look alike get the same key.
    for (int i = 0; i < count; ++i)
        pattern |= static_cast<uint64_t>((leds[i].state ? 1 : 0) | std::clamp(leds[i].colour, 0, 4) << 1) << (4 * i);
    return pattern;
}

const wxBitmap& zwxBarLed::Picture(const wxSize& client)
{
    // A meter moves through few patterns; a picture drawn once is drawn again cheaply.
    constexpr std::size_t kPictures = 40;
    const wxColour back = GetBackgroundColour();
    // Old pictures are useless once size or background changes. A full cache is emptied as a whole
    // before the search, so the reference returned earlier must not be kept across calls.
    if (client != m_picturesSize || back != m_picturesBackground || m_pictures.size() >= kPictures) {
        m_pictures.clear();
        m_picturesSize = client;
        m_picturesBackground = back;
    }
    const uint64_t pattern = Pattern();
    for (const auto& [key, picture] : m_pictures)
        if (key == pattern)
            return picture;
    // Each LED is an 8 x 8 square: a one-pixel outline around its fill, composed as pixels.
    wxImage image(client.x, client.y);
    image.SetRGB(wxRect(0, 0, client.x, client.y), back.Red(), back.Green(), back.Blue());
    for (int i = 0; i < count; ++i) {
        const zwxBarSLed& led = leds[i];
        const wxColour outline = OutlineColour(led.state, led.colour);
        const wxColour fill = FillColour(led.state, led.colour);
        // Clipping to the client area keeps SetRGB inside the image when the window is smaller
        // than the bar.
        const wxRect square = wxRect(m_xStart + i * m_xStep, m_yStart + i * m_yStep, ledWidth, ledHeight)
                                  .Intersect(wxRect(0, 0, client.x, client.y));
        if (square.IsEmpty())
            continue;
        image.SetRGB(square, outline.Red(), outline.Green(), outline.Blue());
        // A square cut down to two pixels or less has no interior left, so it shows its outline
        // only.
        if (square.width > 2 && square.height > 2)
            image.SetRGB(wxRect(square).Deflate(1), fill.Red(), fill.Green(), fill.Blue());
    }
    m_pictures.emplace_back(pattern, wxBitmap(image));
    return m_pictures.back().second;
}

void zwxBarLed::OnPaint(wxPaintEvent&)
{
    // The DC is created before the size test because a paint handler must always construct one,
    // even if nothing is drawn.
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    // wxImage needs a positive size, so Picture must not be called for an empty window.
    if (client.x <= 0 || client.y <= 0)
        return;
    dc.DrawBitmap(Picture(client), 0, 0);
}

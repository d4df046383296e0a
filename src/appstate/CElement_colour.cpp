/*
 * Keeps a named pair of colours and converts it to and from a binary record. Reset and assignment
 * go through Set, and so does ReadStream, but only after everything has been decoded into locals.
 * WriteColour and ReadColour also serve callers that store bare colours, so their channel order is
 * part of those formats too.
 */
#include "appstate/CElement_colour.h"

#include "util/CodePage.h"
#include "util/LeStream.h"

#include <wx/stream.h>

#include <span>
#include <string>

wxIMPLEMENT_DYNAMIC_CLASS(CElement_colour, wxObject);

namespace {
const wxColour kNewForeground(200, 200, 200);
const wxColour kNewBackground(0, 0, 0);
// A name longer than this is damage, whatever the stream claims to hold.
constexpr int32_t kMaxNameLength = 4096;
} // namespace

namespace sonvia {

void WriteColour(LeWriter& out, const wxColour& colour)
{
    out.U8(colour.Red());
    out.U8(colour.Green());
    out.U8(colour.Blue());
    out.U8(colour.Alpha());
}

wxColour ReadColour(LeReader& in)
{
    // The four reads are separate statements because C++ leaves the evaluation order of function
    // arguments open; inside the constructor call the channels could be swapped.
    const uint8_t r = in.U8();
    const uint8_t g = in.U8();
    const uint8_t b = in.U8();
    const uint8_t a = in.U8();
    return wxColour(r, g, b, a);
}

} // namespace sonvia

CElement_colour::CElement_colour() : m_foreground(kNewForeground), m_background(kNewBackground) {}

CElement_colour::CElement_colour(const wxString& name, const wxColour& foreground, const wxColour& background)
    : m_name(name), m_foreground(foreground), m_background(background)
{
}

CElement_colour::CElement_colour(const CElement_colour& other)
    : wxObject(), m_name(other.m_name), m_foreground(other.m_foreground), m_background(other.m_background)
{
}

CElement_colour& CElement_colour::operator=(const CElement_colour& other)
{
    CopyFrom(other);
    return *this;
}

void CElement_colour::Reset()
{
    Set(wxString(), kNewForeground, kNewBackground);
}

void CElement_colour::Set(const wxString& name, const wxColour& foreground, const wxColour& background)
{
    m_name = name;
    m_foreground = foreground;
    m_background = background;
}

void CElement_colour::CopyFrom(const CElement_colour& other)
{
    if (this != &other)
        Set(other.m_name, other.m_foreground, other.m_background);
}

bool CElement_colour::WriteStream(wxOutputStream& out) const
{
    sonvia::LeWriter w(out);
    // The length written is that of the converted bytes, not of the wxString. "Editor" gives 4 + 6
    // bytes for the name and 8 for the two colours, 18 in all.
    const std::string bytes = sonvia::ToCp1252(m_name);
    w.I32(static_cast<int32_t>(bytes.size()));
    w.Bytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    sonvia::WriteColour(w, m_foreground);
    sonvia::WriteColour(w, m_background);
    return w.Ok();
}

bool CElement_colour::ReadStream(wxInputStream& in)
{
    sonvia::LeReader r(in);
    const int32_t length = r.I32();
    if (!r.Ok() || length > kMaxNameLength)
        return false;
    std::string bytes;
    if (length > 0) {
        const wxFileOffset size = in.GetLength();
        const wxFileOffset at = in.TellI();
        // Refuses a length of 50 with 20 bytes left before any buffer is allocated. A stream that
        // can't tell its size or position skips this test and depends on the reader's own check
        // below.
        if (size != wxInvalidOffset && at != wxInvalidOffset && length > size - at)
            return false;
        bytes.resize(static_cast<size_t>(length));
        r.Bytes(std::span(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
    }
    const wxColour foreground = sonvia::ReadColour(r);
    const wxColour background = sonvia::ReadColour(r);
    // Nothing has been stored up to here, so a failed read leaves the element with its former name
    // and colours.
    if (!r.Ok())
        return false;
    Set(sonvia::FromCp1252(bytes), foreground, background);
    return true;
}

bool CElement_colour::operator==(const CElement_colour& other) const
{
    return m_name == other.m_name && m_foreground == other.m_foreground && m_background == other.m_background;
}

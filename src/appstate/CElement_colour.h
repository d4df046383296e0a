#pragma once

#include <wx/colour.h>
#include <wx/object.h>
#include <wx/string.h>

class wxInputStream;
class wxOutputStream;

// A named pair of foreground and background colours of the colour scheme.
class CElement_colour : public wxObject {
public:
    CElement_colour();
    CElement_colour(const wxString& name, const wxColour& foreground, const wxColour& background);
    CElement_colour(const CElement_colour& other);
    CElement_colour& operator=(const CElement_colour& other);

    void Reset();
    void Set(const wxString& name, const wxColour& foreground, const wxColour& background);
    void CopyFrom(const CElement_colour& other);

    // int32 name length, one Windows-1252 byte per character, then foreground and
    // background as red, green, blue, alpha bytes.
    bool WriteStream(wxOutputStream& out) const;
    // Reads into the element only when the whole form was there; a name longer than the
    // bytes left fails without reading past the end.
    bool ReadStream(wxInputStream& in);

    bool operator==(const CElement_colour& other) const;

    wxString m_name;
    wxColour m_foreground;
    wxColour m_background;

private:
    wxDECLARE_DYNAMIC_CLASS(CElement_colour);
};

namespace sonvia {
// Colours travel as red, green, blue, alpha bytes.
class LeWriter;
class LeReader;
void WriteColour(LeWriter& out, const wxColour& colour);
wxColour ReadColour(LeReader& in);
} // namespace sonvia

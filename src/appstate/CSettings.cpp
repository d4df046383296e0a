/*
 * Holds the user's settings and colours and moves them between memory, a binary file and an XML
 * snapshot node. LoadFile checks the version and passes the same stream on to ReadStream; when
 * either step fails, it falls back to Defaults and SaveFile. WriteStream and ReadStream have to
 * name the same fields in the same order, except that the version is read by LoadFile.
 * ApplyColourSet fills both colour arrays from one of two built-in sets and serves the defaults as
 * well as the snapshot.
 */
#include "appstate/CSettings.h"

#include "appstate/MainWindow.h"
#include "appstate/Paths.h"
#include "util/LeStream.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CSettings, wxObject);

namespace {

struct ColourSet {
    CElement_colour elements[CSettings::kColourElements];
    wxColour plot[CSettings::kPlotColours];
};

// Three arguments cover the ten plot colours: index 0, indexes 1 to 7, and indexes 8 and 9. The
// "Frames" pair is fixed here, so the light and the dark set share it.
ColourSet MakeSet(const wxColour& wsFg, const wxColour& wsBg, const wxColour& edFg, const wxColour& edBg,
                  const wxColour& plot0, const wxColour& plot1to7, const wxColour& plot8to9)
{
    ColourSet s;
    s.elements[0] = CElement_colour("Workspace", wsFg, wsBg);
    s.elements[1] = CElement_colour("Editor", edFg, edBg);
    s.elements[2] = CElement_colour("Frames", wxColour(207, 207, 207), wxColour(24, 66, 122));
    s.plot[0] = plot0;
    for (int i = 1; i <= 7; ++i)
        s.plot[i] = plot1to7;
    s.plot[8] = s.plot[9] = plot8to9;
    return s;
}

// Both sets are built on the first call and live until the program ends, so callers may hold the
// returned reference.
const ColourSet& BuiltInSet(int set)
{
    static const ColourSet light =
        MakeSet(wxColour(255, 255, 255), wxColour(255, 255, 255), wxColour(40, 40, 40), wxColour(240, 240, 240),
                wxColour(240, 240, 240), wxColour(120, 120, 120), wxColour(0, 0, 150));
    static const ColourSet dark =
        MakeSet(wxColour(100, 100, 100), wxColour(100, 100, 100), wxColour(240, 240, 240), wxColour(40, 40, 40),
                wxColour(40, 40, 40), wxColour(150, 150, 150), wxColour(30, 100, 250));
    return set == 0 ? light : dark;
}

// Sets `ok` to false and returns 0 when the attribute is missing or isn't a whole number
// throughout: "12" gives 12, "12x" gives 0.
long AttributeNumber(const wxXmlNode* node, const char* name, bool& ok)
{
    wxString text;
    long value = 0;
    ok = node->GetAttribute(name, &text) && text.ToLong(&value);
    return ok ? value : 0;
}

} // namespace

// A new object is not the same as Defaults(): it has the dark plot colours, unnamed colour
// elements and most options at 0. SetDefaults or LoadFile brings it to a usable state.
CSettings::CSettings()
{
    const ColourSet& dark = BuiltInSet(1);
    std::copy(std::begin(dark.plot), std::end(dark.plot), m_plotColours.begin());
}

const CSettings& CSettings::Defaults()
{
    static const CSettings defaults = [] {
        CSettings s;
        s.m_startOffline = 1;
        s.m_groupLink = 0;
        s.m_syncMaster = 1;
        s.m_reserved1 = 0;
        s.m_shapeDisplay = 0;
        s.m_colourElementCount = kColourElements;
        s.ApplyColourSet(0);
        // Set separately because ApplyColourSet copies colours without recording which set they
        // came from.
        s.m_colourSet = 0;
        s.m_magnitudeRange = 0;
        s.m_phasePlot = 0;
        s.m_includeInputEq = s.m_includeOutputEq = s.m_includeOutputGains = 1;
        s.m_frequencyDrag = s.m_gainDrag = 1;
        s.m_reserved2 = 0;
        s.m_reserved3 = 1;
        s.m_reserved4 = 1;
        s.m_warnMultipleDevices = 1;
        return s;
    }();
    return defaults;
}

void CSettings::SetDefaults()
{
    *this = Defaults();
}

void CSettings::ApplyColourSet(int set)
{
    const ColourSet& s = BuiltInSet(set == 0 ? 0 : 1);
    for (int i = 0; i < kColourElements; ++i)
        m_colourElements[i] = s.elements[i];
    std::copy(std::begin(s.plot), std::end(s.plot), m_plotColours.begin());
}

// The numbers of colour elements and plot colours are not written, so the reader relies on the
// constants. Changing either constant shifts all the fields behind it and calls for a new
// kVersion.
bool CSettings::WriteStream(wxOutputStream& out) const
{
    sonvia::LeWriter w(out);
    w.I32(kVersion);
    w.U8(m_startOffline);
    w.U8(m_groupLink);
    w.U8(m_syncMaster);
    w.I32(m_reserved1);
    w.I32(m_shapeDisplay);
    bool ok = w.Ok();
    // Each element writes through a writer of its own, so its result has to be collected here. The
    // call stands before `&& ok` so that a failed element doesn't keep the following ones from
    // being written.
    for (const CElement_colour& e : m_colourElements)
        ok = e.WriteStream(out) && ok;
    w.I32(m_colourSet);
    w.I32(m_magnitudeRange);
    w.I32(m_phasePlot);
    w.U8(m_includeInputEq);
    w.U8(m_includeOutputEq);
    w.U8(m_includeOutputGains);
    for (const wxColour& c : m_plotColours)
        sonvia::WriteColour(w, c);
    w.U8(m_frequencyDrag);
    w.U8(m_gainDrag);
    w.U8(m_reserved2);
    w.I32(m_reserved3);
    w.I32(m_reserved4);
    w.I32(m_warnMultipleDevices);
    return ok && w.Ok();
}

bool CSettings::ReadStream(wxInputStream& in)
{
    // Starts from a copy of this object, so a field that the file doesn't hold, such as
    // m_colourElementCount, keeps its value. An early return just drops the copy.
    CSettings s(*this);
    sonvia::LeReader r(in);
    s.m_startOffline = r.U8();
    s.m_groupLink = r.U8();
    s.m_syncMaster = r.U8();
    s.m_reserved1 = r.I32();
    s.m_shapeDisplay = r.I32();
    if (!r.Ok())
        return false;
    for (CElement_colour& e : s.m_colourElements)
        if (!e.ReadStream(in))
            return false;
    s.m_colourSet = r.I32();
    s.m_magnitudeRange = r.I32();
    s.m_phasePlot = r.I32();
    s.m_includeInputEq = r.U8();
    s.m_includeOutputEq = r.U8();
    s.m_includeOutputGains = r.U8();
    for (wxColour& c : s.m_plotColours)
        c = sonvia::ReadColour(r);
    s.m_frequencyDrag = r.U8();
    s.m_gainDrag = r.U8();
    s.m_reserved2 = r.U8();
    s.m_reserved3 = r.I32();
    s.m_reserved4 = r.I32();
    s.m_warnMultipleDevices = r.I32();
    if (!r.Ok())
        return false;
    *this = s;
    return true;
}

bool CSettings::LoadFile(const wxString& dataDir)
{
    const wxString path = sonvia::JoinPath(dataDir, sonvia::kSettingsFileName);
    bool read = false;
    if (wxFileName::FileExists(path)) {
        wxLogNull quiet;
        wxFileInputStream in(path);
        if (in.IsOk()) {
            sonvia::LeReader r(in);
            // The order matters: the version must be taken off the stream before ReadStream
            // continues with the next byte. A file of any version other than 1010 counts as
            // unread; it isn't converted, and the defaults replace it.
            read = r.I32() == kVersion && r.Ok() && ReadStream(in);
        }
    }
    // The input stream went out of scope above, so the file is no longer held open when SaveFile
    // replaces it. A failed save is logged there and doesn't change the result here.
    if (!read) {
        SetDefaults();
        SaveFile(dataDir);
    }
    return true;
}

bool CSettings::SaveFile(const wxString& dataDir) const
{
    const wxString path = sonvia::JoinPath(dataDir, sonvia::kSettingsFileName);
    const bool ok = sonvia::WriteFileReplacing(path, [this](wxOutputStream& out) { return WriteStream(out); });
    if (!ok)
        sonvia::AppLogMessage("Error: cannot write the settings file " + path, 0, 2);
    return ok;
}

void CSettings::WriteSnapshotNode(wxXmlNode* parent) const
{
    if (parent == nullptr)
        return;
    auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, "SettingsQz");
    node->AddAttribute("link", wxString::Format("%d", m_groupLink));
    node->AddAttribute("syncmaster", wxString::Format("%d", m_syncMaster));
    node->AddAttribute("colourset", wxString::Format("%d", m_colourSet));
    // The parent node owns the new node from here on and deletes it with the tree.
    parent->AddChild(node);
}

// Looks only at direct children of `root`. If several nodes match, the last one decides; if none
// does, the object stays unchanged and the result is false.
bool CSettings::ReadSnapshotNode(const wxXmlNode* root)
{
    if (root == nullptr)
        return false;
    bool found = false;
    for (const wxXmlNode* child = root->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != "SettingsQz")
            continue;
        found = true;
        bool ok = false;
        const long link = AttributeNumber(child, "link", ok);
        // Values are reduced to 0 or 1: link "2" switches the link on, while "-1", "abc" or a
        // missing attribute switches it off. The colour set follows the same rule, so a node
        // without one selects the light set.
        m_groupLink = ok && link > 0 ? 1 : 0;
        const long set = AttributeNumber(child, "colourset", ok);
        m_colourSet = set > 0 ? 1 : 0;
        ApplyColourSet(m_colourSet);
    }
    return found;
}

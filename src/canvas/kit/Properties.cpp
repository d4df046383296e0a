/*
 * Converts typed values to text properties under an XML node and parses them back. Writers format
 * the value and hand it to Add. Readers locate the property through Find, mostly by way of Text,
 * which also trims it; parsed values go into a local first and reach the caller's variable only
 * once the whole text has been accepted. Floating-point numbers use the C locale, so the text does
 * not depend on the user's language settings.
 */
#include "canvas/kit/Properties.h"

#include <wx/tokenzr.h>

#include <climits>

#include <vector>

namespace sfprop {
namespace {

// The new node belongs to its parent from here on. It is appended without looking for an older
// property of the same name, and Find returns the first match, so a second write of a name would
// go unread. Empty text gets no text node and reads back as empty content.
wxXmlNode* Add(wxXmlNode* node, const wxString& name, const wxString& type, const wxString& text)
{
    auto* prop = new wxXmlNode(wxXML_ELEMENT_NODE, "property");
    prop->AddAttribute("name", name);
    prop->AddAttribute("type", type);
    if (!text.empty())
        prop->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), text));
    node->AddChild(prop);
    return prop;
}

// The dash stands for an invalid colour, and ParseColour turns it back into one.
wxString ColourText(const wxColour& c)
{
    if (!c.IsOk())
        return "-";
    return wxString::Format("%d,%d,%d,%d", c.Red(), c.Green(), c.Blue(), c.Alpha());
}

// Splits on commas and blanks into numbers; false when any part is not a number.
bool Numbers(const wxString& text, std::vector<double>& out)
{
    out.clear();
    // wxTOKEN_STRTOK treats a run of separators as one, so "4, 4" gives two parts without an empty
    // one between them.
    wxStringTokenizer tok(text, ", ", wxTOKEN_STRTOK);
    while (tok.HasMoreTokens()) {
        double v = 0;
        if (!tok.GetNextToken().ToCDouble(&v))
            return false;
        out.push_back(v);
    }
    // Empty text also ends here with an empty list, which is why callers check the count.
    return true;
}

// Needs exactly four numbers from 0 to 255. One part such as 300 rejects the whole colour and
// leaves c untouched; fractions are cut off, so 127.9 becomes 127.
bool ParseColour(const wxString& text, wxColour& c)
{
    if (text == "-") {
        c = wxColour();
        return true;
    }
    std::vector<double> v;
    if (!Numbers(text, v) || v.size() != 4)
        return false;
    for (double x : v)
        if (x < 0 || x > 255)
            return false;
    c.Set(static_cast<unsigned char>(v[0]), static_cast<unsigned char>(v[1]),
          static_cast<unsigned char>(v[2]), static_cast<unsigned char>(v[3]));
    return true;
}

// Trimming lets a value stand on its own indented line in the XML. An empty property still counts
// as found; it is the number parsers that then refuse it.
bool Text(const wxXmlNode* node, const wxString& name, wxString& text)
{
    const wxXmlNode* prop = Find(node, name);
    if (!prop)
        return false;
    text = prop->GetNodeContent().Strip(wxString::both);
    return true;
}

}  // namespace

void WriteLong(wxXmlNode* node, const wxString& name, long value) { Add(node, name, "long", wxString::Format("%ld", value)); }
void WriteInt(wxXmlNode* node, const wxString& name, int value) { Add(node, name, "int", wxString::Format("%d", value)); }
void WriteBool(wxXmlNode* node, const wxString& name, bool value) { Add(node, name, "bool", value ? "true" : "false"); }
void WriteDouble(wxXmlNode* node, const wxString& name, double value) { Add(node, name, "double", wxString::FromCDouble(value)); }
void WriteString(wxXmlNode* node, const wxString& name, const wxString& value) { Add(node, name, "string", value); }

// The comma separates the coordinates, so the decimal sign has to be a point: with a locale's
// decimal comma, 1.5 and 2 would read back as three numbers.
void WritePoint(wxXmlNode* node, const wxString& name, const wxRealPoint& value)
{
    Add(node, name, "realpoint", wxString::FromCDouble(value.x) + "," + wxString::FromCDouble(value.y));
}

void WriteSize(wxXmlNode* node, const wxString& name, const wxSize& value)
{
    Add(node, name, "size", wxString::Format("%d,%d", value.x, value.y));
}

void WriteColour(wxXmlNode* node, const wxString& name, const wxColour& value) { Add(node, name, "colour", ColourText(value)); }

// The style number follows the colour after a blank, and ReadBrush splits at that last blank.
void WriteBrush(wxXmlNode* node, const wxString& name, const wxBrush& value)
{
    wxString text = value.IsOk() ? ColourText(value.GetColour()) + wxString::Format(" %d", static_cast<int>(value.GetStyle())) : wxString("-");
    Add(node, name, "brush", text);
}

// Colour, width and style are separated by blanks. The colour itself must contain none, because
// ReadPen takes the first blank as its end.
void WritePen(wxXmlNode* node, const wxString& name, const wxPen& value)
{
    wxString text = value.IsOk() ? ColourText(value.GetColour())
                                       + wxString::Format(" %d %d", value.GetWidth(), static_cast<int>(value.GetStyle()))
                                 : wxString("-");
    Add(node, name, "pen", text);
}

// An empty array still writes its property, so it reads back as empty instead of leaving the
// reader's old content in place.
void WriteArray(wxXmlNode* node, const wxString& name, const wxArrayString& value)
{
    wxXmlNode* prop = Add(node, name, "arraystring", wxString());
    for (const wxString& s : value) {
        auto* item = new wxXmlNode(wxXML_ELEMENT_NODE, "item");
        item->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), s));
        prop->AddChild(item);
    }
}

// Looks at direct children only and accepts a null node. The result still belongs to the tree.
const wxXmlNode* Find(const wxXmlNode* node, const wxString& name)
{
    for (const wxXmlNode* c = node ? node->GetChildren() : nullptr; c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == "property" && c->GetAttribute("name") == name)
            return c;
    return nullptr;
}

// The text must be a number as a whole: "12px" leaves the value alone.
void ReadLong(const wxXmlNode* node, const wxString& name, long& value)
{
    wxString t;
    long v = 0;
    if (Text(node, name, t) && t.ToLong(&v))
        value = v;
}

// Starting from the current value makes a failed read write the same value back. The range test
// matters where long is wider than int: 3000000000 is then ignored instead of being cut down.
void ReadInt(const wxXmlNode* node, const wxString& name, int& value)
{
    long v = value;
    ReadLong(node, name, v);
    if (v >= INT_MIN && v <= INT_MAX)
        value = static_cast<int>(v);
}

// The words are case sensitive, so "True" changes nothing.
void ReadBool(const wxXmlNode* node, const wxString& name, bool& value)
{
    wxString t;
    if (!Text(node, name, t))
        return;
    if (t == "true" || t == "1")
        value = true;
    else if (t == "false" || t == "0")
        value = false;
}

void ReadDouble(const wxXmlNode* node, const wxString& name, double& value)
{
    wxString t;
    double v = 0;
    if (Text(node, name, t) && t.ToCDouble(&v))
        value = v;
}

// Not trimmed, since blanks at the ends may belong to the string. An empty property sets an empty
// string.
void ReadString(const wxXmlNode* node, const wxString& name, wxString& value)
{
    if (const wxXmlNode* prop = Find(node, name))
        value = prop->GetNodeContent();
}

void ReadPoint(const wxXmlNode* node, const wxString& name, wxRealPoint& value)
{
    wxString t;
    std::vector<double> v;
    if (Text(node, name, t) && Numbers(t, v) && v.size() == 2)
        value = wxRealPoint(v[0], v[1]);
}

// Fractions are cut off, so "10.9,10" gives 10 by 10.
void ReadSize(const wxXmlNode* node, const wxString& name, wxSize& value)
{
    wxString t;
    std::vector<double> v;
    if (Text(node, name, t) && Numbers(t, v) && v.size() == 2)
        value = wxSize(static_cast<int>(v[0]), static_cast<int>(v[1]));
}

// A dash is a valid text here and replaces the value with an invalid colour.
void ReadColour(const wxXmlNode* node, const wxString& name, wxColour& value)
{
    wxString t;
    wxColour c;
    if (Text(node, name, t) && ParseColour(t, c))
        value = c;
}

void ReadBrush(const wxXmlNode* node, const wxString& name, wxBrush& value)
{
    wxString t;
    if (!Text(node, name, t))
        return;
    if (t == "-") {
        value = wxNullBrush;
        return;
    }
    wxColour c;
    long style = 0;
    // Splitting at the last blank allows blanks inside the colour: "1, 2, 3, 4 100" gives the
    // colour "1, 2, 3, 4" and the style 100.
    if (ParseColour(t.BeforeLast(' '), c) && t.AfterLast(' ').ToLong(&style))
        value = wxBrush(c, static_cast<wxBrushStyle>(style));
}

void ReadPen(const wxXmlNode* node, const wxString& name, wxPen& value)
{
    wxString t;
    if (!Text(node, name, t))
        return;
    if (t == "-") {
        value = wxNullPen;
        return;
    }
    wxStringTokenizer tok(t, " ", wxTOKEN_STRTOK);
    wxString colour = tok.GetNextToken();
    long width = 0, style = 0;
    wxColour c;
    // All three parts must parse and the width must lie between 0 and 999, or the pen stays as it
    // was.
    if (ParseColour(colour, c) && tok.GetNextToken().ToLong(&width) && tok.GetNextToken().ToLong(&style)
        && width >= 0 && width < 1000)
        value = wxPen(c, static_cast<int>(width), static_cast<wxPenStyle>(style));
}

void ReadArray(const wxXmlNode* node, const wxString& name, wxArrayString& value)
{
    const wxXmlNode* prop = Find(node, name);
    if (!prop)
        return;
    // A property that is present replaces the old content and does not add to it. Children other
    // than items, such as white space between them, are skipped.
    value.clear();
    for (const wxXmlNode* c = prop->GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == "item")
            value.push_back(c->GetNodeContent());
}

}  // namespace sfprop

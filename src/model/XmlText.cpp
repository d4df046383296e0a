#include "model/XmlText.h"

#include <vector>

#include <wx/xml/xml.h>

namespace sonvia {

namespace {

constexpr wxUint32 kStandIn = 0xE000;
// Written before a stand-in or an escape that the text itself holds.
constexpr wxUint32 kEscape = 0xE020;

bool IsStandIn(wxUint32 code)
{
    // U+E009, U+E00A and U+E00D fail the last test: tab, line feed and carriage return are never
    // replaced, so these three stay ordinary characters.
    return code >= kStandIn && code < kStandIn + 0x20 && IsXmlForbidden(wxUniChar(code - kStandIn));
}

// Every element of the tree, without recursion.
template <typename Visit>
void ForEachNode(wxXmlDocument& doc, Visit visit)
{
    // The pending nodes live on the heap, so deep nesting costs memory and not call stack.
    // Siblings come out in reverse order, which is harmless because each string is converted on
    // its own.
    std::vector<wxXmlNode*> pending;
    if (doc.GetDocumentNode() != nullptr)
        pending.push_back(doc.GetDocumentNode());
    while (!pending.empty()) {
        wxXmlNode* node = pending.back();
        pending.pop_back();
        visit(*node);
        for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
            pending.push_back(child);
    }
}

template <typename Convert>
void ConvertTree(wxXmlDocument& doc, Convert convert)
{
    ForEachNode(doc, [&](wxXmlNode& node) {
        switch (node.GetType()) {
        case wxXML_TEXT_NODE:
        case wxXML_CDATA_SECTION_NODE:
        case wxXML_COMMENT_NODE:
            node.SetContent(convert(node.GetContent()));
            break;
        case wxXML_ELEMENT_NODE:
            for (wxXmlAttribute* a = node.GetAttributes(); a; a = a->GetNext())
                a->SetValue(convert(a->GetValue()));
            break;
        default:
            break;
        }
    });
}

} // namespace

bool IsXmlForbidden(wxUniChar ch)
{
    const wxUint32 code = ch.GetValue();
    return code < 0x20 && code != 0x09 && code != 0x0A && code != 0x0D;
}

wxString XmlSafeText(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (wxUniChar ch : text) {
        const wxUint32 code = ch.GetValue();
        if (IsXmlForbidden(ch)) {
            out.append(1, wxUniChar(kStandIn + code));
            continue;
        }
        // A control 0x01 becomes U+E001 alone, while a U+E001 of the text becomes U+E020 U+E001,
        // so reading can tell them apart.
        if (IsStandIn(code) || code == kEscape)
            out.append(1, wxUniChar(kEscape));
        out.append(1, ch);
    }
    return out;
}

wxString XmlStoredText(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    bool escaped = false;
    for (wxUniChar ch : text) {
        const wxUint32 code = ch.GetValue();
        if (escaped) {
            escaped = false;
            if (IsStandIn(code) || code == kEscape) {
                out.append(1, ch);
                continue;
            }
            // An escape before anything else is a character of its own.
            out.append(1, wxUniChar(kEscape));
        }
        if (code == kEscape)
            escaped = true;
        else
            out.append(1, wxUniChar(IsStandIn(code) ? code - kStandIn : code));
    }
    // An escape that ends the text guards nothing, so it is kept as a character.
    if (escaped)
        out.append(1, wxUniChar(kEscape));
    return out;
}

void MakeXmlSafe(wxXmlDocument& doc)
{
    ConvertTree(doc, XmlSafeText);
}

void RestoreXmlText(wxXmlDocument& doc)
{
    ConvertTree(doc, XmlStoredText);
}

bool SaveSafeXml(const wxXmlDocument& doc, const wxString& path, int indent)
{
    wxXmlDocument safe(doc);
    MakeXmlSafe(safe);
    return safe.Save(path, indent);
}

bool SaveSafeXml(const wxXmlDocument& doc, wxOutputStream& out, int indent)
{
    wxXmlDocument safe(doc);
    MakeXmlSafe(safe);
    return safe.Save(out, indent);
}

} // namespace sonvia

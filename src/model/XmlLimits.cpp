#include "model/XmlLimits.h"

#include <climits>
#include <string>
#include <vector>

#include <expat.h>

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include "model/XmlText.h"

namespace sonvia {

namespace {

// The check runs the XML library's own parser (the expat that wxXmlDocument parses with, set up
// the same way) over the text before the library builds its tree. Depth is counted in the
// parser's start and end events and the parse stops at the first element beyond the limit, so
// the check and the tree can never disagree: the library only gets a text that the same parser
// read to its end, or to its first error, within the limit.
enum class Scan { Ok, Refused, Malformed };

struct DepthScan {
    XML_Parser parser = nullptr;
    int depth = 0;
    int maxDepth = 0;
    bool refused = false;

    void Refuse()
    {
        refused = true;
        XML_StopParser(parser, XML_FALSE);
    }
};

void XMLCALL OnStart(void* data, const XML_Char*, const XML_Char**)
{
    auto& scan = *static_cast<DepthScan*>(data);
    if (++scan.depth > scan.maxDepth)
        scan.Refuse();
}

void XMLCALL OnEnd(void* data, const XML_Char*)
{
    --static_cast<DepthScan*>(data)->depth;
}

// Document type declarations are never written by the program (and bring entities).
void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    static_cast<DepthScan*>(data)->Refuse();
}

// The library builds its own tables for encodings the parser does not know; a text in such
// an encoding is not the program's (it writes UTF-8 only) and is refused rather than read
// two ways.
int XMLCALL OnUnknownEncoding(void*, const XML_Char*, XML_Encoding*)
{
    return XML_STATUS_ERROR;
}

Scan ScanXml(std::string_view s, const XmlLimits& limits)
{
    if (s.size() > limits.maxBytes || s.size() > static_cast<size_t>(INT_MAX))
        return Scan::Refused;
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (parser == nullptr)
        return Scan::Refused;
    DepthScan scan;
    scan.parser = parser;
    scan.maxDepth = limits.maxDepth;
    XML_SetUserData(parser, &scan);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetStartDoctypeDeclHandler(parser, OnDoctype);
    XML_SetUnknownEncodingHandler(parser, OnUnknownEncoding, nullptr);
    const bool parsed = XML_Parse(parser, s.data(), static_cast<int>(s.size()), XML_TRUE) == XML_STATUS_OK;
    const bool unknownEncoding = !parsed && XML_GetErrorCode(parser) == XML_ERROR_UNKNOWN_ENCODING;
    XML_ParserFree(parser);
    if (scan.refused || unknownEncoding)
        return Scan::Refused;
    return parsed ? Scan::Ok : Scan::Malformed;
}

bool IsWhiteOnly(const wxString& text)
{
    for (wxUniChar ch : text)
        if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r')
            return false;
    return true;
}

// Drops the white-space-only text beside child elements: the indentation of the layout. The
// text of an element without child elements stays whole, leading blanks and line ends too.
void DropLayoutText(wxXmlDocument& doc)
{
    std::vector<wxXmlNode*> pending{doc.GetRoot()};
    while (!pending.empty()) {
        wxXmlNode* node = pending.back();
        pending.pop_back();
        bool hasElements = false;
        for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
            hasElements = hasElements || child->GetType() == wxXML_ELEMENT_NODE;
        for (wxXmlNode* child = node->GetChildren(); child;) {
            wxXmlNode* next = child->GetNext();
            if (child->GetType() == wxXML_ELEMENT_NODE) {
                pending.push_back(child);
            } else if (hasElements && child->GetType() == wxXML_TEXT_NODE && IsWhiteOnly(child->GetContent())) {
                node->RemoveChild(child);
                delete child;
            }
            child = next;
        }
    }
}

} // namespace

bool XmlWithinLimits(std::string_view utf8, const XmlLimits& limits)
{
    return ScanXml(utf8, limits) != Scan::Refused;
}

XmlRead ParseCheckedXml(std::string_view utf8, const XmlLimits& limits, wxXmlDocument& doc)
{
    switch (ScanXml(utf8, limits)) {
    case Scan::Refused:
        return XmlRead::Refused;
    case Scan::Malformed:
        return XmlRead::Malformed;
    case Scan::Ok:
        break;
    }
    wxLogNull quiet;
    wxMemoryInputStream in(utf8.data(), utf8.size());
    if (utf8.empty() || !doc.Load(in, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES) || doc.GetRoot() == nullptr)
        return XmlRead::Malformed;
    DropLayoutText(doc);
    RestoreXmlText(doc);
    return XmlRead::Ok;
}

XmlRead LoadCheckedXml(const wxString& path, const XmlLimits& limits, wxXmlDocument& doc)
{
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return XmlRead::Unreadable;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return XmlRead::Unreadable;
    if (static_cast<unsigned long long>(length) > limits.maxBytes)
        return XmlRead::Refused;
    std::string bytes(static_cast<size_t>(length), '\0');
    if (!bytes.empty() && file.Read(bytes.data(), bytes.size()) != bytes.size())
        return XmlRead::Unreadable;
    return ParseCheckedXml(bytes, limits, doc);
}

} // namespace sonvia

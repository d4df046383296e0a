#include "model/XmlLimits.h"

#include <string>

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

namespace sonvia {

bool XmlWithinLimits(std::string_view s, const XmlLimits& limits)
{
    if (s.size() > limits.maxBytes)
        return false;
    // A lexical walk over the markup: enough to count nesting, not to check the document.
    int depth = 0;
    size_t i = 0;
    const auto skipPast = [&](std::string_view end) {
        const size_t at = s.find(end, i);
        i = at == std::string_view::npos ? s.size() : at + end.size();
    };
    while ((i = s.find('<', i)) != std::string_view::npos) {
        const std::string_view rest = s.substr(i);
        if (rest.starts_with("<?")) {
            skipPast("?>");
        } else if (rest.starts_with("<!--")) {
            skipPast("-->");
        } else if (rest.starts_with("<![CDATA[")) {
            skipPast("]]>");
        } else if (rest.starts_with("<!")) {
            return false;  // document type declarations: never written by the program
        } else if (rest.starts_with("</")) {
            depth = depth > 0 ? depth - 1 : 0;
            skipPast(">");
        } else {
            // A start tag; quoted attribute values may hold '>'.
            char quote = 0;
            size_t j = i + 1;
            for (; j < s.size(); ++j) {
                if (quote) {
                    if (s[j] == quote)
                        quote = 0;
                } else if (s[j] == '"' || s[j] == '\'') {
                    quote = s[j];
                } else if (s[j] == '>') {
                    break;
                }
            }
            if (j >= s.size())
                break;
            if (s[j - 1] != '/' && ++depth > limits.maxDepth)
                return false;
            i = j + 1;
        }
    }
    return true;
}

XmlRead ParseCheckedXml(std::string_view utf8, const XmlLimits& limits, wxXmlDocument& doc)
{
    if (!XmlWithinLimits(utf8, limits))
        return XmlRead::Refused;
    wxLogNull quiet;
    wxMemoryInputStream in(utf8.data(), utf8.size());
    if (utf8.empty() || !doc.Load(in, "UTF-8") || doc.GetRoot() == nullptr)
        return XmlRead::Malformed;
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

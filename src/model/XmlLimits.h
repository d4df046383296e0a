#pragma once
// The one check that every XML document read from a file or the clipboard passes before the
// XML library builds its tree. The library frees its tree recursively, so a document nested deep
// enough would overflow the stack: anything far beyond what the program writes is refused. The
// check runs the library's own parser, so it reads every text as the library does.
#include <cstddef>
#include <string_view>

class wxString;
class wxXmlDocument;

namespace sonvia {

struct XmlLimits {
    size_t maxBytes;  // of UTF-8
    int maxDepth;     // of nested elements
};

// Presets and clipboard blocks: small and shallow.
inline constexpr XmlLimits kPresetXmlLimits{size_t{1} << 20, 16};
// Snapshots and the network configuration.
inline constexpr XmlLimits kDocumentXmlLimits{size_t{32} << 20, 64};

// True when the text is within the size limit and the parser reads it, to its end or to its
// first error, without an element deeper than the limit, a document type declaration or an
// encoding of its own.
bool XmlWithinLimits(std::string_view utf8, const XmlLimits& limits);

enum class XmlRead {
    Ok,
    Unreadable,  // the file cannot be opened or read
    Refused,     // beyond the limits, with a document type declaration or an unknown encoding
    Malformed,   // not well-formed, or without a root element
};

// Checks, then parses UTF-8 text (the white-space-only text beside child elements dropped, the
// text of an element without child elements kept as written) and takes back the characters
// that XmlSafeText (model/XmlText.h) stood in for; the XML library's own complaints are not logged.
XmlRead ParseCheckedXml(std::string_view utf8, const XmlLimits& limits, wxXmlDocument& doc);
// Reads a whole file, then as ParseCheckedXml; a file longer than the limit is not read.
XmlRead LoadCheckedXml(const wxString& path, const XmlLimits& limits, wxXmlDocument& doc);

} // namespace sonvia

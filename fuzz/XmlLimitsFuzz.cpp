// Every text that the XML limit check lets through is read by the parser no deeper than the
// limit: the tree the XML library builds, and the parser's own events up to its end or its
// first error. The check refuses only what is deeper, declares a document type or brings an
// encoding of its own. The first byte picks the depth limit (1 to 16).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <expat.h>

#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include "model/XmlLimits.h"

namespace {

// What the parser reads when nothing stops it.
struct Reading {
    int depth = 0;
    int deepest = 0;
    bool doctype = false;
    bool unknownEncoding = false;
    bool ok = false;
};

Reading ReadWhole(std::string_view s)
{
    Reading r;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &r);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char*, const XML_Char**) {
            auto& rd = *static_cast<Reading*>(data);
            if (++rd.depth > rd.deepest)
                rd.deepest = rd.depth;
        },
        [](void* data, const XML_Char*) { --static_cast<Reading*>(data)->depth; });
    XML_SetStartDoctypeDeclHandler(parser, [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        static_cast<Reading*>(data)->doctype = true;
    });
    r.ok = XML_Parse(parser, s.data(), static_cast<int>(s.size()), XML_TRUE) == XML_STATUS_OK;
    r.unknownEncoding = !r.ok && XML_GetErrorCode(parser) == XML_ERROR_UNKNOWN_ENCODING;
    XML_ParserFree(parser);
    return r;
}

int TreeDepth(const wxXmlNode* root)
{
    int deepest = 0;
    std::vector<std::pair<const wxXmlNode*, int>> pending{{root, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        deepest = std::max(deepest, depth);
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
            pending.emplace_back(child, depth + 1);
    }
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxInitialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const sonvia::XmlLimits limits{size_t{1} << 20, 1 + data[0] % 16};
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool within = sonvia::XmlWithinLimits(text, limits);
    const Reading whole = ReadWhole(text);
    if (within && (whole.deepest > limits.maxDepth || whole.doctype || whole.unknownEncoding))
        abort();  // let through what the parser reads deeper, or with a document type
    if (!within && whole.deepest <= limits.maxDepth && !whole.doctype && !whole.unknownEncoding)
        abort();  // refused what the parser reads within the limits
    wxXmlDocument doc;
    const sonvia::XmlRead read = sonvia::ParseCheckedXml(text, limits, doc);
    if ((read == sonvia::XmlRead::Refused) == within)
        abort();  // the check and the reading disagree
    if (read == sonvia::XmlRead::Ok && (!whole.ok || TreeDepth(doc.GetRoot()) > limits.maxDepth))
        abort();
    if (read == sonvia::XmlRead::Malformed && whole.ok && !text.empty())
        abort();  // the parser reads it, the reading does not
    if (within && whole.deepest <= 4 * limits.maxDepth) {
        // The XML library on its own, where a tree this shallow is harmless.
        wxLogNull quiet;
        wxXmlDocument direct;
        wxMemoryInputStream in(text.data(), text.size());
        if (direct.Load(in, "UTF-8") && direct.GetRoot() && TreeDepth(direct.GetRoot()) > limits.maxDepth)
            abort();
    }
    return 0;
}

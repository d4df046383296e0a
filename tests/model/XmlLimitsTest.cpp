#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include "model/XmlLimits.h"
#include "support/DeepXml.h"

using sonvia::XmlRead;
using sonvia::test::NestedElements;

// Snapshots and the network configuration get deeper and larger documents than presets, but
// the same refusals before parsing.
TEST(XmlLimits, DocumentsAreCheckedBeforeParsing)
{
    const auto& limits = sonvia::kDocumentXmlLimits;
    const struct {
        std::string xml;
        XmlRead result;
    } cases[] = {
        {NestedElements(limits.maxDepth), XmlRead::Ok},
        {NestedElements(limits.maxDepth + 1), XmlRead::Refused},
        {"<root>" + NestedElements() + "</root>", XmlRead::Refused},
        {"<?xml version=\"1.0\"?><!DOCTYPE root [<!ENTITY x \"y\">]><root>&x;</root>", XmlRead::Refused},
        {"<root>" + std::string(limits.maxBytes, ' ') + "</root>", XmlRead::Refused},
        {"<root><open></root>", XmlRead::Malformed},
        {"", XmlRead::Malformed},
    };
    const wxString path = wxFileName::CreateTempFileName("xmllimits");
    for (const auto& c : cases) {
        wxXmlDocument parsed;
        EXPECT_EQ(sonvia::ParseCheckedXml(c.xml, limits, parsed), c.result) << c.xml.substr(0, 60);
        {
            wxFFile out(path, "wb");
            ASSERT_TRUE(out.Write(c.xml.data(), c.xml.size()) == c.xml.size());
        }
        wxXmlDocument loaded;
        EXPECT_EQ(sonvia::LoadCheckedXml(path, limits, loaded), c.result) << c.xml.substr(0, 60);
        EXPECT_EQ(loaded.GetRoot() != nullptr, c.result == XmlRead::Ok);
    }
    wxRemoveFile(path);
    wxXmlDocument missing;
    EXPECT_EQ(sonvia::LoadCheckedXml(path, limits, missing), XmlRead::Unreadable);
}

namespace {

int TreeDepth(const wxXmlNode* node, int depth = 1)
{
    int deepest = depth;
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE)
            deepest = std::max(deepest, TreeDepth(c, depth + 1));
    return deepest;
}

} // namespace

// Markup that a text scan reads otherwise than the parser: the check reads each as the
// parser does, so only what nests within the limit (here 2) reaches the tree.
TEST(XmlLimits, TrickyMarkupIsReadAsTheParserReadsIt)
{
    const sonvia::XmlLimits limits{size_t{1} << 20, 2};
    const struct {
        const char* xml;
        XmlRead result;
    } cases[] = {
        // Comments: "<!-->" and "<!--->" do not end where they start.
        {"<a><!--></a></a>--><b><c/></b></a>", XmlRead::Refused},
        {"<a><!---></a></a>--><b><c/></b></a>", XmlRead::Refused},
        {"<a><!----><b/></a>", XmlRead::Ok},
        {"<a><!----><b><c/></b></a>", XmlRead::Refused},
        {"<a><!-- </a></a> --><b/></a>", XmlRead::Ok},
        {"<a><!-- x -- y --><b><c/></b></a>", XmlRead::Malformed},
        {"<a><!-- x ---><b/></a>", XmlRead::Malformed},
        {"<a><!-- <b><c><d> --></a>", XmlRead::Ok},
        // CDATA: markup inside is text; "]]>" outside of it is an error.
        {"<a><![CDATA[<b><c><d>]]></a>", XmlRead::Ok},
        {"<a><![CDATA[ ]] > <b><c> ]]><b/></a>", XmlRead::Ok},
        {"<a><![CDATA[<b>]]]]><![CDATA[><c><d/></c>]]></a>", XmlRead::Ok},
        {"<a><![CDATA[ ]]><b><c/></b></a>", XmlRead::Refused},
        {"<a>]]><b/></a>", XmlRead::Malformed},
        // Processing instructions.
        {"<a><?p <b><c><d/></c></b></a>", XmlRead::Malformed},
        {"<a><?p ?><b><c/></b></a>", XmlRead::Refused},
        {"<a><?p <!-- ?><b><c/></b><!-- --></a>", XmlRead::Refused},
        {"<?xml version=\"1.0\"?><a><b/></a>", XmlRead::Ok},
        // Attributes holding '>' and "/>".
        {"<a x=\">\"><b y=\"/>\"><c/></b></a>", XmlRead::Refused},
        {"<a x='/>'><b y=\"a>b\"/></a>", XmlRead::Ok},
        {"<a x=\"/>\"><b z='>'></b></a>", XmlRead::Ok},
        // Declarations and encodings the program never writes.
        {"<!DOCTYPE a><a/>", XmlRead::Refused},
        {"<a><!DOCTYPE a></a>", XmlRead::Malformed},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><a/>", XmlRead::Refused},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9</a>", XmlRead::Ok},
        // A text that breaks off: refused once it went deeper, else malformed.
        {"<a><b><c>", XmlRead::Refused},
        {"<a><b>", XmlRead::Malformed},
        {"<a></b>", XmlRead::Malformed},
        {"<a/><b/>", XmlRead::Malformed},
    };
    for (const auto& c : cases) {
        wxXmlDocument doc;
        EXPECT_EQ(sonvia::ParseCheckedXml(c.xml, limits, doc), c.result) << c.xml;
        EXPECT_EQ(sonvia::XmlWithinLimits(c.xml, limits), c.result != XmlRead::Refused) << c.xml;
        if (c.result == XmlRead::Ok) {
            EXPECT_LE(TreeDepth(doc.GetRoot()), limits.maxDepth) << c.xml;
        }
    }
}

// Nested 150,000 deep with a comment opened by "<!-->" every 60 levels.
TEST(XmlLimits, DeepDocumentBehindCommentOpeningsIsRefused)
{
    const std::string deep = "<root>" + sonvia::test::CommentedNestedElements() + "</root>";
    wxXmlDocument doc;
    EXPECT_EQ(sonvia::ParseCheckedXml(deep, sonvia::kDocumentXmlLimits, doc), XmlRead::Refused);
    EXPECT_EQ(doc.GetRoot(), nullptr);
    // Shallow enough, the same document is read whole.
    const std::string shallow = "<root>" + sonvia::test::CommentedNestedElements(40, 10) + "</root>";
    ASSERT_EQ(sonvia::ParseCheckedXml(shallow, sonvia::kDocumentXmlLimits, doc), XmlRead::Ok);
    EXPECT_EQ(TreeDepth(doc.GetRoot()), 41);
}

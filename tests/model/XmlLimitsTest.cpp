#include <gtest/gtest.h>

#include <string>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include "model/XmlLimits.h"
#include "support/DeepXml.h"

using sonvia::XmlRead;

namespace {

std::string Nested(int depth, const std::string& inner = "")
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "<e a='>'>";
    s += inner;
    for (int i = 0; i < depth; ++i)
        s += "</e>";
    return s;
}

} // namespace

// Snapshots and the network configuration get deeper and larger documents than presets, but
// the same refusals before parsing.
TEST(XmlLimits, DocumentsAreCheckedBeforeParsing)
{
    const auto& limits = sonvia::kDocumentXmlLimits;
    const struct {
        std::string xml;
        XmlRead result;
    } cases[] = {
        {Nested(limits.maxDepth), XmlRead::Ok},
        {Nested(limits.maxDepth + 1), XmlRead::Refused},
        {"<root>" + sonvia::test::NestedElements() + "</root>", XmlRead::Refused},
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

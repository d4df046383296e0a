#include <gtest/gtest.h>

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

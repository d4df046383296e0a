// Whatever the program writes into an XML document it reads back to the same characters:
// names are device bytes, any of the 256 values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include "model/CAse.h"
#include "model/PresetXml.h"
#include "model/XmlLimits.h"
#include "model/XmlText.h"
#include "util/CodePage.h"

namespace {

// Every byte value once, as the program's code page gives it.
wxString AllBytes()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    return sonvia::FromCp1252(bytes);
}

bool AllXmlChars(const std::string& utf8)
{
    for (unsigned char c : utf8)
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
    return true;
}

std::string Utf8(const wxString& text)
{
    const wxScopedCharBuffer buf = text.utf8_str();
    return std::string(buf.data(), buf.length());
}

} // namespace

TEST(XmlText, ControlsGetStandInsAndEveryOtherCharacterStays)
{
    const wxString all = AllBytes();
    const wxString safe = sonvia::XmlSafeText(all);
    ASSERT_EQ(safe.length(), 256u);
    for (size_t i = 0; i < 256; ++i) {
        const bool forbidden = i < 0x20 && i != 0x09 && i != 0x0A && i != 0x0D;
        EXPECT_EQ(safe[i].GetValue(), forbidden ? 0xE000 + i : all[i].GetValue()) << i;
    }
    EXPECT_EQ(sonvia::XmlStoredText(safe), all);
    // A stand-in of a character that needs none is not one.
    EXPECT_EQ(sonvia::XmlStoredText(wxString(wxUniChar(0xE009))), wxString(wxUniChar(0xE009)));
}

// The document writer and reader of every preset document, as file and as clipboard text:
// every byte in an element's text and in an attribute comes back.
TEST(XmlText, PresetDocumentsCarryEveryByte)
{
    const wxString all = AllBytes();
    wxXmlDocument doc;
    wxXmlNode* root = sonvia::PresetXml::NewDocument(doc, "peq");
    sonvia::PresetXml::AddText(root, "name", all)->AddAttribute("label", all);
    sonvia::PresetXml::AddText(root, "tail", "  " + all + "  ");

    const wxString text = sonvia::PresetXml::ToText(doc);
    EXPECT_TRUE(AllXmlChars(Utf8(text)));
    const wxString path = wxFileName::CreateTempFileName("xmltext");
    ASSERT_TRUE(sonvia::PresetXml::SaveFile(doc, path));
    wxXmlDocument fromText, fromFile;
    ASSERT_TRUE(sonvia::PresetXml::ParseText(text, fromText));
    ASSERT_TRUE(sonvia::PresetXml::LoadFile(path, fromFile));
    wxRemoveFile(path);
    for (const wxXmlDocument* back : {&fromText, &fromFile}) {
        const wxXmlNode* name = back->GetRoot()->GetChildren()->GetNext()->GetNext();
        ASSERT_EQ(name->GetName(), "name");
        EXPECT_EQ(sonvia::PresetXml::ElementText(*name), all);
        EXPECT_EQ(name->GetAttribute("label"), all);
        EXPECT_EQ(sonvia::PresetXml::ElementText(*name->GetNext()), "  " + all + "  ");
    }
}

// SPL programme names: the bytes of the device image, in 12-byte names.
TEST(XmlText, SplFilesAndClipboardTextsCarryEveryByte)
{
    const wxString path = wxFileName::CreateTempFileName("spm");
    for (int first = 0; first < 256; first += sonvia::kNameLength * CAse::kScenes) {
        CAse block;
        uint8_t bytes[CAse::kScenes][sonvia::kNameLength];
        for (int p = 0; p < CAse::kScenes; ++p)
            for (int i = 0; i < sonvia::kNameLength; ++i)
                bytes[p][i] = static_cast<uint8_t>(first + p * sonvia::kNameLength + i);
        for (int p = 0; p < CAse::kScenes; ++p)
            std::memcpy(block.Scenes[static_cast<size_t>(p)].Name.text, bytes[p], sonvia::kNameLength);

        ASSERT_TRUE(block.SaveXmlFile(path));
        CAse fromFile, fromText;
        ASSERT_TRUE(CAse::LoadXmlFile(path, fromFile)) << first;
        const wxString text = sonvia::PresetXml::BlockToText(block);
        EXPECT_TRUE(AllXmlChars(Utf8(text)));
        ASSERT_TRUE(sonvia::PresetXml::BlockFromText(text, fromText)) << first;
        for (const CAse* back : {&fromFile, &fromText})
            for (int p = 0; p < CAse::kScenes; ++p)
                EXPECT_EQ(std::memcmp(back->Scenes[static_cast<size_t>(p)].Name.text, bytes[p], sonvia::kNameLength), 0)
                    << first << " scene " << p;
    }
    wxRemoveFile(path);
}

// A file of an earlier release, ordinary names and all, reads as it did, and the same
// names are written as they were.
TEST(XmlText, EarlierFilesReadAndOrdinaryNamesAreWrittenAsBefore)
{
    const std::string earlier = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<processor>\n"
                                "  <proctype>peq</proctype>\n"
                                "  <name label=\"A&amp;B &lt;1&gt; &quot;x&quot;&#x9;\">Caf\xc3\xa9 \xe2\x82\xac 100%</name>\n"
                                "</processor>\n";
    wxXmlDocument doc;
    ASSERT_EQ(sonvia::ParseCheckedXml(earlier, sonvia::kPresetXmlLimits, doc), sonvia::XmlRead::Ok);
    const wxXmlNode* name = doc.GetRoot()->GetChildren()->GetNext();
    EXPECT_EQ(sonvia::PresetXml::ElementText(*name), wxString::FromUTF8("Caf\xc3\xa9 \xe2\x82\xac 100%"));
    EXPECT_EQ(name->GetAttribute("label"), "A&B <1> \"x\"\t");
    EXPECT_EQ(Utf8(sonvia::PresetXml::ToText(doc)), earlier);
}

// SPL programme names made of line ends, tabs and blanks, where the XML reader would take
// white space for layout: each comes back as written, from a file and from clipboard text.
TEST(XmlText, SplNamesOfWhiteSpaceComeBackAsWritten)
{
    const wxString names[] = {"\nAB",         "\rAB",           " \n AB",       wxString(12, '\t'),
                              "\r\n",         "AB\n\n",         "  \t  ",       " \r",
                              "A\n\nB",       wxString(12, ' '), "\n",          "\t \n \r A \t"};
    const wxString path = wxFileName::CreateTempFileName("spm");
    for (const wxString& written : names) {
        SCOPED_TRACE(Utf8(written));
        CAse block;
        for (CScene& scene : block.Scenes)
            scene.Name.SetName(written);
        const wxString expected = block.Scenes[0].GetName();
        ASSERT_TRUE(block.SaveXmlFile(path));
        CAse fromFile, fromText;
        ASSERT_TRUE(CAse::LoadXmlFile(path, fromFile));
        ASSERT_TRUE(sonvia::PresetXml::BlockFromText(sonvia::PresetXml::BlockToText(block), fromText));
        for (const CAse* back : {&fromFile, &fromText})
            for (const CScene& scene : back->Scenes)
                EXPECT_EQ(scene.GetName(), expected);
    }
    wxRemoveFile(path);
}

// A text that holds the stand-ins themselves, or the escape written before them, comes back
// as written; the stand-ins of files written before still read as their controls.
TEST(XmlText, TextsHoldingStandInsComeBackAsWritten)
{
    const auto u = [](std::initializer_list<wxUint32> codes) {
        wxString s;
        for (wxUint32 c : codes)
            s.append(1, wxUniChar(c));
        return s;
    };
    const wxString texts[] = {u({0xE001}),         u({0xE01F, 'A'}),        u({0xE007, 0x07}),
                              u({0xE020}),         u({0xE020, 0xE001}),     u({0xE020, 0xE020, 0xE020}),
                              u({'A', 0xE020, 'B'}), u({0xE000, 0x00, 0xE01B}), u({0xE009, 0xE00A, 0xE00D})};
    for (const wxString& text : texts) {
        SCOPED_TRACE(Utf8(text));
        const wxString safe = sonvia::XmlSafeText(text);
        EXPECT_TRUE(AllXmlChars(Utf8(safe)));
        EXPECT_EQ(sonvia::XmlStoredText(safe), text);

        wxXmlDocument doc;
        sonvia::PresetXml::AddText(sonvia::PresetXml::NewDocument(doc, "peq"), "name", text)->AddAttribute("a", text);
        wxXmlDocument back;
        ASSERT_TRUE(sonvia::PresetXml::ParseText(sonvia::PresetXml::ToText(doc), back));
        const wxXmlNode* name = back.GetRoot()->GetChildren()->GetNext()->GetNext();
        EXPECT_EQ(sonvia::PresetXml::ElementText(*name), text);
        EXPECT_EQ(name->GetAttribute("a"), text);
    }
    // What earlier files hold: stand-ins alone, and an escape before an ordinary character.
    const std::pair<wxString, wxString> earlier[] = {
        {u({0xE001, 'A', 0xE01F}), u({0x01, 'A', 0x1F})},
        {u({0xE020, 'A'}), u({0xE020, 'A'})},
        {u({'A', 0xE020}), u({'A', 0xE020})},
        {u({0xE009}), u({0xE009})},
    };
    for (const auto& [stored, read] : earlier)
        EXPECT_EQ(sonvia::XmlStoredText(stored), read) << Utf8(stored);
}

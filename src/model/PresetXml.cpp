/*
 * Builds preset trees, turns them into text and back, and converts element text to numbers.
 * Writers append to the root from NewDocument, and SaveFile or ToText emits the result. LoadFile
 * and ParseText apply the preset limits and yield a tree for the Read functions. Each number read
 * goes through ToNumber, which stores a result only on success.
 */
#include "model/PresetXml.h"
#include "model/XmlText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include <wx/sstream.h>

namespace sonvia::PresetXml {

namespace {

// Plain range tests do not depend on the locale and accept the negative char values that UTF-8
// bytes can have, which std::isdigit does not.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

int32_t TruncateToInt32(double d)
{
    // Casting an out-of-range double to an integer is undefined, so both ends saturate first: 3e9
    // gives 2147483647. Infinity is caught here too.
    if (d >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (d <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(d));
}

} // namespace

wxXmlNode* NewDocument(wxXmlDocument& doc, const wxString& proctype)
{
    doc.SetVersion("1.0");
    doc.SetFileEncoding("UTF-8");
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, kRootName);
    doc.SetRoot(root);
    AddText(root, "proctype", proctype);
    AddText(root, "release", kRelease)->AddAttribute("system", kSystem);
    return root;
}

wxXmlNode* AddText(wxXmlNode* parent, const wxString& name, const wxString& text)
{
    // The node is created without a parent; AddChild links it as the last child, so call order is
    // document order, and the tree then owns it.
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    element->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), text));
    parent->AddChild(element);
    return element;
}

wxXmlNode* AddValue(wxXmlNode* parent, const wxString& name, int32_t value)
{
    return AddText(parent, name, wxString::Format("%d", value));
}

wxXmlNode* AddNumbered(wxXmlNode* parent, const wxString& name, int number)
{
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    element->AddAttribute("number", wxString::Format("%d", number));
    parent->AddChild(element);
    return element;
}

wxString ElementText(const wxXmlNode& element)
{
    // Only the first text or CDATA child counts, so text split by a comment yields just the part
    // before it.
    for (const wxXmlNode* child = element.GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            return child->GetContent();
    }
    return wxString();
}

bool ToNumber(const wxString& text, int32_t& value)
{
    // Only ASCII can be part of a number; anything else ends the prefix.
    const std::string s = text.ToStdString(wxConvUTF8);
    size_t i = 0;
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';

    // from_chars accepts no leading plus, so the sign is kept apart and the number starts after
    // it.
    const size_t start = i;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++digits;
    // Digits on both sides of the point share one count: "5." and ".5" pass, a lone "." fails.
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;

    bool negativeExponent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        bool minus = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            minus = s[j++] == '-';
        // An exponent counts only with at least one digit; otherwise i stays at the letter, and
        // "12e+" reads as 12.
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j]))
                ++j;
            i = j;
            negativeExponent = minus;
        }
    }

    double magnitude = 0.0;
    const auto [end, ec] = std::from_chars(s.data() + start, s.data() + i, magnitude);
    (void)end;
    // from_chars leaves magnitude unchanged when out of range, so the exponent's sign decides:
    // 1e-999 becomes 0, while 1e999 becomes infinity and later saturates.
    if (ec == std::errc::result_out_of_range)
        magnitude = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
    else if (ec != std::errc())
        return false;
    value = TruncateToInt32(negative ? -magnitude : magnitude);
    return true;
}

bool ReadValue(const wxXmlNode& element, int32_t& value)
{
    return ToNumber(ElementText(element), value);
}

bool ReadValue(const wxXmlNode& element, CBaseData& param)
{
    return ReadValue(element, param.value);
}

bool ReadIndex(const wxXmlNode& element, int count, int& index)
{
    wxString text;
    int32_t number = 0;
    if (!element.GetAttribute("number", &text) || !ToNumber(text, number))
        return false;
    // ReadCell indexes the band table with this result unchecked, so the range must hold here:
    // with 7 slots, 6 passes and 7 fails.
    if (number < 0 || number >= count)
        return false;
    index = number;
    return true;
}

bool WithinLimits(std::string_view utf8)
{
    return XmlWithinLimits(utf8, kPresetXmlLimits);
}

bool LoadFile(const wxString& path, wxXmlDocument& doc)
{
    return LoadCheckedXml(path, kPresetXmlLimits, doc) == XmlRead::Ok;
}

bool SaveFile(const wxXmlDocument& doc, const wxString& path)
{
    return SaveSafeXml(doc, path, 2);
}

wxString ToText(const wxXmlDocument& doc)
{
    wxString text;
    wxStringOutputStream out(&text);
    SaveSafeXml(doc, out, 2);
    return text;
}

bool ParseText(const wxString& text, wxXmlDocument& doc)
{
    // The string_view below only points into this buffer, so it must stay alive until parsing
    // ends.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return ParseCheckedXml(std::string_view(utf8.data(), utf8.length()), kPresetXmlLimits, doc) == XmlRead::Ok;
}

} // namespace sonvia::PresetXml

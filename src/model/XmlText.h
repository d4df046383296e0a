#pragma once
// The program's one rule for characters that XML 1.0 cannot carry, not even as a character
// reference: the C0 controls other than tab, line feed and carriage return. Names come from
// device bytes unchanged and may hold any of them. Each is written as the private-use
// character U+E000 plus its code and read back as the control. A text that itself holds such
// a stand-in, or U+E020, has U+E020 written before it and gets it back as written. Every
// other character is written as it is, so documents written before read as they did,
// unless they held U+E020 before a stand-in or another U+E020.
#include <wx/string.h>

class wxOutputStream;
class wxXmlDocument;

namespace sonvia {

// True for a character that XML 1.0 allows nowhere in a document.
bool IsXmlForbidden(wxUniChar ch);
// The text with every forbidden control replaced by its stand-in.
wxString XmlSafeText(const wxString& text);
// The text with every stand-in turned back into its control.
wxString XmlStoredText(const wxString& text);

// XmlSafeText, then XmlStoredText, over every attribute value and every text, CDATA and
// comment of a document.
void MakeXmlSafe(wxXmlDocument& doc);
void RestoreXmlText(wxXmlDocument& doc);

} // namespace sonvia

namespace sonvia {

// Saves the document (indented by `indent`) with MakeXmlSafe applied to a copy of it.
bool SaveSafeXml(const wxXmlDocument& doc, const wxString& path, int indent);
bool SaveSafeXml(const wxXmlDocument& doc, wxOutputStream& out, int indent);

} // namespace sonvia

/*
 * Declares matching writers and readers that keep typed values as named children of an XML node.
 * The type attribute is written but not consulted on reading: the name selects the property and
 * the chosen reader decides how its text is parsed. A value therefore has to be read with the
 * counterpart of its writer, and each name should be written once per node.
 */
#pragma once
// Typed properties as XML children: <property name=".." type="..">value</property>.
#include <wx/arrstr.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/xml/xml.h>

namespace sfprop {

void WriteLong(wxXmlNode* node, const wxString& name, long value);
void WriteInt(wxXmlNode* node, const wxString& name, int value);
void WriteBool(wxXmlNode* node, const wxString& name, bool value);
// Uses a decimal point in every locale, as does its reader.
void WriteDouble(wxXmlNode* node, const wxString& name, double value);
void WriteString(wxXmlNode* node, const wxString& name, const wxString& value);
void WritePoint(wxXmlNode* node, const wxString& name, const wxRealPoint& value);
void WriteSize(wxXmlNode* node, const wxString& name, const wxSize& value);
void WriteColour(wxXmlNode* node, const wxString& name, const wxColour& value);
void WriteBrush(wxXmlNode* node, const wxString& name, const wxBrush& value);
// An invalid pen is stored as a dash and comes back as wxNullPen; brushes work alike.
void WritePen(wxXmlNode* node, const wxString& name, const wxPen& value);
void WriteArray(wxXmlNode* node, const wxString& name, const wxArrayString& value);

// Readers leave the value untouched when the property is missing or malformed.
const wxXmlNode* Find(const wxXmlNode* node, const wxString& name);
void ReadLong(const wxXmlNode* node, const wxString& name, long& value);
void ReadInt(const wxXmlNode* node, const wxString& name, int& value);
void ReadBool(const wxXmlNode* node, const wxString& name, bool& value);
void ReadDouble(const wxXmlNode* node, const wxString& name, double& value);
void ReadString(const wxXmlNode* node, const wxString& name, wxString& value);
void ReadPoint(const wxXmlNode* node, const wxString& name, wxRealPoint& value);
void ReadSize(const wxXmlNode* node, const wxString& name, wxSize& value);
void ReadColour(const wxXmlNode* node, const wxString& name, wxColour& value);
void ReadBrush(const wxXmlNode* node, const wxString& name, wxBrush& value);
void ReadPen(const wxXmlNode* node, const wxString& name, wxPen& value);
// Items keep their order in the element.
void ReadArray(const wxXmlNode* node, const wxString& name, wxArrayString& value);

}  // namespace sfprop

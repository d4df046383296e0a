/*
 * Writes the canvas settings as named properties and reads them back. Serialize and Deserialize
 * must agree on each name and type, so a new setting has to be added to both. Loading works as an
 * overlay: what the element lacks or holds in unreadable form stays as it was, and the scale and
 * grid are repaired at the end.
 */
#include "canvas/kit/CanvasSettings.h"

#include "canvas/kit/Properties.h"
#include "canvas/kit/ShapeCanvas.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxSFCanvasSettings, wxObject);

// The default style is fetched here rather than in the header, which therefore does not need to
// include the canvas class.
wxSFCanvasSettings::wxSFCanvasSettings() : m_style(wxSFShapeCanvas::STYLE_DEFAULT) {}

// The returned node has no parent yet; the caller owns it until it is added to a tree.
wxXmlNode* wxSFCanvasSettings::SerializeObject() const
{
    auto* object = new wxXmlNode(wxXML_ELEMENT_NODE, "object");
    object->AddAttribute("type", "wxSFCanvasSettings");
    Serialize(object);
    return object;
}

void wxSFCanvasSettings::Serialize(wxXmlNode* e) const
{
    sfprop::WriteDouble(e, "scale", m_scale);
    sfprop::WriteDouble(e, "min_scale", m_minScale);
    sfprop::WriteDouble(e, "max_scale", m_maxScale);
    sfprop::WriteLong(e, "style", m_style);
    sfprop::WriteColour(e, "background_color", m_backgroundColour);
    sfprop::WriteColour(e, "gradient_from", m_gradientFrom);
    sfprop::WriteColour(e, "gradient_to", m_gradientTo);
    sfprop::WriteColour(e, "hover_color", m_hoverColour);
    sfprop::WriteSize(e, "grid_size", m_gridSize);
    sfprop::WriteInt(e, "grid_line_mult", m_gridLineMult);
    sfprop::WriteColour(e, "grid_color", m_gridColour);
    sfprop::WriteInt(e, "grid_style", m_gridStyle);
    sfprop::WritePoint(e, "shadow_offset", m_shadowOffset);
    sfprop::WriteBrush(e, "shadow_fill", m_shadowFill);
    sfprop::WriteInt(e, "print_halign", m_printHAlign);
    sfprop::WriteInt(e, "print_valign", m_printVAlign);
    sfprop::WriteInt(e, "print_mode", m_printMode);
    sfprop::WriteArray(e, "accepted_shapes", m_acceptedShapes);
}

// The repairs come after all the reads, so they also cover values the object held before. The
// scale test is written as a negation so that NaN, which fails every comparison, is replaced by 1
// as well.
void wxSFCanvasSettings::Deserialize(const wxXmlNode* e)
{
    sfprop::ReadDouble(e, "scale", m_scale);
    sfprop::ReadDouble(e, "min_scale", m_minScale);
    sfprop::ReadDouble(e, "max_scale", m_maxScale);
    sfprop::ReadLong(e, "style", m_style);
    sfprop::ReadColour(e, "background_color", m_backgroundColour);
    sfprop::ReadColour(e, "gradient_from", m_gradientFrom);
    sfprop::ReadColour(e, "gradient_to", m_gradientTo);
    sfprop::ReadColour(e, "hover_color", m_hoverColour);
    sfprop::ReadSize(e, "grid_size", m_gridSize);
    sfprop::ReadInt(e, "grid_line_mult", m_gridLineMult);
    sfprop::ReadColour(e, "grid_color", m_gridColour);
    sfprop::ReadInt(e, "grid_style", m_gridStyle);
    sfprop::ReadPoint(e, "shadow_offset", m_shadowOffset);
    sfprop::ReadBrush(e, "shadow_fill", m_shadowFill);
    sfprop::ReadInt(e, "print_halign", m_printHAlign);
    sfprop::ReadInt(e, "print_valign", m_printVAlign);
    sfprop::ReadInt(e, "print_mode", m_printMode);
    sfprop::ReadArray(e, "accepted_shapes", m_acceptedShapes);
    // A scale of zero or below would divide positions by nothing.
    if (!(m_scale > 0))
        m_scale = 1.0;
    // One bad side resets both: a stored 0,20 becomes 10,10 and not 10,20.
    if (m_gridSize.x < 1 || m_gridSize.y < 1)
        m_gridSize = wxSize(10, 10);
    if (m_gridLineMult < 1)
        m_gridLineMult = 1;
}

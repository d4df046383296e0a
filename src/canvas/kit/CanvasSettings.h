/*
 * Holds a canvas's settings as public members with usable defaults, so that a new object, or one
 * loaded from an incomplete element, can be used straight away.
 */
#pragma once
// The canvas's settings, written as one object element with its properties.
#include <wx/arrstr.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/xml/xml.h>

class wxSFCanvasSettings : public wxObject {
public:
    wxSFCanvasSettings();

    // <object type="wxSFCanvasSettings"> with one <property> child per setting.
    wxXmlNode* SerializeObject() const;
    void Serialize(wxXmlNode* element) const;
    // Start from a new object to get defaults for missing properties; an object already in use
    // keeps its old values for them.
    void Deserialize(const wxXmlNode* element);

    double m_scale = 1.0;
    double m_minScale = 0.1;
    double m_maxScale = 5.0;
    // Has no initializer here; the constructor sets it.
    long m_style;
    wxColour m_backgroundColour{240, 240, 240};
    wxColour m_gradientFrom{240, 240, 240};
    wxColour m_gradientTo{200, 200, 255};
    wxColour m_hoverColour{120, 120, 255};
    wxSize m_gridSize{10, 10};
    int m_gridLineMult = 1;
    wxColour m_gridColour{200, 200, 200};
    int m_gridStyle = 100;  // solid pen
    wxRealPoint m_shadowOffset{4, 4};
    wxBrush m_shadowFill{wxColour(150, 150, 150, 128)};
    int m_printHAlign = 0;
    int m_printVAlign = 0;
    int m_printMode = 0;
    wxArrayString m_acceptedShapes;

    wxDECLARE_DYNAMIC_CLASS(wxSFCanvasSettings);
};

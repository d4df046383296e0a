#pragma once

#include <array>

#include <wx/string.h>
#include <wx/window.h>

class CDeviceData;
class CDeviceNode;

namespace sonvia {

// The live rule of the status panels: data read up from the device (data state 0) and
// the node active (communication state 5 or 7).
bool IsLiveNode(const CDeviceNode* node);

// The firmware release (in tenths) as "%2.1f"; "---" unless the node is live.
wxString FirmwareText(const CDeviceNode* node, const CDeviceData* data);
// "Not Assigned" for group 0, else the number.
wxString GroupText(int group);
// Name, preset, group, type and firmware texts of a device.
std::array<wxString, 5> IdentityTexts(const CDeviceNode* node, const CDeviceData& data);

// A one-line text that paints its own background (GTK paints none behind a static text).
class FilledText : public wxWindow {
public:
    FilledText(wxWindow* parent, wxWindowID id, const wxString& text, const wxSize& size = wxDefaultSize,
               long align = 0);

    void SetLabel(const wxString& text) override;
    wxString GetLabel() const override { return m_text; }
    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetForegroundColour(const wxColour& colour) override;
    // A reading, as a static text: neither a click nor Tab stops on it.
    bool AcceptsFocus() const override { return false; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);

    wxString m_text;
    long m_align;
};

} // namespace sonvia

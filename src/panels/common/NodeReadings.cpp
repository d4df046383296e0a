/*
 * Turns the state of a node and its device data into short display texts, and supplies a window
 * that paints such a text on its own background. IsLiveNode decides whether FirmwareText shows a
 * number, and IdentityTexts gathers the texts in a fixed order. FilledText keeps its text itself,
 * and its setters ask for a repaint that draws from the stored state.
 */
#include "panels/common/NodeReadings.h"

#include <wx/dcbuffer.h>

#include "devices/CDeviceData.h"
#include "net/CDeviceNode.h"

namespace sonvia {

bool IsLiveNode(const CDeviceNode* node)
{
    return node && node->GetDataState() == CDeviceNode::kReal && node->IsConnected();
}

wxString FirmwareText(const CDeviceNode* node, const CDeviceData* data)
{
    if (!data || !IsLiveNode(node))
        return "---";
    // Dividing by 10.0 keeps the tenth: 23 gives "2.3" and 105 gives "10.5".
    return wxString::Format("%2.1f", data->GetConfigValue2() / 10.0);
}

wxString GroupText(int group)
{
    return group == 0 ? wxString("Not Assigned") : wxString::Format("%d", group);
}

std::array<wxString, 5> IdentityTexts(const CDeviceNode* node, const CDeviceData& data)
{
    // Callers tell the texts apart by position, so the order must stay. Without a node the type is
    // empty and the firmware "---".
    return {data.GetDeviceName(), data.GetPresetNameTrimmed(), GroupText(data.GetConfigValue3()),
            node ? node->GetTypeName() : wxString(), FirmwareText(node, &data)};
}

FilledText::FilledText(wxWindow* parent, wxWindowID id, const wxString& text, const wxSize& size, long align)
    : wxWindow(parent, id, wxDefaultPosition, size, wxBORDER_NONE, "staticText"), m_text(text), m_align(align)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &FilledText::OnPaint, this);
    // Fills a default width or height from DoGetBestSize, which measures m_text, so the text must
    // already be set.
    SetInitialSize(size);
}

void FilledText::SetLabel(const wxString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    // Drops the cached best size so that the next layout measures the new text; the window is not
    // resized here.
    InvalidateBestSize();
    Refresh(false);
}

bool FilledText::SetBackgroundColour(const wxColour& colour)
{
    const bool changed = wxWindow::SetBackgroundColour(colour);
    Refresh(false);
    return changed;
}

bool FilledText::SetForegroundColour(const wxColour& colour)
{
    const bool changed = wxWindow::SetForegroundColour(colour);
    Refresh(false);
    return changed;
}

wxSize FilledText::DoGetBestSize() const
{
    wxCoord width = 0;
    wxCoord height = 0;
    // An empty text is measured as "0" to keep the height of a line. The 2 added to the width
    // leaves one pixel on either side, matching the offsets in OnPaint.
    GetTextExtent(m_text.empty() ? wxString("0") : m_text, &width, &height);
    return {width + 2, height};
}

void FilledText::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    const wxSize area = GetClientSize();
    const wxSize text = dc.GetTextExtent(m_text);
    int x = 1;
    // In an area 100 wide, a text of 30 starts at 69 when right-aligned, at 35 when centred and at
    // 1 otherwise.
    if (m_align & wxALIGN_RIGHT)
        x = area.x - text.x - 1;
    else if (m_align & wxALIGN_CENTRE_HORIZONTAL)
        x = (area.x - text.x) / 2;
    dc.DrawText(m_text, x, (area.y - text.y) / 2);
}

} // namespace sonvia

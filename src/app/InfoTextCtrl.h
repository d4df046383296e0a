#pragma once

#include <vector>

#include <wx/textctrl.h>

// The info pane: a read-only log view that keeps its last kMaxLines lines. While its view
// shows the end it follows the newest line, also when it is shown or resized; a view the
// user scrolled up stays where it is until it is scrolled to the end again.
class InfoTextCtrl : public wxTextCtrl {
public:
    static constexpr int kId = 10068;
    static constexpr int kMaxLines = 5000;

    InfoTextCtrl() = default;
    InfoTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~InfoTextCtrl() override;

    // Always id 10068 at the default position, whatever is passed.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // The text, then a line feed.
    void AppendLine(const wxString& text);
    // Several lines at once, then the oldest dropped beyond kMaxLines. Main thread only.
    void AppendLines(const std::vector<wxString>& lines);
    int GetLineCount() const { return m_lines; }
    // The least height the toolkit lays the control out in, its scroll bars included.
    int GetLeastHeight() const;

private:
    // The toolkit's vertical scroll range (its adjustment) of this control moved, or its
    // extent or page changed.
    static void OnViewMoved(void* adjustment, void* self);
    static void OnRangeChanged(void* adjustment, void* self);
    void Append(const wxString& text);
    void OnContextMenu(wxContextMenuEvent& event);
    void TrimToLimit();

    int m_lines = 0;
    bool m_following = true;

    wxDECLARE_DYNAMIC_CLASS(InfoTextCtrl);
    wxDECLARE_EVENT_TABLE();
};

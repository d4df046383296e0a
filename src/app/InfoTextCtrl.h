#pragma once

#include <vector>

#include <wx/textctrl.h>

// The info pane: a read-only log view that keeps its last kMaxLines lines and shows its
// last line after every append and whenever it is shown or resized.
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
    void Append(const wxString& text);
    void ShowLastLine();
    void OnContextMenu(wxContextMenuEvent& event);
    void OnShown(wxShowEvent& event);
    void OnSized(wxSizeEvent& event);
    // The toolkit laid the control out (widget, its allocation, the control).
    static void OnLaidOut(void* widget, void* allocation, void* self);
    void TrimToLimit();

    int m_lines = 0;
    // The size the toolkit last laid the control out in.
    wxSize m_laidOut;

    wxDECLARE_DYNAMIC_CLASS(InfoTextCtrl);
    wxDECLARE_EVENT_TABLE();
};

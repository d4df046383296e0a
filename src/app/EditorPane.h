#pragma once

#include <wx/scrolwin.h>

namespace sonvia {
class MainWindow;
}

// The editor pane (window id 10148): shows the notebook of the device or array that the main
// window has chosen. Until the device notebooks exist no device can be shown.
class EditorPane : public wxScrolledWindow {
public:
    static constexpr int kId = 10148;

    EditorPane() = default;
    bool Create(wxWindow* parent);

    // Builds the notebook of the chosen device or array for the current mode; false when
    // none can be shown.
    bool ShowDevice(sonvia::MainWindow& mainWindow);
    // Stops the live data of the open notebook and deletes it.
    void CloseEditor();
    void RefreshCaption() {}
    void UpdatePages(int, int, int, int) {}

    wxDECLARE_DYNAMIC_CLASS(EditorPane);
};

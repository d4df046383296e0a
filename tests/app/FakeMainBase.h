#pragma once
// What the test fakes of the main window share: the default settings, options and the
// registry's device types, and the window registered as the main frame while it lives.
#include "appstate/COptions.h"
#include "appstate/CSettings.h"
#include "appstate/MainWindow.h"
#include "devices/DeviceTypeRegistry.h"

namespace sonvia::test {

class FakeMainBase : public MainWindow,
                     public ViewState,
                     public EditorSelection,
                     public AppLog,
                     public UserMessages {
public:
    FakeMainBase()
    {
        types.LoadRegistry();
        settings.SetDefaults();
        SetMainFrame(this);
    }
    ~FakeMainBase() override { SetMainFrame(nullptr); }

    ViewState& GetViewState() override { return *this; }
    EditorSelection& GetEditorSelection() override { return *this; }
    AppLog& GetLog() override { return *this; }
    UserMessages& GetMessages() override { return *this; }

    CSettings& GetSettings() override { return settings; }
    COptions& GetOptions() override { return options; }
    const DeviceTypeTable& GetDeviceTypes() const override { return types; }

    // No editor and a log that drops its lines, unless a fake records them.
    bool IsEditorOpen() const override { return false; }
    int GetEditorKind() const override { return 0; }
    CDeviceNode* GetEditedNode() const override { return nullptr; }
    CArrayShape* GetEditedArray() const override { return nullptr; }
    void SelectDevice(CDeviceNode*) override {}
    void SelectArray(CArrayShape*) override {}
    void OpenEditor() override {}
    void CloseEditor() override {}
    void logMsg(const wxString&, uint8_t, uint8_t) override {}

    CSettings settings;
    COptions options;
    DeviceTypeTable types;
};

} // namespace sonvia::test

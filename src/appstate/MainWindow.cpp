/*
 * Keeps the registered main window in an atomic pointer and forwards log messages to it, with
 * default settings and options for callers that pass a null window.
 */
#include "appstate/MainWindow.h"

#include <atomic>

#include "appstate/COptions.h"
#include "appstate/CSettings.h"

namespace sonvia {

namespace {
std::atomic<MainWindow*> g_mainWindow{nullptr};
}

MainWindow* GetMainFrame()
{
    return g_mainWindow.load();
}

void SetMainFrame(MainWindow* window)
{
    g_mainWindow.store(window);
}

const CSettings& SettingsOf(MainWindow* main)
{
    return main ? main->GetViewState().GetSettings() : CSettings::Defaults();
}

const COptions& AccessOptionsOf(MainWindow* main)
{
    if (main)
        return main->GetViewState().GetOptions();
    // Static because a reference is returned; it is built on the first call without a window.
    static const COptions defaults;
    return defaults;
}

void AppLogMessage(const wxString& text, uint8_t nickname, uint8_t level)
{
    if (MainWindow* window = GetMainFrame())
        window->GetLog().logMsg(text, nickname, level);
}

} // namespace sonvia

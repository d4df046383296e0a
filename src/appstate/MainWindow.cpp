#include "appstate/MainWindow.h"

#include <atomic>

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

void AppLogMessage(const wxString& text, uint8_t nickname, uint8_t level)
{
    if (MainWindow* window = GetMainFrame())
        window->GetLog().logMsg(text, nickname, level);
}

} // namespace sonvia

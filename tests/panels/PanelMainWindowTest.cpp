#include <gtest/gtest.h>

#include "PanelsKit.h"
#include "appstate/CElement_colour.h"
#include "net/CDeviceNode.h"
#include "panels/device/EnvironmentPanel.h"

// A panel reads the main window its node's shell hands on, even when another one is
// registered as the program's; a node made by name has no shell and so no main window.
TEST(PanelMainWindow, FromTheNodesShellNotTheRegisteredOne)
{
    panelstest::PanelsFixture f;
    f.main.options.m_accessLevel = 3;
    f.main.settings.m_colourElements[1] = CElement_colour("Editor", wxColour(10, 20, 30), wxColour(200, 210, 220));
    editortest::FakeMainWindow registered;
    registered.options.m_accessLevel = 1;
    ASSERT_EQ(sonvia::GetMainFrame(), &registered);

    auto* panel = new BrisaEnvironmentalpanel(f.host, f.node.get());
    EXPECT_EQ(panel->GetMainWindow(), &f.main);
    EXPECT_EQ(panel->CurrentAccessOptions().m_accessLevel, 3);
    EXPECT_EQ(panel->GetBackgroundColour(), wxColour(200, 210, 220));

    CDeviceNode byName;
    EXPECT_EQ(byName.GetMainWindow(), nullptr);
    f.shell.mainWindow = nullptr;
    EXPECT_EQ(panel->GetMainWindow(), nullptr);
    EXPECT_EQ(panel->CurrentAccessOptions().m_accessLevel, 0);
}

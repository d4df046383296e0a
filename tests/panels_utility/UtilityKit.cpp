/*
 * Builds a device node on a fake shell wired to the recording main window, and empties the
 * recorded writes each time they are taken.
 */
#include "UtilityKit.h"

#include "../net/NetFakes.h"
#include "devices/processor/CLmDeviceData.h"
#include "net/CDeviceNode.h"

namespace utiltest {

LmFixture::LmFixture(int type)
{
    main.options.m_accessLevel = 3;
    shell = std::make_unique<sonvia::test::FakeNetShell>();
    shell->commands = &main;
    shell->mainWindow = &main;
    node = std::make_unique<CDeviceNode>(type, 5, *shell);
    frame = std::make_unique<testkit::TestFrame>(wxSize(1200, 700));
}

LmFixture::~LmFixture()
{
    // The frame goes first, so that Settle runs while the node still exists.
    frame.reset();
    testkit::Settle();
}

CLmDeviceData& LmFixture::Data()
{
    return dynamic_cast<CLmDeviceData&>(*node->GetLiveData());
}

std::vector<paneltest::Write> LmFixture::TakeWrites()
{
    std::vector<paneltest::Write> w;
    w.swap(main.writes);
    return w;
}

} // namespace utiltest

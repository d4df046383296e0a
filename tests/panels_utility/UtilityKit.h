#pragma once

#include <memory>
#include <vector>

#include "panels_eq/PanelKit.h"

class CDeviceNode;
class CLmDeviceData;

namespace sonvia::test {
class FakeNetShell;
}

namespace utiltest {

// The recording main window, on line unless told otherwise.
struct LmMainWindow : paneltest::FakeMainWindow {
    bool IsOnline() const override { return online; }
    bool online = true;
};

// A processor (type 65 or 64, nickname 5) on a recording main window at access level 3,
// and a shown frame to build its panels on.
struct LmFixture {
    explicit LmFixture(int type = 65);
    ~LmFixture();
    CLmDeviceData& Data();
    std::vector<paneltest::Write> TakeWrites();

    LmMainWindow main;
    std::unique_ptr<sonvia::test::FakeNetShell> shell;
    std::unique_ptr<CDeviceNode> node;
    std::unique_ptr<testkit::TestFrame> frame;
};

} // namespace utiltest

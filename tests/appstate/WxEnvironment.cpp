#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>

#include <wx/init.h>
#include <wx/log.h>

namespace {

// wxWidgets without a display, and one time zone so that stamped log lines are fixed.
class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        m_init = std::make_unique<wxInitializer>();
        ASSERT_TRUE(m_init->IsOk());
        // Let wx set up the locks of its log state before threads log.
        std::thread([] { wxLog::IsLevelEnabled(wxLOG_Debug, wxString()); }).join();
    }
    void TearDown() override { m_init.reset(); }

private:
    std::unique_ptr<wxInitializer> m_init;
};

const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace

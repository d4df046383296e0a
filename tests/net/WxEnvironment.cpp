#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include <wx/init.h>
#include <wx/log.h>

namespace {

// wxWidgets set up as the program does; the client's debug messages are dropped unless a
// test asks for them.
class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_init = std::make_unique<wxInitializer>();
        ASSERT_TRUE(m_init->IsOk());
        wxLog::SetLogLevel(wxLOG_Info);
        // wx sets up the locks of its log state on first use; let that be done once here,
        // before the clients log from their threads, as the program does on start-up.
        std::thread([] { wxLog::IsLevelEnabled(wxLOG_Debug, wxString()); }).join();
    }
    void TearDown() override { m_init.reset(); }

private:
    std::unique_ptr<wxInitializer> m_init;
};

const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace

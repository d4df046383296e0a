#include <gtest/gtest.h>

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
        // wx sets up the locks of its log state on first use; let that be here, before
        // the clients log from their threads, as it is in the program.
        wxLog::GetComponentLevel(wxString());
        wxLog::SetThreadActiveTarget(nullptr);
    }
    void TearDown() override { m_init.reset(); }

private:
    std::unique_ptr<wxInitializer> m_init;
};

const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace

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
    }
    void TearDown() override { m_init.reset(); }

private:
    std::unique_ptr<wxInitializer> m_init;
};

const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace

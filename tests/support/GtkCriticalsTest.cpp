/*
 * Logs the same message in four combinations of domain, level and log call, with gtest's failure
 * reporter intercepted and stderr captured. Each round then compares the captured output and the
 * intercepted failures with what its row expects. Interception keeps the provoked failures from
 * failing this test, and the program's log writer must already be installed when it runs.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include <glib.h>

// A GTK critical fails the test that is running and still goes to the output; GTK's warnings
// and other libraries' criticals only go to the output.
TEST(GtkCriticals, FailTheRunningTest)
{
    struct Case {
        const char* domain;
        GLogLevelFlags level;
        bool structured;
        bool fails;
    };
    const char message[] = "gtk_widget_show: assertion 'GTK_IS_WIDGET (widget)' failed";
    for (const Case& c : {Case{"Gtk", G_LOG_LEVEL_CRITICAL, true, true}, Case{"Gtk", G_LOG_LEVEL_CRITICAL, false, true},
                          Case{"Gtk", G_LOG_LEVEL_WARNING, true, false},
                          Case{"GLib-GObject", G_LOG_LEVEL_CRITICAL, true, false}}) {
        SCOPED_TRACE(std::string(c.domain) + (c.level == G_LOG_LEVEL_CRITICAL ? " critical" : " warning") +
                     (c.structured ? ", structured" : ", old call"));
        ::testing::TestPartResultArray failures;
        ::testing::internal::CaptureStderr();
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            // The reporter stands only until the closing brace, so the checks after it count as
            // real failures of this test.
            if (c.structured)
                g_log_structured(c.domain, c.level, "MESSAGE", "%s", message);
            else
                g_log(c.domain, c.level, "%s", message);
        }
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find(message), std::string::npos) << printed;
        // Stops here on a wrong count, since reading result 0 below needs a recorded failure.
        ASSERT_EQ(failures.size(), c.fails ? 1 : 0);
        if (c.fails) {
            const std::string failure = failures.GetTestPartResult(0).message();
            EXPECT_NE(failure.find(std::string("Gtk-CRITICAL: ") + message), std::string::npos) << failure;
        }
    }
}

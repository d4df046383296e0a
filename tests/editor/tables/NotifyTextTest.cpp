/*
 * Checks the semicolon-separated text that passes from panels through pages to the editor: how it
 * splits into page, section and parameter, how a page token is put in front, and which results
 * count as a caption notification. The helpers are also tried in a chain, because a prefix moves
 * each later token one position along.
 */
#include <gtest/gtest.h>

#include <vector>

#include "panels/common/NotifyText.h"

using namespace sonvia;

TEST(NotifyText, SplitsIntoAtMostThreeTokens)
{
    struct Case {
        const char* text;
        const char* page;
        const char* section;
        const char* param;
    };
    // An empty piece keeps its position, so "A;;C" leaves the section blank and still puts C in
    // param. Text after the third token is dropped, and missing tokens come back empty.
    const std::vector<Case> cases = {
        {"PAGE_LOCK;DEVLOCK;DEVLOCK", "PAGE_LOCK", "DEVLOCK", "DEVLOCK"},
        {"PAGE_LOCK;DEVLOCK", "PAGE_LOCK", "DEVLOCK", ""},
        {"OUTLEVEL;GAIN", "OUTLEVEL", "GAIN", ""},
        {"A;;C", "A", "", "C"},
        {";B;C", "", "B", "C"},
        {"A;B;", "A", "B", ""},
        {"A;B;C;D;E", "A", "B", "C"},
        {"A;B;C;", "A", "B", "C"},
        {"ONLY", "ONLY", "", ""},
        {"", "", "", ""},
        {";;", "", "", ""},
    };
    for (const Case& c : cases) {
        const NotifyTokens t = SplitNotifyText(c.text);
        EXPECT_EQ(t.page, c.page) << c.text;
        EXPECT_EQ(t.section, c.section) << c.text;
        EXPECT_EQ(t.param, c.param) << c.text;
    }
}

TEST(NotifyText, PageTokenGoesInFront)
{
    const wxString text = PrefixToken("PAGE_LOCK", "DEVLOCK;DEVLOCK");
    EXPECT_EQ(text, "PAGE_LOCK;DEVLOCK;DEVLOCK");
    const NotifyTokens t = SplitNotifyText(text);
    EXPECT_EQ(t.page, "PAGE_LOCK");
    EXPECT_EQ(t.section, "DEVLOCK");
    EXPECT_EQ(t.param, "DEVLOCK");
    // A panel text without a parameter still gets its page token as the first token.
    EXPECT_EQ(SplitNotifyText(PrefixToken("PAGE_PRESET", "CONFIG")).section, "CONFIG");
}

TEST(NotifyText, CaptionRule)
{
    // Page and section must both be known, with case taken into account: "config" fails as a
    // section here and "page_lock" as a page below.
    for (const char* page : {"PAGE_LAYOUT", "PAGE_PRESET", "PAGE_LOCK", "ARRAY_SETUP", "ARRAY_EDIT"}) {
        for (const char* section : {"CONFIG", "DEVLOCK"})
            EXPECT_TRUE(IsCaptionNotification({page, section, ""})) << page << " " << section;
        for (const char* section : {"OUTLEVEL", "INLEVEL", "config", ""})
            EXPECT_FALSE(IsCaptionNotification({page, section, "X"})) << page << " " << section;
    }
    for (const char* page : {"PAGE_LEVEL", "PAGE_OUTEQ", "DELAY", "CONFIG", "", "page_lock"})
        EXPECT_FALSE(IsCaptionNotification({page, "CONFIG", "DEVNAME"})) << page;
    // A panel's own text (no page token) reaches the pane without one.
    EXPECT_FALSE(IsCaptionNotification(SplitNotifyText("CONFIG;DEVNAME")));
    // Two tokens are enough, since the page and the section are both present and the missing
    // parameter is just empty.
    EXPECT_TRUE(IsCaptionNotification(SplitNotifyText("PAGE_LOCK;DEVLOCK")));
}

/*
 * Checks three string helpers on short literals, two of which change their argument in place.
 */
#include <gtest/gtest.h>

#include "util/NameText.h"

using namespace sonvia;

TEST(NameText, BlankHelpers)
{
    wxString s = " a b  c ";
    StripBlanks(s);
    EXPECT_EQ(s, "abc");

    wxString t = "  ab c  ";
    TrimTrailingBlanks(t);
    EXPECT_EQ(t, "  ab c");
    wxString blanks = "     ";
    TrimTrailingBlanks(blanks);
    EXPECT_TRUE(blanks.empty());
    wxString tab = "ab\t";
    TrimTrailingBlanks(tab);  // only U+0020 counts as a blank
    EXPECT_EQ(tab, "ab\t");

    // The result is 12 characters long for empty, overlong and short names alike.
    EXPECT_EQ(PadName12(""), wxString(12, ' '));
    EXPECT_EQ(PadName12("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKL");
    EXPECT_EQ(PadName12("Hi"), "Hi          ");
}

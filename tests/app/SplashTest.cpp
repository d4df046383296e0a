/*
 * Draws a release text onto a black picture and finds it again by scanning the pixels, checks what
 * a picture that cannot be loaded yields, and loads the installed pictures from a foreign working
 * folder. Reported errors are caught by making a recorder wxLog's active target for the length of
 * a scope. Loading and saving PNG needs the image handler that main registers.
 */
#include "AppFixture.h"

#include "app/Splash.h"
#include "appstate/Paths.h"

#include <wx/image.h>
#include <wx/log.h>

using namespace sonvia::test;

namespace {

// Collects the error records logged while it lives.
class ErrorRecorder : public wxLog {
public:
    // SetActiveTarget hands back the old target without deleting it; the destructor puts it back,
    // or wxLog would keep a pointer to a dead recorder.
    ErrorRecorder() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~ErrorRecorder() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<wxString> errors;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Error)
            errors.push_back(msg);
    }

private:
    wxLog* m_previous;
};

} // namespace

TEST(Splash, ReleaseTextSitsTwentyPixelsInFromLeftAndBottom)
{
    TempHome home;
    const wxString path = wxString::FromUTF8(home.File("black.png").string());
    wxImage black(300, 200);
    black.SetRGB(wxRect(0, 0, 300, 200), 0, 0, 0);
    ASSERT_TRUE(black.SaveFile(path, wxBITMAP_TYPE_PNG));

    const wxImage drawn = sonvia::MakeSplashBitmap(path, "1.1.0").ConvertToImage();
    ASSERT_TRUE(drawn.IsOk());
    // The bounds start inside out, so the first bright pixel sets all four; with none, right stays
    // -1 and the assertion below stops the test.
    int left = drawn.GetWidth(), right = -1, top = drawn.GetHeight(), bottom = -1;
    for (int y = 0; y < drawn.GetHeight(); ++y)
        for (int x = 0; x < drawn.GetWidth(); ++x)
            if (drawn.GetRed(x, y) > 100) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "no text drawn";
    EXPECT_GE(left, 20);
    EXPECT_LE(left, 23);
    // The text box ends 20 pixels above the bottom; the glyphs stay inside it.
    EXPECT_LE(bottom, drawn.GetHeight() - 20);
    // On a picture 200 pixels high the lowest bright row must be from 172 to 180.
    EXPECT_GE(bottom, drawn.GetHeight() - 20 - 8);
    EXPECT_GT(right - left, 30) << "\"Release 1.1.0\" is wider than that";
    EXPECT_LT(bottom - top, 20) << "a 7-point text";
}

TEST(Splash, MissingPictureIsReportedAndGivesNoBitmap)
{
    ErrorRecorder errors;
    EXPECT_FALSE(sonvia::MakeSplashBitmap("/nonexistent/splsnvia.101", "1.1.0").IsOk());
    // The whole list is compared, so a second error record fails the test too.
    EXPECT_EQ(errors.errors, std::vector<wxString>{"Can't load splash image"});
}

TEST(Splash, InstalledPicturesAreFoundBesideTheProgramFromAnyFolder)
{
    const auto cwd = std::filesystem::current_path();
    // From the root folder a path relative to the old working folder no longer resolves. The
    // working folder belongs to the whole process, hence the way back at the end.
    std::filesystem::current_path("/");
    wxImage image;
    EXPECT_TRUE(image.LoadFile(sonvia::ResourcePath("splsnvia.101"), wxBITMAP_TYPE_PNG));
    EXPECT_TRUE(image.LoadFile(sonvia::ResourcePath("sonvia.ico"), wxBITMAP_TYPE_PNG));
    for (const char* tool : {"im001", "im002", "im003", "it001", "it001b", "it002", "it003", "it004", "it005", "it006",
                             "it007", "it008", "it009", "it009b", "it012", "it013", "it013b"})
        EXPECT_TRUE(image.LoadFile(sonvia::ResourcePath(wxString("Icn/") + tool + ".001"), wxBITMAP_TYPE_PNG)) << tool;
    std::filesystem::current_path(cwd);
}

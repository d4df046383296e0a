// Settings, help, printing and closing the main window, answered through the dialog hook.
#include "ShellFixture.h"
#include "WindowManager.h"

#include "appstate/COptions.h"
#include "appstate/Paths.h"
#include "devices/DataFileVersion.h"
#include "dialogs/dlgAboutDialog.h"
#include "dialogs/dlgDevicePrint.h"
#include "dialogs/dlgSettingsDialog.h"
#include "report/ReportWriter.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/cmndata.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <filesystem>

using namespace sonvia::test;

TEST(ShellAppCommands, SettingsApplyOnOkAndCloseTheEditorOnlyForColourOrAdvancedMode)
{
    // Locals are destroyed in reverse order, so the shell goes first, while the temporary home and
    // the dialog hook still exist.
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    CDeviceNode* node = f.m_deviceManager.AddNode(38);
    // Installs the answer for the next settings dialog: change one control, then OK. The inner
    // lambda copies the change because it runs later, when the command opens the dialog and the
    // argument passed here is gone.
    const auto choose = [&](const std::function<void(dlgSettingsDialog&)>& change) {
        boxes.act = When<dlgSettingsDialog>([change](dlgSettingsDialog& settings) {
            EXPECT_EQ(settings.GetId(), 10085);
            change(settings);
            return wxID_OK;
        });
    };

    // The group link alone: the status bar follows, the chosen device stays chosen.
    f.SelectDevice(node);
    choose([](dlgSettingsDialog& d) { Click(&d, wxEVT_CHECKBOX, dlgSettingsDialog::ID_PLinkEnable, 1); });
    s.Command(MainFrame::ID_SETTINGS);
    ASSERT_EQ(boxes.dialogs.size(), 1u);
    EXPECT_EQ(boxes.dialogs[0], "General Settings");
    EXPECT_EQ(f.m_settings.m_groupLink, 1);
    EXPECT_EQ(s.Field(5), "Group Link: Active ");
    EXPECT_EQ(f.m_editedNode, node);

    // The colour set closes the editor and re-applies the mode.
    choose([](dlgSettingsDialog& d) { Click(&d, wxEVT_RADIOBOX, dlgSettingsDialog::ID_PColorSetup, 1); });
    // Uses the second command that opens the same dialog, so both ways in are covered.
    s.Command(MainFrame::ID_TOOL_SETTINGS);
    EXPECT_EQ(f.m_settings.m_colourSet, 1);
    EXPECT_EQ(f.m_editedNode, nullptr);

    // Cancel keeps everything.
    boxes.act = {};
    // With no action installed, the fixed answer decides, and the dialog is cancelled untouched.
    boxes.answer = wxID_CANCEL;
    s.Command(MainFrame::ID_SETTINGS);
    EXPECT_EQ(f.m_settings.m_groupLink, 1);
    EXPECT_EQ(f.m_settings.m_colourSet, 1);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST(ShellAppCommands, AdvancedModeNeedsThePasswordOfTheLevel)
{
    TempHome home;
    Boxes boxes;
    Shell s([](MainFrame& f) {
        f.m_options.m_accessLevel = 2;
        f.m_options.m_advancedMode = 0;
    });
    MainFrame& f = *s.frame;
    // Stored blank-padded to 12 characters; the typed text need not carry the blanks.
    f.m_options.SetPassword(1, "k3Y");
    ASSERT_EQ(f.m_options.GetPassword(1), "k3Y         ");

    // Built directly instead of through the command, so the test can drive its controls and call
    // ApplySettings when it chooses.
    dlgSettingsDialog dialog(&f, f, "General Settings");
    auto* check = wxDynamicCast(dialog.FindWindow(dlgSettingsDialog::ID_PAdvancedModeCheckBox), wxCheckBox);
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->IsShown());
    wxString typed;
    // The text is captured by reference, so one handler serves all cases and reads whatever the
    // loop has just put there.
    boxes.act = When<wxPasswordEntryDialog>([&typed](wxPasswordEntryDialog& entry) {
        EXPECT_EQ(entry.GetTitle(), "Password for Advance Mode.");
        entry.SetValue(typed);
        return wxID_OK;
    });
    // The last field is the running total of message boxes, which is why it stays at 5 for the
    // accepted password. The refused texts are empty, in the wrong case, too short, one blank
    // longer than the 12 stored characters, and led by a blank.
    const struct {
        wxString typed;
        bool on;
        size_t boxes;
    } cases[] = {
        {wxString(), false, 1},
        {"K3y", false, 2},
        {"k3", false, 3},
        {"k3Y          ", false, 4},
        {" k3Y", false, 5},
        {"k3Y", true, 5},
    };
    for (const auto& c : cases) {
        typed = c.typed;
        // A real click ticks the box before its event is sent, so the test ticks it by hand. After
        // a refused password the handler must take the tick off again, which the GetValue check
        // covers.
        check->SetValue(true);
        Click(&dialog, wxEVT_CHECKBOX, dlgSettingsDialog::ID_PAdvancedModeCheckBox, 1);
        EXPECT_EQ(dialog.m_advancedMode != 0, c.on) << c.typed;
        EXPECT_EQ(check->GetValue(), c.on);
        EXPECT_EQ(boxes.messages.size(), c.boxes);
    }
    EXPECT_EQ(boxes.messages[0], "Password Incorrect !|Password Control");
    // The level gives the mode its name only while advanced mode is on: level 2 reads "Factory
    // Mode" with it and "User Mode" without.
    const struct {
        bool advanced;
        int level;
        const char* text;
    } modes[] = {{true, 0, "User Mode"},     {true, 1, "Service Mode"},  {true, 2, "Factory Mode"},
                 {true, 3, "R&D full Mode"}, {false, 2, "User Mode"}};
    for (const auto& m : modes)
        EXPECT_EQ(dlgSettingsDialog::ModeText(m.advanced, m.level), m.text) << m.level;
    {
        // The label shows the "&" instead of taking it for a mnemonic.
        COptions saved;
        // The options are changed only while the dialog is constructed and restored at once,
        // because the checks after this block expect advanced mode still to be off there.
        saved.CopyFrom(f.m_options);
        f.m_options.m_accessLevel = 3;
        f.m_options.m_advancedMode = 1;
        dlgSettingsDialog full(&f, f, "General Settings");
        f.m_options.CopyFrom(saved);
        bool shown = false;
        std::vector<wxWindow*> windows{&full};
        // Walks the whole window tree, adding children to the list while it is read. The index is
        // needed because push_back may move the elements, which would invalidate the iterators of
        // a range loop.
        for (size_t i = 0; i < windows.size(); ++i) {
            for (wxWindow* child : windows[i]->GetChildren())
                windows.push_back(child);
            // GetLabelText strips mnemonic marks, so an unescaped "&" would come back as "RD full
            // Mode" and not match.
            if (auto* text = wxDynamicCast(windows[i], wxStaticText))
                shown = shown || text->GetLabelText() == "R&D full Mode";
        }
        EXPECT_TRUE(shown);
    }
    // Only ApplySettings reaches the options; it reports the change.
    EXPECT_EQ(f.m_options.m_advancedMode, 0);
    EXPECT_TRUE(dialog.ApplySettings());
    EXPECT_EQ(f.m_options.m_advancedMode, 1);
    // The second call finds nothing left to change, so it reports false.
    EXPECT_FALSE(dialog.ApplySettings());
    const char* const pages[] = {"settings-general", "settings-graphic", "settings-advanced"};
    for (size_t page = 0; page < 3; ++page) {
        dialog.GetBookCtrl()->SetSelection(page);
        SaveShot(&dialog, pages[page], "i42-");
    }

    // On line the sync option cannot be changed.
    s.Command(MainFrame::ID_ONLINE);
    f.EndProgress();
    // Set after going on line, so the dialog starts from a known value and applying it must leave
    // that value alone.
    f.m_settings.m_syncMaster = 0;
    dlgSettingsDialog online(&f, f, "General Settings");
    EXPECT_FALSE(online.FindWindow(dlgSettingsDialog::ID_PMasterSyncRead)->IsEnabled());
    online.ApplySettings();
    EXPECT_EQ(f.m_settings.m_syncMaster, 0);

    // Level 0 has no advanced settings.
    f.m_options.m_accessLevel = 0;
    dlgSettingsDialog user(&f, f, "General Settings");
    // IsShown reports the window's own flag, not whether it is visible on screen, so it can be
    // tested though this dialog is never opened.
    EXPECT_FALSE(user.FindWindow(dlgSettingsDialog::ID_PAdvancedModeCheckBox)->IsShown());
    bool noneShown = false;
    for (wxWindow* child : user.FindWindow(dlgSettingsDialog::ID_PAdvancedFactoryPanel)->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            noneShown |= text->GetLabel() == "No advanced settings available!" && text->IsShown();
    EXPECT_TRUE(noneShown);
}

TEST(ShellAppCommands, HelpAndAbout)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;

    // No manual installed: said in plain words.
    const wxString helpDir = sonvia::ExecutableDir() + "Help";
    // The folder lies beside the executable, not in the temporary home. A file left there would
    // turn this first case into the second, which is also why the test removes it again below.
    ASSERT_FALSE(wxFileExists(helpDir + "/SONVIA_QZ_manual.sonviaqz-none"));
    EXPECT_FALSE(f.OpenManual("SONVIA_QZ_manual.sonviaqz-none"));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "The user manual is not installed: SONVIA_QZ_manual.sonviaqz-none was not found in "
                                 "the folder " + helpDir + ".|Help File Problem");

    // No viewer for the manual's kind of file.
    wxFileName::Mkdir(helpDir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The temporary wxFile is closed at the end of this statement, so the file is complete before
    // OpenManual looks for it.
    wxFile(helpDir + "/SONVIA_QZ_manual.sonviaqz-none", wxFile::write).Write("manual");
    // The file now exists, so the failure moves on to the extension, for which no application is
    // expected to be registered.
    EXPECT_FALSE(f.OpenManual("SONVIA_QZ_manual.sonviaqz-none"));
    wxRemoveFile(helpDir + "/SONVIA_QZ_manual.sonviaqz-none");
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[1],
              "Could not determine the application for extension sonviaqz-none.\nPlease install a PDF reader or a "
              "suitable application.|Help File Problem");

    // Cancelled in the launcher: nothing more.
    boxes.answer = wxID_CANCEL;
    s.Command(MainFrame::ID_HELP);
    ASSERT_EQ(boxes.dialogs.size(), 1u);
    EXPECT_EQ(boxes.dialogs[0], "Help");
    // Still the two messages from the cases above: cancelling the launcher adds none.
    EXPECT_EQ(boxes.messages.size(), 2u);

    s.Command(MainFrame::ID_ABOUT);
    ASSERT_EQ(boxes.dialogs.size(), 2u);
    EXPECT_EQ(boxes.dialogs[1], "About");
    // Compared with the program's own release text, so the test need not change with each release.
    EXPECT_NE(dlgAboutDialog::AboutPage().find("Release " + sonvia::GetReleaseText()), wxString::npos);
    dlgAboutDialog about(&f, "About");
    SaveShot(&about, "about", "i42-");
}

TEST(ShellAppCommands, PrintWritesTheChosenDevicesToAPdfFile)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    for (int type : {38, 10, 45})
        f.m_deviceManager.AddNode(type);
    const wxString pdf = home.File("devices.pdf").string();
    wxPrintData& data = f.m_printOptions.GetPrintData();
    data.SetFilename(pdf);
    // Printing to a file needs no printer, and the result can be read back below.
    data.SetPrintMode(wxPRINT_MODE_FILE);

    // Cancel prints nothing but keeps the dialog's choices.
    boxes.answer = wxID_CANCEL;
    s.Command(MainFrame::ID_PRINT);
    EXPECT_FALSE(wxFileExists(pdf));
    // The cancelled dialog still leaves one device and one page behind; choosing all devices
    // raises the page count to 3 further down.
    EXPECT_EQ(f.m_printOptions.hasDevices, 1);
    EXPECT_EQ(f.m_printOptions.totalPages, 1);

    boxes.answer = wxID_OK;
    wxString pages;
    // The page text is copied out here because the dialog's controls should not be relied on after
    // the command returns.
    boxes.act = When<dlgDevicePrint>([&pages](dlgDevicePrint& print) {
        EXPECT_EQ(print.GetList()->GetCount(), 3u);
        // The value is set first and the event sent after it, as a user's click would do; the
        // handler then finds the box ticked.
        print.GetPrintAll()->SetValue(true);
        Click(&print, wxEVT_CHECKBOX, dlgDevicePrint::ID_PPrintAllCheckbox, 1);
        // With everything printed there is nothing to pick, so the list is disabled.
        EXPECT_FALSE(print.GetList()->IsEnabled());
        pages = print.GetPageText()->GetLabel();
        return wxID_OK;
    });
    s.Command(MainFrame::ID_PRINT);
    EXPECT_EQ(boxes.dialogs.back(), "Print device");
    EXPECT_EQ(pages, "Pages to Print: 3");
    EXPECT_EQ(f.m_printOptions.printAll, 1);
    ASSERT_TRUE(wxFileExists(pdf));
    const std::vector<uint8_t> bytes = ReadBytes(pdf.ToStdString());
    // Stops the test on a tiny file, since the next line reads the first five bytes without
    // checking.
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "%PDF-");
    const std::string text(bytes.begin(), bytes.end());
    size_t pageObjects = 0;
    // The search text also matches the start of "/Type /Pages", the page tree node. Comparing 12
    // characters leaves that one out, so only single pages add to the count.
    for (size_t at = text.find("/Type /Page"); at != std::string::npos; at = text.find("/Type /Page", at + 1))
        pageObjects += text.compare(at, 12, "/Type /Pages") != 0;
    // One not-printable page for each of the three demo devices.
    EXPECT_EQ(pageObjects, 3u);
    // The page as a picture, where the converter is installed.
    if (wxDirExists("/work/wt/shots")) {
        wxArrayString out, err;
        wxExecute("pdftoppm -png -r 60 -f 1 -l 1 -singlefile " + pdf + " /work/wt/shots/i22-print-page", out, err,
                  wxEXEC_SYNC);
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST(ShellAppCommands, PrintPreviewShowsTheReportAndEndsItsWriterWhenClosed)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    f.m_deviceManager.AddNode(38);
    boxes.answer = wxID_OK;
    s.Command(MainFrame::ID_PRINT_PREVIEW);
    ReportPreviewFrame* preview = nullptr;
    // The command hands back no window, so the preview is looked up by type among the top-level
    // windows.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* p = dynamic_cast<ReportPreviewFrame*>(window))
            preview = p;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPreview()->GetMaxPage(), 1);
    // The main window is locked while the preview is open and must be usable again once it has
    // closed.
    EXPECT_FALSE(f.IsEnabled());
    ASSERT_NE(f.m_printOptions.writer, nullptr);
    preview->Close(true);
    // A closed frame is destroyed later, from the event loop, so the loop has to run before the
    // writer is gone.
    EXPECT_TRUE(RunUntil([&] { return f.m_printOptions.writer == nullptr; }));
    EXPECT_TRUE(f.IsEnabled());
}

// Under a window manager, as a user has it (a suite of its own: the toolkit keeps what it
// learnt of the manager's frames): the preview opens with the keyboard focus, so that
// Escape typed at once closes it.
TEST(PrintPreviewKeys, EscapeClosesThePreviewAsItOpens)
{
    TempHome home;
    WindowManager wm(std::filesystem::path(wxGetenv("SONVIAQZ_HOME")));
    // Checked before the shell exists: without a manager, window activation cannot be relied on,
    // and the focus checks below would fail for that reason alone.
    ASSERT_TRUE(wm.Manages()) << "openbox does not manage the display (scripts/setup.sh installs it)";
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    ASSERT_TRUE(WaitForRepaint(&f));
    f.m_deviceManager.AddNode(38);
    boxes.answer = wxID_OK;
    s.Command(MainFrame::ID_PRINT_PREVIEW);
    // The weak reference turns null when the frame is destroyed, so the conditions below can test
    // it after Escape instead of touching a deleted window.
    wxWeakRef<ReportPreviewFrame> preview;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* p = dynamic_cast<ReportPreviewFrame*>(window))
            preview = p;
    ASSERT_TRUE(preview);
    ASSERT_TRUE(RunUntil([&] { return preview && preview->IsShownOnScreen(); }));
    ASSERT_TRUE(WaitForRepaint(preview));
    // Three things must hold together: the preview still exists, it is the active window, and the
    // focused control lies inside it. An active frame alone would not prove that keys reach it.
    const auto focusInPreview = [&] {
        wxWindow* focus = wxWindow::FindFocus();
        return preview && preview->IsActive() && focus != nullptr && wxGetTopLevelParent(focus) == preview.get();
    };
    EXPECT_TRUE(RunUntil(focusInPreview)) << "the preview opened without the keyboard focus";
    // The simulated key goes to whatever holds the focus, hence the wait before it.
    wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(RunUntil([&] { return f.m_printOptions.writer == nullptr; })) << "Escape left the preview open";
    // If Escape failed, the preview is closed by force, so the rest of the test still runs and the
    // main window is released.
    if (preview)
        preview->Close(true);
    EXPECT_TRUE(RunUntil([&] { return !preview; }));
    EXPECT_TRUE(f.IsEnabled());
}

TEST(ShellAppCommands, CloseAsksItsQuestionAndOnlyYesWritesTheFiles)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    const auto settingsFile = home.File("SonviaQzapp.set");
    const auto optionsFile = home.File(sonvia::OptionsFileName(f.m_vendors.m_vendorIndex).ToStdString());
    const auto settingsBefore = ReadBytes(settingsFile);
    const auto optionsBefore = ReadBytes(optionsFile);
    // Both files must hold something beforehand, or the comparisons at the end would prove little.
    ASSERT_FALSE(settingsBefore.empty());
    ASSERT_FALSE(optionsBefore.empty());
    const wxString question = "Do you CONFIRM to EXIT SonviaQZ application?";

    // Empty workspace; then shapes off line: the short question, No keeps the program.
    boxes.answer = wxID_NO;
    // Close without force lets the program refuse. Each No keeps the frame alive, so the same one
    // can be asked three times before the messages are compared.
    f.Close();
    f.m_deviceManager.AddNode(38);
    f.Close();
    // Shapes on line: the long question.
    s.Command(MainFrame::ID_ONLINE);
    f.EndProgress();
    f.m_deviceManager.AddNode(38);
    f.Close();
    ASSERT_EQ(boxes.messages.size(), 3u);
    EXPECT_EQ(boxes.messages[0], question + "|Exit SonviaQZ");
    EXPECT_EQ(boxes.messages[1], question + "|Exit SonviaQZ");
    EXPECT_EQ(boxes.messages[2],
              "Before closing SonviaQZ application, remember to check that all the connected devices are left in a "
              "CORRECT WORKING CONDITION \n(no unit in MUTE status or with LOW LEVEL settings).\n\n" +
                  question + "|Exit SonviaQZ");
    // The mask asks for all three flags at once. With No as the default button, a stray Enter does
    // not end the program.
    for (long style : boxes.styles)
        EXPECT_EQ(style & (wxYES_NO | wxNO_DEFAULT | wxICON_INFORMATION), wxYES_NO | wxNO_DEFAULT | wxICON_INFORMATION);
    EXPECT_TRUE(f.IsOnline());
    // The frame is still listed, so it was neither destroyed nor put up for deletion by the three
    // refusals.
    EXPECT_NE(wxTopLevelWindows.Find(&f), nullptr);

    // Yes: off line, then both files written with what changed in this run.
    f.m_settings.m_groupLink = 1;
    // One value is changed for each file, since unchanged data could be written back byte for byte
    // and look as if nothing had been saved.
    f.m_options.m_advancedMode = 1;
    boxes.answer = wxID_YES;
    f.Close();
    EXPECT_TRUE(s.factory.log.alive.empty());
    // The frame leaves the list when it is destroyed, which happens in the event loop after Close
    // returns. Find compares only the pointer, so it is harmless once the object is gone.
    ASSERT_TRUE(RunUntil([&s] { return wxTopLevelWindows.Find(s.frame) == nullptr; }));
    // The pointer now refers to a deleted frame, so it is cleared before the shell is torn down.
    s.frame = nullptr;
    EXPECT_NE(ReadBytes(settingsFile), settingsBefore);
    EXPECT_NE(ReadBytes(optionsFile), optionsBefore);
}

TEST(ShellAppCommands, ExitWritesNeitherFileAndAsksNothing)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    const auto settingsBefore = ReadBytes(home.File("SonviaQzapp.set"));
    // The added device and the link command give the session something to ask about or save, so
    // silence and an unchanged file mean more than they would for an idle program.
    f.m_deviceManager.AddNode(38);
    s.Command(MainFrame::ID_TOOL_LINK);
    s.Command(MainFrame::ID_EXIT);
    ASSERT_TRUE(RunUntil([&s] { return wxTopLevelWindows.Find(s.frame) == nullptr; }));
    s.frame = nullptr;
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(ReadBytes(home.File("SonviaQzapp.set")), settingsBefore);
}

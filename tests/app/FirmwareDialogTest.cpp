// The firmware update dialog on the main window's fake network: the description file, the
// image buffer and gauge, the buttons, closing and the memory reset.
#include "ShellFixture.h"

#include <fstream>

#include <wx/gauge.h>
#include <wx/textctrl.h>

#include "devices/core/CCoreDeviceData.h"
#include "dialogs/dlgFwrUpdate.h"

using namespace sonvia::test;

namespace {

// Drives the firmware dialog through its buttons on a main window whose network is a fake, then
// compares what the user would see with what reached the network. Each test builds its own
// FirmwareFixture, writes a description file and two images into the temporary home, and clicks.
// Message boxes are collected in boxes.messages as "text|title", and network calls in the
// factory's log. Both lists grow across the steps of a test, so the tests clear the messages
// before a new step and count log entries from the start.
void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the dialog reads it. Binary mode keeps the byte count exact on Windows too, and
    // the image sizes checked later depend on it.
    std::ofstream(path, std::ios::binary) << text;
}

// The main window on line with one real, connected loudspeaker and the dialog on it.
struct FirmwareFixture {
    FirmwareFixture()
    {
        // The window goes on line before the node exists. The real data state and the active
        // connection set below are the two conditions that later tests take away one at a time to
        // get a refusal.
        s.Command(MainFrame::ID_ONLINE);
        s.frame->EndProgress();
        node = s.frame->m_deviceManager.AddNode(38);
        node->SetDataState(CDeviceNode::kReal);
        node->SetState(DEVNODE_COM_ACTIVE);
        dynamic_cast<CCoreDeviceData*>(node->GetLiveData())->Config.CfgFwRelease.value = 15;
        dialog = new dlgFwrUpdate(node, s.frame, "Firmware Update");
    }
    // This body runs before the members are destroyed, so the main window, the dialog's parent, is
    // still there when the dialog is told to go.
    ~FirmwareFixture() { dialog->Destroy(); }

    // A description file with the node's type and two image files of the given lengths.
    wxString Description(const std::string& words, size_t length1 = 1000, size_t length2 = 2000)
    {
        // The fill bytes differ, so a test can tell from a byte which image it came from. The
        // three file names are fixed: a second call overwrites the first files, and a path
        // returned earlier then leads to the new content.
        WriteFile(home.File("one.bin"), std::string(length1, '\x11'));
        WriteFile(home.File("two.bin"), std::string(length2, '\x22'));
        WriteFile(home.File("update.fwr"), words);
        return home.File("update.fwr").string();
    }
    // The type as a description file names it: without blanks.
    std::string Type() const
    {
        wxString type = node->GetTypeName();
        type.Replace(" ", "");
        return type.ToStdString();
    }
    // A valid description is eight words: the mark, the device type, the release, three date words
    // and the two image names. A blank inside the type would shift the words after it, hence
    // Type().
    std::string Words() const { return "Sonvia****** " + Type() + " 15 w4 w5 w6 one.bin two.bin"; }
    void Start(const wxString& path)
    {
        // ChangeValue sets the text without sending a text event, so the click is the one event
        // the dialog gets here.
        dialog->GetFileField()->ChangeValue(path);
        Click(dialog, wxEVT_BUTTON, dlgFwrUpdate::kIdProgram);
    }

    // The order matters: members are destroyed in reverse, so the shell with its windows goes
    // first, while the message recorder and the temporary home still exist.
    TempHome home;
    Boxes boxes;
    Shell s;
    CDeviceNode* node = nullptr;
    dlgFwrUpdate* dialog = nullptr;
};

const wxString kInvalidFile = "Invalid firmware file!|Firmware update file";

} // namespace

TEST(FirmwareDialog, DescriptionFileChecks)
{
    FirmwareFixture f;
    EXPECT_EQ(f.dialog->GetId(), 10003);
    EXPECT_EQ(f.dialog->GetName(), "ID_DLGFWRUPDATE");
    // The device's release number 15 is 1.5, as the file's preview shows it.
    EXPECT_EQ(f.dialog->GetReleaseText(), "1.5");
    f.node->SetBootLoader(true);
    // Changing the node does not redraw the dialog; ShowDeviceInfo reads it again, and a device in
    // its boot loader shows no release.
    f.dialog->ShowDeviceInfo();
    EXPECT_EQ(f.dialog->GetReleaseText(), "-.-");
    f.node->SetBootLoader(false);

    const std::string type = f.Type();
    EXPECT_EQ(type, "Brisa21SP");
    // Each row spoils one thing in a valid description: a lower-case mark, one star too many, a
    // foreign type, a missing eighth word, an image that does not exist. A bad mark brings its box
    // twice, the others once. In the fourth row two.bin does exist on disk, so the error comes
    // from the missing word.
    const struct {
        std::string words;
        std::vector<wxString> atStart;
    } cases[] = {
        {"sonvia****** " + type + " 15 1 2 3 one.bin two.bin", {kInvalidFile, kInvalidFile}},
        {"Sonvia******* " + type + " 15 1 2 3 one.bin two.bin", {kInvalidFile, kInvalidFile}},
        {"Sonvia****** Other 15 1 2 3 one.bin two.bin", {"Invalid target device type!|Firmware update file"}},
        {"Sonvia****** " + type + " 15 1 2 3 one.bin", {"Error loading firmware file n.2!|Firmware update file"}},
        {"Sonvia****** " + type + " 15 1 2 3 none.bin two.bin", {"Error loading firmware file n.1!|Firmware update file"}},
    };
    for (const auto& c : cases) {
        f.boxes.messages.clear();
        f.Start(f.Description(c.words));
        EXPECT_EQ(f.boxes.messages, c.atStart) << c.words;
        // A refused file leaves the dialog idle and usable, which lets the next row start without
        // a new fixture.
        EXPECT_EQ(f.dialog->GetState(), dlgFwrUpdate::kIdle) << c.words;
        EXPECT_TRUE(f.dialog->AreControlsEnabled());
    }
    EXPECT_TRUE(f.s.factory.log.updates.empty());

    // The preview on Enter: type, release and date as written.
    f.boxes.messages.clear();
    // The preview accepts six words and a type other than the device's; both would stop a start.
    // Its release has a leading blank, unlike the device's own "1.5".
    f.dialog->GetFileField()->ChangeValue(f.Description("Sonvia****** Other 15 w4 w5 w6"));
    f.dialog->OnFileEnter();
    EXPECT_TRUE(f.boxes.messages.empty());
    EXPECT_EQ(f.dialog->GetPreviewType(), "Other");
    EXPECT_EQ(f.dialog->GetPreviewRelease(), " 1.5");
    EXPECT_EQ(f.dialog->GetPreviewDate(), "w4/w5/w6");
    f.dialog->GetFileField()->ChangeValue(f.Description("sonvia****** Brisa 20 1 1 1"));
    f.dialog->OnFileEnter();
    EXPECT_EQ(f.boxes.messages, std::vector<wxString>{kInvalidFile});
    // A refused file leaves the former preview standing.
    EXPECT_EQ(f.dialog->GetPreviewType(), "Other");
}

TEST(FirmwareDialog, UpdateRunsWithTheGaugeAndEnds)
{
    FirmwareFixture f;
    const wxString path = f.Description(f.Words());
    f.Start(path);
    EXPECT_TRUE(f.boxes.messages.empty());
    // The images are padded before they are sent: 1000 bytes become 1024 and 2000 become 2048.
    // Together that is 3072 bytes, and the gauge's range of 6 makes each step 512 bytes.
    EXPECT_EQ(f.s.factory.log.updates, (std::vector<std::vector<int>>{{f.node->GetNickname(), 1024, 2048}}));
    EXPECT_EQ(f.dialog->GetState(), dlgFwrUpdate::kRunning);
    EXPECT_FALSE(f.dialog->AreControlsEnabled());
    EXPECT_EQ(f.dialog->GetGauge()->GetRange(), 6);
    EXPECT_EQ(f.dialog->GetGauge()->GetValue(), 0);
    // The network reaches the open dialog by its id.
    f.s.frame->StepFirmwareUpdateProgress();
    f.s.frame->StepFirmwareUpdateProgress();
    EXPECT_EQ(f.dialog->GetProgress(), 2);
    EXPECT_EQ(f.dialog->GetGauge()->GetValue(), 2);
    SaveShot(f.dialog, "firmware-update-running", "i43-");

    // A failure gives its reason below the box's own line, and the gauge keeps what was
    // programmed; a success fills the gauge.
    const struct {
        int error;
        wxString reason;
        int state;
        wxString box;
        int gauge;
    } ends[] = {
        {1, "The device refused to program block 2 of flash0.", dlgFwrUpdate::kFailed,
         "Remote Firmware updated ERROR!\nThe device refused to program block 2 of flash0.|Firmware update file", 2},
        {1, wxString(), dlgFwrUpdate::kFailed, "Remote Firmware updated ERROR!|Firmware update file", 0},
        {0, wxString(), dlgFwrUpdate::kFinished,
         "Firmware update completed!\n The firmware in the connected device is updated.|Firmware update file", 6},
    };
    for (const auto& end : ends) {
        f.boxes.messages.clear();
        // The first row ends the update already running, with its two steps done, so its gauge
        // stays at 2. The later rows start afresh from 0: the failure stays there, and the success
        // jumps to 6 without a step.
        if (f.dialog->GetState() != dlgFwrUpdate::kRunning)
            f.Start(path);
        f.s.frame->NotifyFirmwareUpdateDialog(end.error, end.reason);
        EXPECT_EQ(f.dialog->GetState(), end.state);
        EXPECT_EQ(f.boxes.messages, std::vector<wxString>{end.box});
        EXPECT_EQ(f.dialog->GetGauge()->GetValue(), end.gauge);
        EXPECT_EQ(f.dialog->GetProgress(), end.gauge);
        EXPECT_TRUE(f.dialog->AreControlsEnabled());
        // Steps after the end count no more.
        f.s.frame->StepFirmwareUpdateProgress();
        EXPECT_EQ(f.dialog->GetProgress(), end.gauge);
    }

    // A shorter image after a longer one: its padding is erased flash, not the old bytes.
    f.Description(f.Words(), 600, 2000);
    // The path is the one from the first call, whose file has just been rewritten. Byte 599 is the
    // last of the 600-byte image; had the buffer kept the earlier 1000-byte image, bytes 600 to
    // 999 would still be 0x11.
    f.Start(path);
    const auto bytes = f.dialog->GetImage().Bytes();
    EXPECT_EQ(bytes[599], 0x11);
    EXPECT_TRUE(std::all_of(bytes.begin() + 600, bytes.begin() + 1024, [](uint8_t b) { return b == 0xFF; }));
}

TEST(FirmwareDialog, StartTheNetworkRefusesEndsAtOnce)
{
    FirmwareFixture f;
    // The node keeps its active connection, so the dialog's own check passes and the refusal comes
    // from the network, within the same click.
    f.node->SetDataState(CDeviceNode::kVirtual);
    f.Start(f.Description(f.Words()));
    EXPECT_TRUE(f.s.factory.log.updates.empty());
    EXPECT_EQ(f.boxes.messages,
              std::vector<wxString>{"Remote Firmware updated ERROR!\nThe network did not start the update: the device "
                                    "is not on line, or the update channel to the VSCP daemon is not open.|Firmware "
                                    "update file"});
    EXPECT_EQ(f.dialog->GetGauge()->GetValue(), 0);
    EXPECT_EQ(f.dialog->GetState(), dlgFwrUpdate::kFailed);
    EXPECT_TRUE(f.dialog->AreControlsEnabled());

    // A device that is not connected is refused before anything is read.
    f.boxes.messages.clear();
    f.node->SetState(DEVNODE_COM_UNKNOWN);
    f.Start(f.Description(f.Words()));
    EXPECT_EQ(f.boxes.messages,
              std::vector<wxString>{"Selected device is not connected!\n Verify the connection first.|Firmware Update"});
}

TEST(FirmwareDialog, FileFieldAndClosing)
{
    FirmwareFixture f;
    EXPECT_EQ(f.dialog->GetFileField()->GetValue(), "*.fwr");
    EXPECT_EQ(f.dialog->GetGauge()->GetRange(), 512);
    // The untouched field holds a pattern, which counts as no file, just as the empty field does
    // below.
    Click(f.dialog, wxEVT_BUTTON, dlgFwrUpdate::kIdProgram);
    EXPECT_EQ(f.boxes.messages, std::vector<wxString>{"Selected a valid firmware file first.|Firmware Update"});
    f.boxes.messages.clear();
    f.dialog->GetFileField()->ChangeValue("");
    // Enter on an empty field is silent: the single box expected below comes from the click.
    f.dialog->OnFileEnter();
    Click(f.dialog, wxEVT_BUTTON, dlgFwrUpdate::kIdProgram);
    EXPECT_EQ(f.boxes.messages, std::vector<wxString>{"Selected a valid firmware file first.|Firmware Update"});

    // Running, Close asks; No keeps the update going, Yes stops it and deletes the controller.
    f.Start(f.Description(f.Words()));
    ASSERT_EQ(f.dialog->GetState(), dlgFwrUpdate::kRunning);
    f.boxes.messages.clear();
    f.boxes.answer = wxID_NO;
    Click(f.dialog, wxEVT_BUTTON, wxID_CANCEL);
    ASSERT_EQ(f.boxes.messages.size(), 1u);
    EXPECT_TRUE(f.boxes.messages[0].EndsWith("|Firmware Update"));
    // The mask includes wxNO_DEFAULT to prove its absence: Yes is the default button.
    EXPECT_EQ(f.boxes.styles.back() & (wxYES_NO | wxNO_DEFAULT | wxICON_ERROR), wxYES_NO | wxICON_ERROR);
    EXPECT_EQ(f.dialog->GetState(), dlgFwrUpdate::kRunning);
    EXPECT_TRUE(f.s.frame->m_netManager.HasUpdateController());
    EXPECT_EQ(f.s.factory.log.forceStops, 0);
    f.boxes.answer = wxID_YES;
    const auto start = std::chrono::steady_clock::now();
    Click(f.dialog, wxEVT_BUTTON, wxID_CANCEL);
    // The wait happens inside the click's handler, so the time around the click measures it.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(dlgFwrUpdate::kCloseDelayMs));
    EXPECT_EQ(f.s.factory.log.forceStops, 1);
    EXPECT_FALSE(f.s.frame->m_netManager.HasUpdateController());
    EXPECT_EQ(f.dialog->GetReturnCode(), wxID_CANCEL);
}

TEST(FirmwareDialog, IdleCloseAsksNothing)
{
    FirmwareFixture f;
    // The controller exists while the dialog is idle, before any start, so closing has to delete
    // it even when no update ran.
    EXPECT_TRUE(f.s.frame->m_netManager.HasUpdateController());
    Click(f.dialog, wxEVT_BUTTON, wxID_CANCEL);
    EXPECT_TRUE(f.boxes.messages.empty());
    EXPECT_FALSE(f.s.frame->m_netManager.HasUpdateController());
    EXPECT_EQ(f.dialog->GetReturnCode(), wxID_CANCEL);
}

TEST(FirmwareDialog, MemoryReset)
{
    FirmwareFixture f;
    const int nick = f.node->GetNickname();
    f.boxes.answer = wxID_NO;
    Click(f.dialog, wxEVT_BUTTON, dlgFwrUpdate::kIdMemoryReset);
    ASSERT_EQ(f.boxes.messages.size(), 1u);
    EXPECT_EQ(f.boxes.messages[0], "Do you really want to reset the selected device? Please, confirm.|Memory Reset");
    // The destructive confirmations of this dialog keep Yes as the default.
    EXPECT_EQ(f.boxes.styles[0] & (wxYES_NO | wxNO_DEFAULT), wxYES_NO);
    EXPECT_TRUE(f.s.factory.log.registerWrites.empty());

    f.boxes.messages.clear();
    f.boxes.answer = wxID_YES;
    Click(f.dialog, wxEVT_BUTTON, dlgFwrUpdate::kIdMemoryReset);
    // One write goes out, and only after Yes; the No above left the log empty.
    EXPECT_EQ(f.s.factory.log.registerWrites, (std::vector<std::vector<int>>{{nick, 0, 0, 10, 255}}));
    ASSERT_EQ(f.boxes.messages.size(), 2u);
    EXPECT_EQ(f.boxes.messages[1], "Reset command already sent to the remote device.\nClose the dialog, goes offline and "
                                   "switch off the connected device\n to complete the reset operation.|Memory Reset");

    // Nothing went out: the box says so instead.
    f.boxes.messages.clear();
    f.node->SetDataState(CDeviceNode::kVirtual);
    Click(f.dialog, wxEVT_BUTTON, dlgFwrUpdate::kIdMemoryReset);
    // Still the one write from before. The question is asked first even for a virtual node, so the
    // refusal is the second box.
    EXPECT_EQ(f.s.factory.log.registerWrites.size(), 1u);
    ASSERT_EQ(f.boxes.messages.size(), 2u);
    EXPECT_EQ(f.boxes.messages[1], "Selected device is not connected!\n Verify the connection first.|Memory Reset");
}

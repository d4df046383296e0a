// The firmware update, the memory reset and the ID change through the main window's
// commands, on line against the simulated daemon and a simulated loudspeaker.
#include "OnLineBench.h"

#include <fstream>
#include <random>

#include <wx/gauge.h>
#include <wx/textctrl.h>

#include "devices/DeviceTypes.h"
#include "dialogs/dlgFwrUpdate.h"
#include "dialogs/dlgIDChange.h"
#include "vscpd-sim/SimBootLoader.h"

using namespace sonvia::test;
using sonvia::SimDevices;

namespace {

constexpr int kNick = 1;
constexpr int kType = 32;

// The program in SETUP mode, on line with one simulated loudspeaker, read up and selected.
struct Bench : OnLineBench {
    Bench() : OnLineBench([](SimDevices& sim) { sim.Add(kNick, kType); })
    {
        MainFrame& f = Frame();
        f.SetSelectionSource([&f] { return MainFrame::Selection{{f.m_deviceManager.FindNode(kNick), nullptr}}; });
    }
    CDeviceNode* Node(int nickname = kNick) { return OnLineBench::Node(nickname); }
    bool Connected(int nickname = kNick) { return OnLineBench::Connected(nickname); }
    // The SENDs of one class and type, by their data.
    std::vector<std::vector<uint8_t>> Sent(int vscpClass, int vscpType)
    {
        std::vector<std::vector<uint8_t>> found;
        for (const auto& sent : daemon.Bus().Sent())
            if (sent.event.vscpClass == vscpClass && sent.event.vscpType == vscpType)
                found.push_back(sent.event.data);
        return found;
    }
};

std::vector<uint8_t> RandomBytes(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

// Runs one update from the dialog's button to its end.
void RunUpdate(dlgFwrUpdate& dialog, const wxString& path)
{
    dialog.GetFileField()->ChangeValue(path);
    Click(&dialog, wxEVT_BUTTON, dlgFwrUpdate::kIdProgram);
    RunUntil([&] { return dialog.GetState() != dlgFwrUpdate::kRunning; });
}

} // namespace

TEST(MaintenanceEndToEnd, FirmwareUpdateReachesTheDeviceFlash)
{
    Bench b;
    ASSERT_TRUE(b.daemon.Started()) << b.daemon.Error();
    ASSERT_TRUE(b.TickUntil([&] { return b.Connected(); }));

    const auto image1 = RandomBytes(30000, 1);
    const auto image2 = RandomBytes(509, 2);
    WriteFile(b.home.File("one.bin"), image1);
    WriteFile(b.home.File("two.bin"), image2);
    const std::string words = "Sonvia****** Brisa8 15 17 12 2026 one.bin two.bin";
    WriteFile(b.home.File("brisa8.fwr"), std::vector<uint8_t>(words.begin(), words.end()));
    const wxString path = b.home.File("brisa8.fwr").string();
    sonvia::SimBootLoader& boot = b.devices->BootLoader();

    std::vector<wxString> seen;
    b.boxes.act = When<dlgFwrUpdate>([&](dlgFwrUpdate& dialog) {
        // The device's boot loader takes image 2 as the program rearranges it.
        dialog.GetImage().SetBitOrder({1, 0, 3, 2, 5, 4, 7, 6});
        // A device that refuses a step fails the update; the controls come back.
        sonvia::SimBootFaults refuse;
        refuse.nack = 26;
        boot.SetFaults(kNick, refuse);
        RunUpdate(dialog, path);
        EXPECT_EQ(dialog.GetState(), dlgFwrUpdate::kFailed);
        EXPECT_TRUE(dialog.AreControlsEnabled());
        // Nothing was programmed.
        EXPECT_EQ(dialog.GetGauge()->GetValue(), 0);
        seen = b.boxes.messages;
        b.boxes.messages.clear();

        // Started again once the device is back (in its boot loader), it programs every block.
        boot.SetFaults(kNick, sonvia::SimBootFaults{});
        EXPECT_TRUE(b.TickUntil([&] { return b.Node()->IsConnected(); }, 20));
        RunUpdate(dialog, path);
        EXPECT_EQ(dialog.GetState(), dlgFwrUpdate::kFinished);
        EXPECT_EQ(dialog.GetGauge()->GetRange(), 61);
        EXPECT_EQ(dialog.GetGauge()->GetValue(), 61);
        SaveShot(&dialog, "firmware-update-done", "i43-");
        const auto bytes = dialog.GetImage().Bytes();
        const size_t offset = static_cast<size_t>(sonvia::GetFirmwareImageOffset(kType));
        const std::vector<uint8_t> flash0 = boot.Flash(kNick, 0);
        EXPECT_EQ(flash0.size(), 30208u - offset);
        EXPECT_TRUE(std::equal(flash0.begin(), flash0.end(), bytes.begin() + static_cast<long>(offset)));
        EXPECT_EQ(boot.Flash(kNick, 1), std::vector<uint8_t>(bytes.begin() + 0x80000, bytes.begin() + 0x80000 + 1024));
        Click(&dialog, wxEVT_BUTTON, wxID_CANCEL);
        return wxID_CANCEL;
    });
    b.shell->Command(MainFrame::ID_FIRMWARE_UPDATE);
    EXPECT_EQ(b.boxes.dialogs, std::vector<wxString>{"Firmware Update"});
    EXPECT_EQ(seen, std::vector<wxString>{"Remote Firmware updated ERROR!\nThe device refused the start of block 0 of "
                                          "flash0.|Firmware update file"});
    EXPECT_EQ(b.boxes.messages, std::vector<wxString>{"Firmware update completed!\n The firmware in the connected "
                                                      "device is updated.|Firmware update file"});
    // Padding is erased flash, and image 2 went through the bit order behind its length.
    const std::vector<uint8_t> flash1 = boot.Flash(kNick, 1);
    ASSERT_EQ(flash1.size(), 1024u);
    EXPECT_EQ(std::vector<uint8_t>(flash1.begin(), flash1.begin() + 4), (std::vector<uint8_t>{0xFD, 0x01, 0x00, 0x00}));
    EXPECT_EQ(flash1[4], sonvia::RearrangeBits(image2[0], {1, 0, 3, 2, 5, 4, 7, 6}));
    EXPECT_EQ(flash1[4 + 508], image2[508]);
    EXPECT_EQ(flash1[4 + 509], 0xFF);
    EXPECT_FALSE(b.Frame().m_netManager.HasUpdateController());
}

// An image 1 of 511 bytes, so no block past the type's start offset: the box says why below
// its own line without the size the image was padded to, the gauge shows that nothing was
// sent, and every line of the update in the info pane names the device.
TEST(MaintenanceEndToEnd, FirmwareUpdateRefusedTellsWhy)
{
    Bench b;
    ASSERT_TRUE(b.daemon.Started()) << b.daemon.Error();
    ASSERT_TRUE(b.TickUntil([&] { return b.Connected(); }));
    const size_t offset = static_cast<size_t>(sonvia::GetFirmwareImageOffset(kType));
    WriteFile(b.home.File("one.bin"), RandomBytes(511, 1));
    WriteFile(b.home.File("two.bin"), RandomBytes(1000, 2));
    const std::string words = "Sonvia****** Brisa8 15 17 12 2026 one.bin two.bin";
    WriteFile(b.home.File("brisa8.fwr"), std::vector<uint8_t>(words.begin(), words.end()));
    b.Frame().m_auiManager.GetPane("InfoControl").Show();

    wxString pane;
    b.boxes.act = When<dlgFwrUpdate>([&](dlgFwrUpdate& dialog) {
        b.Frame().m_infoCtrl->Clear();
        b.daemon.Bus().ClearSent();
        RunUpdate(dialog, b.home.File("brisa8.fwr").string());
        pane = b.shell->PaneText();
        EXPECT_EQ(dialog.GetState(), dlgFwrUpdate::kFailed);
        EXPECT_EQ(dialog.GetGauge()->GetRange(), 3);
        EXPECT_EQ(dialog.GetGauge()->GetValue(), 0);
        EXPECT_TRUE(b.Sent(0, 12).empty());
        Click(&dialog, wxEVT_BUTTON, wxID_CANCEL);
        return wxID_CANCEL;
    });
    b.shell->Command(MainFrame::ID_FIRMWARE_UPDATE);
    const wxString reason = wxString::Format(
        "Firmware image 1 is too short: this device type programs flash 0 from byte %zu (0x%zX) on, and the image "
        "holds no whole block of 512 bytes beyond that. Nothing was sent.",
        offset, offset);
    EXPECT_EQ(b.boxes.messages, std::vector<wxString>{"Remote Firmware updated ERROR!\n" + reason +
                                                      "|Firmware update file"});
    EXPECT_NE(pane.find("ID1 - " + reason), wxString::npos) << pane;
    EXPECT_NE(pane.find("ID1 - Update Error."), wxString::npos) << pane;
    EXPECT_EQ(pane.find("ID0 - "), wxString::npos) << pane;
}

TEST(MaintenanceEndToEnd, MemoryResetAndIdChange)
{
    Bench b;
    ASSERT_TRUE(b.daemon.Started()) << b.daemon.Error();
    ASSERT_TRUE(b.TickUntil([&] { return b.Connected(); }));

    // Memory reset: No sends nothing, Yes writes 255 to register 10 of page 0.
    b.boxes.act = When<dlgFwrUpdate>([&](dlgFwrUpdate& dialog) {
        b.daemon.Bus().ClearSent();
        b.boxes.answer = wxID_NO;
        Click(&dialog, wxEVT_BUTTON, dlgFwrUpdate::kIdMemoryReset);
        EXPECT_TRUE(b.Sent(0, 38).empty());
        b.boxes.answer = wxID_YES;
        Click(&dialog, wxEVT_BUTTON, dlgFwrUpdate::kIdMemoryReset);
        EXPECT_EQ(b.Sent(0, 38), (std::vector<std::vector<uint8_t>>{{kNick, 0, 0, 10, 255}}));
        // A device that does not answer the write: the box says it, not that it was sent.
        sonvia::SimDeviceFaults silent;
        silent.silent = true;
        b.devices->SetFaults(kNick, silent);
        Click(&dialog, wxEVT_BUTTON, dlgFwrUpdate::kIdMemoryReset);
        b.devices->SetFaults(kNick, sonvia::SimDeviceFaults{});
        Click(&dialog, wxEVT_BUTTON, wxID_CANCEL);
        return wxID_CANCEL;
    });
    b.shell->Command(MainFrame::ID_FIRMWARE_UPDATE);
    ASSERT_EQ(b.boxes.messages.size(), 5u);
    EXPECT_TRUE(b.boxes.messages[2].StartsWith("Reset command already sent to the remote device.")) << b.boxes.messages[2];
    EXPECT_EQ(b.boxes.messages[4], "Selected device is not connected!\n Verify the connection first.|Memory Reset");

    // The failed write disconnected the device; its heartbeats bring it back.
    ASSERT_TRUE(b.TickUntil([&] { return b.Connected(); }));

    // ID change: the device is asked for 17, the change is logged under the old ID, the node
    // leaves the workspace and comes back as 17 through discovery.
    b.boxes.messages.clear();
    b.boxes.answer = wxID_OK;
    b.daemon.Bus().ClearSent();
    b.boxes.act = When<dlgIDChange>([&](dlgIDChange& dialog) {
        dialog.GetIdEdit()->ChangeValue("17");
        return dialog.ApplyIdChange() ? wxID_APPLY : wxID_CANCEL;
    });
    b.shell->Command(MainFrame::ID_REMOTE_ID_CHANGE);
    EXPECT_TRUE(b.boxes.messages.empty());
    EXPECT_EQ(b.Sent(0, 6), (std::vector<std::vector<uint8_t>>{{kNick, 17}}));
    EXPECT_EQ(b.Node(kNick), nullptr);
    b.Frame().m_auiManager.GetPane("InfoControl").Show();
    EXPECT_NE(b.shell->PaneText().find("Manual ID Change to new ID:17"), wxString::npos) << b.shell->PaneText();
    EXPECT_TRUE(b.TickUntil([&] { return b.Connected(17); }));
}

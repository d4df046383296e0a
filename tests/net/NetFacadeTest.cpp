#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <wx/filename.h>

#include "NetFakes.h"
#include "devices/CDeviceData.h"
#include "net/Msg4Vscp.h"

using namespace sonvia;
using namespace sonvia::test;

namespace {

// An open network on recording controllers.
struct Facade : NetFixture {
    Facade()
    {
        manager.SetControllerFactory(&factory);
        opened = manager.OpenCommunication();
        shell.groupLink = true;
    }
    // The controllers go before the factory that logs them.
    ~Facade() { manager.CloseCommunication(); }
    // A connected node with real data in the group.
    CDeviceNode* Node(int nickname, int type, int group)
    {
        CDeviceNode* node = registry.AddDeviceNode(nickname, type);
        node->SetDataState(CDeviceNode::kReal);
        node->SetState(DEVNODE_COM_ACTIVE);
        node->GetLiveData()->SetConfigValue3(group);
        return node;
    }
    std::vector<int> WrittenNodes() const
    {
        std::vector<int> nodes;
        for (const auto& w : factory.log.registerWrites)
            nodes.push_back(w[0]);
        return nodes;
    }

    FakeFactory factory;
    bool opened = false;
};

const std::array<uint8_t, 12> kName = {'P', 'R', 'E', 'S', 'E', 'T', ' ', 'N', 'A', 'M', 'E', '1'};

} // namespace

// The value's n bytes, most significant first, with the page split into its two bytes.
TEST(NetFacade, ParameterBytes)
{
    Facade f;
    ASSERT_TRUE(f.opened);
    f.Node(5, 38, 0);
    const struct {
        int32_t value;
        int bytes;
        std::vector<int> write;
    } cases[] = {
        {30, 1, {5, 17, 0, 1, 30}},
        {-1, 2, {5, 17, 0, 1, 255, 255}},
        {300, 1, {5, 17, 0, 1, 44}},
        {0x12345678, 4, {5, 17, 0, 1, 0x12, 0x34, 0x56, 0x78}},
        {0x123456, 3, {5, 17, 0, 1, 0x12, 0x34, 0x56}},
    };
    for (const auto& t : cases) {
        f.factory.log.registerWrites.clear();
        f.manager.SendParameter(5, 0x1100, 1, t.value, t.bytes, true);
        EXPECT_EQ(f.factory.log.registerWrites, std::vector<std::vector<int>>{t.write}) << t.value;
    }
    // A byte count outside 1 to 4 sends nothing.
    f.factory.log.registerWrites.clear();
    f.manager.SendParameter(5, 0x1100, 1, 30, 5, true);
    f.manager.SendParameter(5, 0x1100, 1, 30, 0, true);
    EXPECT_TRUE(f.factory.log.registerWrites.empty());
}

// Register commands, and the condition a node must meet to be written.
TEST(NetFacade, OnlyWritableNodesAreWritten)
{
    Facade f;
    ASSERT_TRUE(f.opened);
    CDeviceNode* node = f.Node(5, 38, 0);
    f.manager.SendCommand6(5);
    f.manager.SendResetCommand(5);
    f.manager.WriteParameter(5, 1, 2, 3, 0x0102, 2);
    EXPECT_EQ(f.factory.log.registerWrites,
              (std::vector<std::vector<int>>{{5, 0, 0, 6, 255}, {5, 0, 0, 10, 255}, {5, 1, 2, 3, 1, 2}}));

    const struct {
        const char* name;
        std::function<void()> spoil;
    } cases[] = {
        {"not in the registry", [&] { node->SetNickName(6); }},
        {"virtual data", [&] { node->SetDataState(CDeviceNode::kVirtual); }},
        {"off line", [&] { f.shell.online = false; }},
        {"not connected", [&] { node->SetState(DEVNODE_COM_NOTACTIVE); }},
        {"boot loader", [&] { node->SetBootLoader(true); }},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        node->SetNickName(5);
        node->SetDataState(CDeviceNode::kReal);
        node->SetState(DEVNODE_COM_ACTIVE);
        node->SetBootLoader(false);
        f.shell.online = true;
        t.spoil();
        f.factory.log.registerWrites.clear();
        f.factory.log.nicknames.clear();
        f.manager.SendParameter(5, 0, 1, 1, 1, true);
        f.manager.WriteRegister(5, 1, 1);
        EXPECT_FALSE(f.manager.RecallPreset(5, 1, 584));
        EXPECT_FALSE(f.manager.StorePreset(5, 1, kName));
        f.manager.SetNickname(5, 9);
        EXPECT_TRUE(f.factory.log.registerWrites.empty());
        EXPECT_TRUE(f.factory.log.transfers.empty());
        EXPECT_TRUE(f.factory.log.nicknames.empty());
    }
    // Unspoilt, the node's nickname change goes out.
    node->SetBootLoader(false);
    f.factory.log.nicknames.clear();
    node->SendNicknameChange(9);
    EXPECT_EQ(f.factory.log.nicknames, (std::vector<std::vector<int>>{{5, 9}}));
}

// With group link on a parameter reaches the writable peers; every peer takes it into its
// data; locked (type 0 or 1), boot-loader and incompatible nodes are not served.
TEST(NetFacade, GroupLinkPeers)
{
    Facade f;
    ASSERT_TRUE(f.opened);
    f.Node(1, 38, 2);
    f.Node(2, 38, 2);                                   // a peer
    CDeviceNode* locked = f.Node(3, 38, 2);              // locked, type 0
    locked->GetLiveData()->SetDeviceLocked(1);
    locked->GetLiveData()->SetLockType(0);
    CDeviceNode* lockedOther = f.Node(4, 38, 2);         // locked, type 2: still a peer
    lockedOther->GetLiveData()->SetDeviceLocked(1);
    lockedOther->GetLiveData()->SetLockType(2);
    f.Node(5, 38, 2)->SetBootLoader(true);
    f.Node(6, 32, 2);                                   // incompatible type
    f.Node(7, 38, 3);                                   // another group
    f.Node(8, 38, 2)->SetState(DEVNODE_COM_NOTACTIVE);  // a peer, not connected
    f.Node(9, 38, 0);
    for (int n = 1; n <= 9; ++n)
        f.registry.FindNode(n)->GetLiveData()->SetPresetModified(0);
    f.shell.editedNode = f.registry.FindNode(2);

    // The preset-modified flag: page 0/2, register 12.
    f.manager.SendParameter(1, 0x0002, 12, 1, 1, true);
    EXPECT_EQ(f.WrittenNodes(), (std::vector<int>{1, 2, 4}));
    for (int n = 1; n <= 9; ++n) {
        const bool takes = n == 2 || n == 4 || n == 8;
        EXPECT_EQ(f.registry.FindNode(n)->GetLiveData()->GetPresetModified(), takes ? 1 : 0) << n;
    }
    ASSERT_EQ(f.shell.rec.Of("UpdatePages").size(), 1u);
    EXPECT_EQ(f.shell.rec.Of("UpdatePages")[0].args, (std::vector<int>{2, 0, 2, 12}));

    // Recalls and stores: the node, then its writable peers; a stored peer books the entry.
    EXPECT_TRUE(f.manager.RecallPreset(1, 4, 584));
    EXPECT_TRUE(f.manager.StorePreset(1, 4, kName));
    const uint32_t word0 = 'P' | 'R' << 8 | 'E' << 16 | 'S' << 24;
    const std::string w = std::to_string(static_cast<int>(word0));
    EXPECT_EQ(f.factory.log.transfers,
              (std::vector<std::string>{"recall 1 4 584", "recall 2 4 584", "recall 4 4 584", "store 1 4 " + w,
                                        "store 2 4 " + w, "store 4 4 " + w}));
    EXPECT_EQ(f.registry.FindNode(2)->GetLiveData()->GetPresetNameTrimmed(), "PRESET NAME1");

    // Without propagation, with group link off, and from group 0: the node alone.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { f.manager.SendParameter(1, 0x0002, 12, 1, 1, false); },
             [&] { f.shell.groupLink = false; f.manager.SendParameter(1, 0x0002, 12, 1, 1, true); },
             [&] { f.shell.groupLink = true; f.manager.SendParameter(9, 0x0002, 12, 1, 1, true); }}) {
        f.factory.log.registerWrites.clear();
        call();
        EXPECT_EQ(f.WrittenNodes().size(), 1u);
    }
}

// Names and passwords need only the on-line state and no boot loader; a download is the
// record, then the image, or the image alone.
TEST(NetFacade, NamesPasswordsAndDownloads)
{
    Facade f;
    ASSERT_TRUE(f.opened);
    CDeviceNode* node = f.Node(3, 38, 0);
    node->SetState(DEVNODE_COM_NOTACTIVE);
    node->SetDataState(CDeviceNode::kVirtual);
    f.manager.SendDeviceName(3, kName);
    f.manager.SendPassword(3, kName);
    const std::vector<uint8_t> record(42), image(585);
    f.manager.DownloadSingleSetup(3, record, image, 584);
    f.manager.DownloadSetupImage(3, image, 584);
    EXPECT_EQ(f.factory.log.transfers,
              (std::vector<std::string>{"name 3", "password 3", "config 3 42", "image 3 584", "image 3 584"}));
    EXPECT_TRUE(f.shell.Logged("Start download Single Setup.", 3));

    f.factory.log.transfers.clear();
    node->SetBootLoader(true);
    f.manager.SendDeviceName(3, kName);
    node->SetBootLoader(false);
    f.shell.online = false;
    f.manager.SendPassword(3, kName);
    f.manager.SendDeviceName(4, kName);
    f.manager.DownloadSetupImage(3, image, 584);
    EXPECT_TRUE(f.factory.log.transfers.empty());
}

// A preset file goes to every group-link peer whose data are not corrupted; the count
// shown includes the corrupted one.
TEST(NetFacade, PresetFileToLinkedDevices)
{
    Facade f;
    ASSERT_TRUE(f.opened);
    CDeviceNode* source = f.Node(1, 38, 2);
    f.Node(2, 38, 2)->SetCorrupted(true);
    f.Node(3, 38, 2);
    f.Node(4, 32, 2);
    const wxString path = wxFileName::CreateTempFileName("linked") + ".dvp";
    ASSERT_EQ(source->SavePresetFile(path), 0);
    f.shell.rec.Clear();
    const int64_t before = f.shell.clock.Milliseconds();

    EXPECT_EQ(f.registry.DownloadPresetToLinked(path, source), 0);
    EXPECT_EQ(f.shell.rec.Texts("OpenProgress"),
              std::vector<wxString>{"Load Preset File.|Preset download to linked device 1/2"});
    EXPECT_EQ(f.shell.rec.Texts("UpdateProgress"), std::vector<wxString>{"Preset download to linked device 1/2"});
    EXPECT_EQ(f.shell.rec.Of("CloseProgress").size(), 1u);
    EXPECT_EQ(f.factory.log.transfers, (std::vector<std::string>{"config 3 42", "image 3 584"}));
    EXPECT_GE(f.shell.clock.Milliseconds() - before, 1000);
    wxRemoveFile(path);
}

// The array editor's message: page, register, count and the value from its top byte.
TEST(NetFacade, ParameterMessageBytes)
{
    EXPECT_EQ(ParameterMessage::Make(0x1102, 7, 2, -2).bytes,
              (std::array<uint8_t, 8>{0x11, 0x02, 7, 2, 0xFF, 0xFE, 0, 0}));
    EXPECT_EQ(ParameterMessage::Make(0x0001, 0, 4, 0x01020304).bytes,
              (std::array<uint8_t, 8>{0, 1, 0, 4, 1, 2, 3, 4}));
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("Msg4Vscp"));
    EXPECT_NE(dynamic_cast<Msg4Vscp*>(made.get()), nullptr);
}

/*
 * Drives single device nodes against a fake shell that records their requests, register writes and
 * log lines and has a clock the tests advance by hand. A node keeps two sets of device data:
 * replies from the device land in the uploaded set, and completing the read-up either carries them
 * into the live set or keeps the program's settings and sends those down. The tests put a node
 * into a state, call a method and compare states, data and recorded calls. The last ones cover
 * creation by class name and editor refreshes that reach a node through the registry.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "NetFakes.h"
#include "devices/core/CBrisaDeviceData.h"
#include "net/CDeviceNode.h"

using namespace sonvia;
using namespace sonvia::test;

namespace {

constexpr int kBrisa8 = 32;

// The reference form of dynamic_cast throws if the data is of another family, and the pointer must
// not be null. The result refers to the node's own data, so writing through it changes the node.
CCoreDeviceData& Core(CDeviceData* data)
{
    return dynamic_cast<CCoreDeviceData&>(*data);
}

} // namespace

TEST(DeviceNode, NewNodeHasFactoryDataWithTheNicknameAsDeviceId)
{
    FakeNetShell shell;
    // Set before the node is built, because the constructor takes its plot range and three include
    // flags from here. The single false among them reveals a mix-up of the middle flag with its
    // neighbours.
    shell.plot = {1, true, false, true};
    CDeviceNode node(kBrisa8, 7, shell);
    EXPECT_EQ(node.GetDataState(), CDeviceNode::kDemo);
    EXPECT_EQ(node.GetNickname(), 7);
    EXPECT_EQ(node.GetState(), DEVNODE_COM_UNKNOWN);
    EXPECT_EQ(node.GetDumpResult(), 0);
    EXPECT_EQ(node.m_plotRange, 1);
    EXPECT_TRUE(node.m_includeInputStaticEq);
    EXPECT_FALSE(node.m_includeOutputEq);
    EXPECT_TRUE(node.m_includeOutputGains);
    for (CDeviceData* data : {node.GetLiveData(), node.GetUploadedData()}) {
        ASSERT_NE(data, nullptr);
        EXPECT_NE(dynamic_cast<CBrisaDeviceData*>(data), nullptr);
        // Factory data counts as modified from the start; a completed read-up is what clears the
        // mark on the live set.
        EXPECT_TRUE(data->IsModified());
        EXPECT_EQ(data->GetConfigValue23(), 7);
        EXPECT_EQ(data->GetType(), kBrisa8);
    }
    // The two sets must be separate objects, or an upload would overwrite the live settings as it
    // arrives.
    EXPECT_NE(node.GetLiveData(), node.GetUploadedData());

    node.SetNickName(9);
    EXPECT_EQ(node.GetLiveData()->GetConfigValue23(), 9);

    // A type without a data class gives a node without data.
    CDeviceNode none(260, 3, shell);
    // Code that handles nodes of such types has to check for null before using either set.
    EXPECT_EQ(none.GetLiveData(), nullptr);
    EXPECT_EQ(none.GetUploadedData(), nullptr);
}

TEST(DeviceNode, ConnectingTakesRemoteControlOnlyForProcessorsAndAmplifiers)
{
    struct Case { int type; bool boot; bool writes; };
    // Type 70 appears twice: it is written to normally but not in boot-loader mode. Type 66 gets
    // no write although its neighbours 64 and 65 do.
    const Case cases[] = {{64, false, true}, {65, false, true}, {70, false, true}, {72, false, true},
                          {66, false, false}, {70, true, false}, {kBrisa8, false, false}};
    for (const auto& c : cases) {
        FakeNetShell shell;
        CDeviceNode node(c.type, 5, shell);
        node.SetBootLoader(c.boot);
        // A state and a heartbeat count other than the defaults, so the checks can see the old
        // state move to the previous one and the count return to zero.
        node.SetState(DEVNODE_COM_UPLOADREQ);
        node.SetHeartbeatCount(3);
        node.SetConnected();
        EXPECT_EQ(node.GetState(), DEVNODE_COM_ACTIVE) << c.type;
        EXPECT_EQ(node.GetPrevState(), DEVNODE_COM_UPLOADREQ) << c.type;
        EXPECT_EQ(node.GetHeartbeatCount(), 0) << c.type;
        const auto writes = shell.rec.Of("WriteRegister");
        if (c.writes) {
            ASSERT_EQ(writes.size(), 1u) << c.type;
            // The first argument is the node's nickname, which addresses the write.
            EXPECT_EQ(writes[0].args, (std::vector<int>{5, 9, 1}));
        } else {
            EXPECT_TRUE(writes.empty()) << c.type << " boot " << c.boot;
        }
    }
}

TEST(DeviceNode, DisconnectAndResetKeepWhatTheyMust)
{
    FakeNetShell shell;
    CDeviceNode node(kBrisa8, 5, shell);
    node.SetState(DEVNODE_COM_ACTIVE);
    // The boot-loader flag decides where a disconnect leads: DEVNODE_COM_NOTACTIVE without it,
    // BOOT_NOTACTIVE with it. Either way the old state is kept as the previous one.
    node.SetDisconnected();
    EXPECT_EQ(node.GetState(), DEVNODE_COM_NOTACTIVE);
    EXPECT_EQ(node.GetPrevState(), DEVNODE_COM_ACTIVE);
    node.SetBootLoader(true);
    node.SetState(BOOT_ACTIVE);
    node.SetDisconnected();
    EXPECT_EQ(node.GetState(), BOOT_NOTACTIVE);
    EXPECT_EQ(node.GetPrevState(), BOOT_ACTIVE);

    // A demo node stays demo; a real one becomes virtual; the corrupted flag survives.
    struct Case { int dataState; int after; };
    for (const Case c : {Case{CDeviceNode::kDemo, CDeviceNode::kDemo}, Case{CDeviceNode::kReal, CDeviceNode::kVirtual}}) {
        CDeviceNode n(kBrisa8, 4, shell);
        // Disabled beforehand, so that finding the shape enabled at the end proves that the reset
        // did it.
        FakeShapes::Get(shell.shapes.GiveShape(n))->enabled = false;
        n.SetDataState(c.dataState);
        n.SetCorrupted(true);
        // The fields from here on get values other than zero or false, since a reset that skipped
        // one would otherwise go unnoticed.
        n.SetState(DEVNODE_COM_UPLOADREQ);
        n.SetPrevState(DEVNODE_COM_SCAN);
        n.SetDumpResult(3);
        n.SetUploadStep(1);
        n.SetUploadKind(1);
        n.SetHeartbeatCount(2);
        n.SetFirstUpload(true);
        // With 30 seconds gone, HeardWithin(0) can hold only if the reset also restarts the
        // last-heard time.
        shell.clock.Advance(30);
        n.ResetState();
        EXPECT_EQ(n.GetDataState(), c.after);
        EXPECT_TRUE(n.IsCorrupted());
        EXPECT_EQ(n.GetState(), 0);
        EXPECT_EQ(n.GetPrevState(), 0);
        EXPECT_EQ(n.GetDumpResult(), 0);
        EXPECT_EQ(n.GetUploadStep(), 0);
        EXPECT_EQ(n.GetUploadKind(), 0);
        EXPECT_EQ(n.GetHeartbeatCount(), 0);
        EXPECT_FALSE(n.IsFirstUpload());
        EXPECT_TRUE(n.HeardWithin(0));
        EXPECT_TRUE(FakeShapes::Get(n.GetShape())->enabled);
    }
}

TEST(DeviceNode, HeardWithinCountsWholeSeconds)
{
    FakeNetShell shell;
    CDeviceNode node(kBrisa8, 5, shell);
    node.OnHeartbeat();
    shell.clock.Advance(10);
    // The limit is inclusive: 10 seconds of silence are within 10, while 11 are not but still lie
    // within 25.
    EXPECT_TRUE(node.HeardWithin(10));
    shell.clock.Advance(1);
    EXPECT_FALSE(node.HeardWithin(10));
    EXPECT_TRUE(node.HeardWithin(25));
}

TEST(DeviceNode, Labels)
{
    FakeNetShell shell;
    CDeviceNode node(kBrisa8, 3, shell);
    // The lock state picks the prefix, ID or LK, and the demo or boot-loader mode picks the word
    // before the nickname.
    EXPECT_EQ(node.GetIdLabel(), " ID:DEMO3");
    node.GetLiveData()->SetDeviceLocked(1);
    EXPECT_EQ(node.GetIdLabel(), " LK:DEMO3");
    // An empty argument falls back to DEMO on a demo node and to the device name on a real one;
    // other text is used as given.
    EXPECT_EQ(node.GetShapeLabel(""), "ID3:Brisa 8-DEMO");
    EXPECT_EQ(node.GetShapeLabel("Left"), "ID3:Brisa 8-Left");
    node.SetDataState(CDeviceNode::kReal);
    node.SetBootLoader(true);
    node.GetLiveData()->SetDeviceLocked(0);
    EXPECT_EQ(node.GetIdLabel(), " ID:BOOT3");
    ASSERT_FALSE(node.GetDeviceName().empty());
    EXPECT_EQ(node.GetShapeLabel(""), "ID3:Brisa 8-" + node.GetDeviceName());
    // The group is ConfigValue3 of the live data; the factory value shows as two dashes.
    EXPECT_EQ(node.GetGroupText(), "--");
    node.GetLiveData()->SetConfigValue3(5);
    EXPECT_EQ(node.GetGroupText(), "5");
    EXPECT_EQ(node.GetTypeName(), "Brisa 8");
}

TEST(DeviceNode, DumpTimeoutDisconnectsAConnectedNodeElseFailsTheUpload)
{
    FakeNetShell shell;
    CDeviceNode node(kBrisa8, 5, shell);
    // BOOT_ACTIVE does not count as connected here: the state stays, and the upload goes to step 7
    // with a failed result.
    node.SetState(BOOT_ACTIVE);
    node.OnDumpTimeout();
    EXPECT_EQ(node.GetState(), BOOT_ACTIVE);
    EXPECT_EQ(node.GetUploadStep(), 7);
    EXPECT_EQ(node.GetDumpResult(), CDeviceNode::kDumpFailed);
    EXPECT_TRUE(shell.Logged("ERROR TIMEOUT!", 0));

    CDeviceNode connected(kBrisa8, 6, shell);
    connected.SetState(DEVNODE_COM_ACTIVE);
    // For an active node the time-out ends the connection instead and leaves the dump result at
    // zero.
    connected.OnDumpTimeout();
    EXPECT_EQ(connected.GetState(), DEVNODE_COM_NOTACTIVE);
    EXPECT_EQ(connected.GetDumpResult(), 0);
}

TEST(DeviceNode, UploadRepliesLandInTheUploadedDataAndCountAsHeard)
{
    FakeNetShell shell;
    CDeviceNode node(kBrisa8, 5, shell);
    // The kind must be set before StartDump, which looks at it to decide what to request; with
    // kind 0 it requests nothing.
    node.SetUploadKind(1);
    node.StartDump();
    EXPECT_EQ(node.GetUploadStep(), 1);
    EXPECT_TRUE(shell.Logged("Start device DUMP: sending data request.", 0));
    EXPECT_EQ(shell.rec.Of("RequestConfigUpload").size(), 1u);
    EXPECT_EQ(shell.rec.Of("RequestFactoryNameListUpload").size(), 1u);

    // Time passes before the reply, so HeardWithin(0) below shows that the reply itself counts as
    // a sign of life.
    shell.clock.Advance(20);
    // A block of blanks with the nine letters of "Rehearsal" at its start. They land in the preset
    // entry at index kFactoryEntries, not at index 0.
    std::vector<uint8_t> names(256, ' ');
    std::memcpy(names.data(), "Rehearsal", 9);
    node.OnPresetNamesUploaded(names);
    EXPECT_EQ(node.GetDumpResult(), 4);
    EXPECT_EQ(node.GetHeartbeatCount(), 1);
    EXPECT_TRUE(node.HeardWithin(0));
    EXPECT_EQ(Core(node.GetUploadedData()).Presets.Entries[CCoreprst::kFactoryEntries].GetName().Trim(), "Rehearsal");
    // The live set keeps its old name, as replies alone do not change it; that is left to
    // CompleteReadUp.
    EXPECT_NE(Core(node.GetLiveData()).Presets.Entries[CCoreprst::kFactoryEntries].GetName().Trim(), "Rehearsal");

    // Another kind starts nothing.
    node.SetUploadKind(0);
    // The first dump moved the step on, so it is put back to zero to show that this call leaves it
    // alone.
    node.SetUploadStep(0);
    node.StartDump();
    EXPECT_EQ(node.GetUploadStep(), 0);
}

// The four ways a completed read-up is taken over.
TEST(DeviceNode, CompleteReadUpTakesTheDeviceDataOrSyncsDown)
{
    struct Case {
        const char* log;
        bool firstUpload;
        int lockState;
        int lockType;
        bool syncDown;
        bool keepsProgramConfig;
    };
    // The first two rows have syncDown set and still take the device's data: a first upload comes
    // before it, and so does lock type 1. Only lock type 2 with syncDown keeps the program's
    // settings.
    const Case cases[] = {
        {"First ReadUp device data", true, 0, 0, true, false},
        {"Locked ReadUp device data", false, 1, 1, true, false},
        {"SyncDown device data", false, 1, 2, true, true},
        {"ReadUp device data", false, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        FakeNetShell shell;
        shell.syncDown = c.syncDown;
        CDeviceNode node(kBrisa8, 5, shell);
        node.SetState(DEVNODE_COM_UPLOADREQ);
        node.SetFirstUpload(c.firstUpload);
        // These references are read again after CompleteReadUp, so the test relies on the live
        // object being filled in place and not replaced.
        auto& live = Core(node.GetLiveData());
        auto& device = Core(node.GetUploadedData());
        // Program and device get different values, 5 against 7 and 40 against 60, so the result
        // shows which side was kept.
        live.SetConfigValue3(5);
        live.Inputs[0].Level.Level.value = 40;
        device.SetConfigValue3(7);
        device.Inputs[0].Level.Level.value = 60;
        device.Presets.Entries[4].SetName("Device set");
        device.SetDeviceLocked(c.lockState);
        device.SetLockType(c.lockType);

        EXPECT_EQ(node.CompleteReadUp(), CDeviceNode::kReadUpTaken);
        EXPECT_TRUE(shell.Logged(c.log, 0));
        EXPECT_EQ(node.GetDataState(), CDeviceNode::kReal);
        EXPECT_FALSE(node.IsFirstUpload());
        EXPECT_FALSE(live.IsModified());
        // Preset names come from the device in all four cases, even when the rest of the
        // configuration stays the program's.
        EXPECT_EQ(live.Presets.Entries[4].GetName().Trim(), "Device set");
        EXPECT_EQ(live.GetConfigValue3(), c.keepsProgramConfig ? 5 : 7);
        EXPECT_EQ(live.Inputs[0].Level.Level.value, c.keepsProgramConfig ? 40 : 60);
        // Keeping the program's settings leaves the device with other values, so one setup is sent
        // down to match it; in the other cases nothing is sent.
        EXPECT_EQ(shell.rec.Of("DownloadSingleSetup").size(), c.keepsProgramConfig ? 1u : 0u);
    }
}

// Values out of range ask for the device to be read again; out of range again, the node is
// marked corrupted; in range the second time, the read-up is taken.
TEST(DeviceNode, CompleteReadUpOfValuesOutOfRangeTwiceMarksTheNodeCorrupted)
{
    for (const bool wrongAgain : {true, false}) {
        SCOPED_TRACE(wrongAgain);
        FakeNetShell shell;
        CDeviceNode node(kBrisa8, 5, shell);
        CBaseData& level = Core(node.GetUploadedData()).Inputs[0].Level.Level;
        // One above the maximum is the smallest value that breaks the upper bound.
        level.value = level.GlobalInfo.max + 1;
        EXPECT_EQ(node.CompleteReadUp(), CDeviceNode::kReadUpReadAgain);
        EXPECT_FALSE(node.IsCorrupted());
        // The next read-up of the same upload.
        if (wrongAgain)
            level.value = level.GlobalInfo.max + 1;
        // The first call leaves the level in range, which is why the failing case has to spoil it
        // again, while the other case does not touch it and is taken.
        EXPECT_EQ(node.CompleteReadUp(), wrongAgain ? CDeviceNode::kReadUpCorrupted : CDeviceNode::kReadUpTaken);
        EXPECT_EQ(node.IsCorrupted(), wrongAgain);
        // A node marked corrupted stays demo; it becomes real only when the read-up is taken.
        EXPECT_EQ(node.GetDataState(), wrongAgain ? CDeviceNode::kDemo : CDeviceNode::kReal);
    }
    // A new upload starts counting afresh.
    FakeNetShell shell;
    CDeviceNode node(kBrisa8, 5, shell);
    CBaseData& level = Core(node.GetUploadedData()).Inputs[0].Level.Level;
    level.value = level.GlobalInfo.max + 1;
    EXPECT_EQ(node.CompleteReadUp(), CDeviceNode::kReadUpReadAgain);
    node.SetUploadKind(kUploadFull);
    // StartDump clears the count of bad read-ups, so the second one here asks for another reading
    // instead of marking the node corrupted.
    node.StartDump();
    level.value = level.GlobalInfo.max + 1;
    EXPECT_EQ(node.CompleteReadUp(), CDeviceNode::kReadUpReadAgain);
    EXPECT_FALSE(node.IsCorrupted());
}

TEST(DeviceNode, RefreshEditorOnlyForOutsideChangesOfTheEditedNode)
{
    FakeNetShell shell;
    CDeviceNode node(kBrisa8, 5, shell);
    CDeviceNode other(kBrisa8, 6, shell);
    shell.editedNode = &node;
    // Three calls that must do nothing: the edited node with last argument 0, a node that is not
    // being edited, and the edited node with last argument 4.
    node.RefreshEditorIfShown(5, 1, 2, 3, 0);
    other.RefreshEditorIfShown(6, 1, 2, 3, 1);
    node.RefreshEditorIfShown(5, 1, 2, 3, 4);
    EXPECT_TRUE(shell.rec.records.empty());
    node.RefreshEditorIfShown(5, 256, 256, 256, 2);
    // A refresh makes two calls in a fixed order, the caption first and then the pages, which get
    // the nickname and the three numbers unchanged.
    ASSERT_EQ(shell.rec.records.size(), 2u);
    EXPECT_EQ(shell.rec.records[0].op, "RefreshCaption");
    EXPECT_EQ(shell.rec.records[1].args, (std::vector<int>{5, 256, 256, 256}));
}

TEST(DeviceNode, LockSettingsGoOutAsTwoRegistersAndThePassword)
{
    FakeNetShell shell;
    CDeviceNode node(kBrisa8, 5, shell);
    node.GetLiveData()->SetDeviceLocked(1);
    node.GetLiveData()->SetLockType(2);
    // The password fills all twelve characters, padded with blanks and without a terminating zero.
    const std::array<uint8_t, 12> password = {'s', 'e', 'c', 'r', 'e', 't', ' ', ' ', ' ', ' ', ' ', ' '};
    node.GetLiveData()->SetPasswordChars(password);
    node.SendLockSettings();
    ASSERT_EQ(shell.rec.records.size(), 3u);
    // Number 28 carries the lock state and 29 the lock type. Their values here, 1 and 2, differ so
    // that a swap would show.
    EXPECT_EQ(shell.rec.records[0].args, (std::vector<int>{5, 0, 1, 28, 1, 1}));
    EXPECT_EQ(shell.rec.records[1].args, (std::vector<int>{5, 0, 1, 29, 2, 1}));
    EXPECT_EQ(shell.rec.records[2].op, "SendPassword");
    // The six padding blanks are sent too and must not be trimmed.
    EXPECT_EQ(shell.rec.records[2].text, "secret      ");
}

namespace {

// A stand-in under the name the device-type table gives the loudspeakers' report printer
// (the real one is a GUI class that these tests do not link).
class CoreDataPrint : public wxObject, public NodeReport {
public:
    // Keeps plain pointers without owning them and counts its calls, so the test can see what was
    // handed over and how often.
    void SetData(CDeviceNode* n, CDeviceData* d, PrintOptions* o) override
    {
        node = n;
        data = d;
        options = o;
        ++calls;
    }
    CDeviceNode* node = nullptr;
    CDeviceData* data = nullptr;
    PrintOptions* options = nullptr;
    int calls = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(CoreDataPrint);
};

} // namespace

// Registers the class under its name for creation at run time. This needs a default constructor,
// which the initialised members leave in place.
wxIMPLEMENT_DYNAMIC_CLASS(CoreDataPrint, wxObject);

TEST(DeviceNode, ReportPrinterIsCreatedByNameAndGivenTheLiveData)
{
    FakeNetShell shell;
    CDeviceNode node(kBrisa8, 5, shell);
    auto* printer = dynamic_cast<CoreDataPrint*>(node.GetReportPrinter());
    ASSERT_NE(printer, nullptr);
    // GetReportPrinter has already called SetData once by the time it returns, so its caller need
    // not do so.
    EXPECT_EQ(printer->calls, 1);
    EXPECT_EQ(printer->node, &node);
    EXPECT_EQ(printer->data, node.GetLiveData());
}

TEST(NetClasses, CreatedByName)
{
    for (const char* name : {"NetManager", "CDeviceManager", "CDeviceNode"}) {
        // wxCreateDynamicObject returns null for a name that is not registered, and the caller
        // owns the new object, hence the unique_ptr.
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(name));
        ASSERT_NE(object, nullptr) << name;
        EXPECT_TRUE(object->IsKindOf(wxClassInfo::FindClass(name))) << name;
    }
    // Creation by name uses this default constructor, which gets no type or shell: the nickname is
    // then 255 and there is no device data.
    CDeviceNode bare;
    EXPECT_EQ(bare.GetNickname(), 255);
    EXPECT_EQ(bare.GetDataState(), CDeviceNode::kDemo);
    EXPECT_EQ(bare.GetLiveData(), nullptr);
}

// Device data asks the shell's editor services; the node of the nickname answers.
TEST(DeviceNode, EditorRefreshOfDeviceDataGoesThroughTheNode)
{
    FakeNetShell shell;
    CDeviceManager registry(shell);
    // Makes the registry reachable from the shell, so that a refresh naming only a nickname can
    // find its node.
    shell.ownNetwork.registry = &registry;
    // The nickname comes first here and the type second, the reverse of the CDeviceNode
    // constructor.
    CDeviceNode* shown = registry.AddDeviceNode(5, kBrisa8);
    registry.AddDeviceNode(6, kBrisa8);
    shell.editedNode = shown;
    // Nickname 6 exists but is not being edited, and nickname 5 is edited but gets last argument
    // 0, so neither call may update the pages.
    shell.GetEditor().RefreshEditorIfShown(6, 1, 8, 3, 1);
    shell.GetEditor().RefreshEditorIfShown(5, 1, 8, 3, 0);
    EXPECT_TRUE(shell.rec.Of("UpdatePages").empty());
    shell.GetEditor().RefreshEditorIfShown(5, 1, 8, 3, 1);
    ASSERT_EQ(shell.rec.Of("UpdatePages").size(), 1u);
    EXPECT_EQ(shell.rec.Of("UpdatePages")[0].args, (std::vector<int>{5, 1, 8, 3}));
}

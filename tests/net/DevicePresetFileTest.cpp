#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/mstream.h>

#include "devices/CDeviceData.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "model/CVscpInfo.h"
#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "net/NetConfigFile.h"
#include "FileSizeLimit.h"
#include "NetFakes.h"

namespace {

using namespace sonvia::test;

constexpr int kBrisa8 = 32;
constexpr int kBrisa15S = 33;
constexpr int kRuvo2 = 70;

// The first input's level and the first output's delay of a landed family, or null.
template <typename Family>
CBaseData* FamilyValue(CDeviceData& data, bool input)
{
    auto* family = dynamic_cast<Family*>(&data);
    if (family == nullptr)
        return nullptr;
    return input ? &family->Inputs[0].Level.Level : &family->Outputs[0].Delay.Dly;
}
CBaseData* ChannelValue(CDeviceData& data, bool input)
{
    CBaseData* value = FamilyValue<CCoreDeviceData>(data, input);
    return value ? value : FamilyValue<CRuvoDeviceData>(data, input);
}
std::string SetupImage(CDeviceData& data)
{
    std::string bytes(static_cast<size_t>(data.GetSetupImageSize()), '\0');
    data.PackSetupImage({reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()});
    return bytes;
}
const wxString kCaption = "Preset File interface";

class PresetFiles : public ::testing::Test {
protected:
    PresetFiles() : registry(shell)
    {
        char pattern[] = "/tmp/sonvia-dvp-XXXXXX";
        dir = mkdtemp(pattern);
        dir += "/";
    }
    ~PresetFiles() override { wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE); }

    std::string Read(const std::string& name) const
    {
        bool ok = false;
        std::string bytes = sonvia::ReadWholeFile(dir + name, ok);
        return ok ? bytes : std::string();
    }
    void Write(const std::string& name, const std::string& bytes) const
    {
        ASSERT_TRUE(sonvia::ReplaceFileAtomically(dir + name, bytes, false));
    }
    static std::string Le(int32_t v)
    {
        std::string b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[static_cast<size_t>(i)] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
        return b;
    }
    // A file saved from a node of `type` whose group is `group`.
    std::string Saved(int type, int group, int dataState = CDeviceNode::kVirtual)
    {
        CDeviceNode node(type, 9, shell);
        node.SetDataState(dataState);
        node.GetLiveData()->SetConfigValue3(group);
        const std::string name = "saved" + std::to_string(type) + ".dvp";
        EXPECT_EQ(node.SavePresetFile(dir + name), 0);
        return name;
    }
    std::vector<wxString> Messages() const { return shell.rec.Texts("Message"); }

    FakeNetShell shell;
    CDeviceManager registry;
    std::string dir;
};

TEST_F(PresetFiles, HeaderBytes)
{
    const std::string bytes = Read(Saved(kBrisa8, 5, CDeviceNode::kDemo));
    const std::string header = std::string("\x22\xCC\x0E\x02", 4) + Le(kBrisa8) + std::string("\xF2\x03\x00\x00", 4);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 12), header);
    EXPECT_EQ(bytes.substr(16, 8), Le(9) + Le(CDeviceNode::kDemo));
}

TEST(VscpInfoStream, TwentyFourBytesRoundTrip)
{
    wxMemoryOutputStream out;
    CVscpInfo(0x1101, 5, 2).Save(out);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, std::string("\x01\x11\x00\x00\x05\x00\x00\x00\x02\x00\x00\x00", 12) + std::string(12, '\0'));
    wxMemoryInputStream in(bytes.data(), bytes.size());
    CVscpInfo back;
    back.Load(in);
    EXPECT_EQ(back, CVscpInfo(0x1101, 5, 2));
}

TEST_F(PresetFiles, RoundTripIntoTheSameType)
{
    const std::string name = Saved(kBrisa8, 7);
    CDeviceNode* node = registry.AddNode(kBrisa8);
    EXPECT_EQ(registry.LoadPresetFile(dir + name, 0, node, false), 0);
    EXPECT_EQ(node->GetLiveData()->GetConfigValue3(), 7);
    EXPECT_TRUE(Messages().empty());
}

// What a node's live data hold, as the device takes them: configuration record, setup image,
// utility image and the current preset's name. (Name cells in files carry random bits.)
std::string DeviceBytes(CDeviceNode& node)
{
    CDeviceData& data = *node.GetLiveData();
    std::string bytes(static_cast<size_t>(data.GetConfigRecordSize()), '\0');
    data.PackConfig({reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()});
    std::string utility(static_cast<size_t>(data.GetUtilityImageSize()), '\0');
    data.PackUtilityImage({reinterpret_cast<uint8_t*>(utility.data()), utility.size()});
    return bytes + SetupImage(data) + utility + data.GetName().utf8_string();
}

// Every row of the type registry, enabled or not: the data file of a fresh node passes the
// snapshot check, makes a node as a snapshot does, and loads whole into a node of its type
// with the same data.
TEST_F(PresetFiles, FreshDataFileOfEveryTypeLoadsBack)
{
    for (const DeviceTypeEntry& row : DeviceTypeRegistry()) {
        SCOPED_TRACE(row.code);
        shell.rec.Clear();
        const std::string name = "fresh" + std::to_string(row.code) + ".dvp";
        CDeviceNode fresh(row.code, 1, shell);
        if (row.dataClassName.empty()) {
            // No device data: no file.
            EXPECT_EQ(fresh.SavePresetFile(dir + name), 1);
            continue;
        }
        ASSERT_EQ(fresh.SavePresetFile(dir + name), 0);
        EXPECT_TRUE(registry.CanAddNodeFromPresetFile(dir + name, 4));
        CDeviceNode* added = registry.AddNodeFromPresetFile(dir + name, 4, true);
        ASSERT_NE(added, nullptr);
        // The amplifier's and the processor's streams hold no preset number: a file loaded
        // with the snapshot part marks their current preset changed.
        added->GetLiveData()->SetPresetModified(fresh.GetLiveData()->GetPresetModified());
        EXPECT_TRUE(SetupImage(*added->GetLiveData()) == SetupImage(*fresh.GetLiveData()));
        EXPECT_EQ(added->GetLiveData()->GetPassword(), fresh.GetLiveData()->GetPassword());
        EXPECT_EQ(added->GetDeviceName(), fresh.GetDeviceName());

        registry.RemoveAllNodes();
        CDeviceNode* node = registry.AddNode(row.code);
        ASSERT_EQ(node->GetNickname(), fresh.GetNickname());
        ASSERT_EQ(registry.LoadPresetFile(dir + name, 0, node, false), 0);
        EXPECT_TRUE(DeviceBytes(*node) == DeviceBytes(fresh));
        EXPECT_TRUE(Messages().empty());
        registry.RemoveAllNodes();
    }
}

// A configuration value that a load of `part` does not bring into data of this family: the
// temperature code where the part leaves the status readings, else the group, which the
// amplifier's and the processor's streams do not hold. Null where the part is the whole data
// (a loudspeaker's part 0).
CBaseData* ValueOutsidePart(CDeviceData& data, int part)
{
    using sonvia::CopyScope;
    const auto scope = static_cast<CopyScope>(part);
    if (auto* core = dynamic_cast<CCoreDeviceData*>(&data))
        return scope == CopyScope::Everything ? nullptr : &core->Config.CfgAmpTemp;
    if (auto* amp = dynamic_cast<CRuvoDeviceData*>(&data)) {
        const bool config = scope == CopyScope::Everything || scope == CopyScope::ConfigValues ||
                            scope == CopyScope::ConfigAndChannels;
        return config ? &amp->Config.CfgGroup : &amp->Config.CfgTemp;
    }
    if (auto* lm = dynamic_cast<CLmDeviceData*>(&data))
        return &lm->Config.CfgGroup;
    ADD_FAILURE() << "no family for " << data.GetClassInfo()->GetClassName();
    return nullptr;
}

// Every row with device data and every part: a node loads its own file, saves it again, and
// that file loads into a fresh node of the type with the same data; neither load leaves a
// value outside its limits. A value that the part does not bring stays as it was, also one
// outside its limits, as a register message may leave a status reading (an amplifier's
// temperature code of 20).
TEST_F(PresetFiles, OwnFileLoadedSavedAndLoadedAgainOfEveryTypeAndPart)
{
    for (const DeviceTypeEntry& row : DeviceTypeRegistry()) {
        if (row.dataClassName.empty())
            continue;
        for (int part = 0; part <= 4; ++part) {
            SCOPED_TRACE(testing::Message() << "type " << row.code << " part " << part);
            CDeviceNode node(row.code, 1, shell);
            ASSERT_EQ(node.SavePresetFile(dir + "own.dvp"), 0);
            EXPECT_EQ(node.LoadPresetFile(dir + "own.dvp", part), 0);
            ASSERT_EQ(node.SavePresetFile(dir + "again.dvp"), 0);
            CDeviceNode fresh(row.code, 1, shell);
            EXPECT_EQ(fresh.LoadPresetFile(dir + "again.dvp", part), 0);
            EXPECT_TRUE(DeviceBytes(fresh) == DeviceBytes(node));
            EXPECT_FALSE(node.GetLiveData()->ClampValues());
            EXPECT_FALSE(fresh.GetLiveData()->ClampValues());

            CDeviceNode kept(row.code, 1, shell);
            if (CBaseData* outside = ValueOutsidePart(*kept.GetLiveData(), part)) {
                const int32_t before = outside->GlobalInfo.max + 5;
                outside->value = before;
                EXPECT_EQ(kept.LoadPresetFile(dir + "own.dvp", part), 0);
                EXPECT_EQ(outside->value, before);
            }
        }
    }
}

// A value outside its limits in the file: result 6, and the live data keep their values.
TEST_F(PresetFiles, OutOfRangeValueIsRefused)
{
    for (int type : {kBrisa8, kRuvo2}) {
        SCOPED_TRACE(type);
        shell.rec.Clear();
        CDeviceNode source(type, 1, shell);
        source.GetLiveData()->SetConfigValue3(7);
        CBaseData* level = ChannelValue(*source.GetLiveData(), true);
        ASSERT_NE(level, nullptr);
        level->value = level->GlobalInfo.max + 5;
        ASSERT_EQ(source.SavePresetFile(dir + "range.dvp"), 0);

        CDeviceNode* node = registry.AddNode(type);
        node->GetLiveData()->SetConfigValue3(3);
        const int before = ChannelValue(*node->GetLiveData(), true)->value;
        EXPECT_EQ(registry.LoadPresetFile(dir + "range.dvp", 0, node, false), 6);
        EXPECT_EQ(Messages(), std::vector<wxString>{kCaption + "|Error! Data corrupted."});
        EXPECT_EQ(node->GetLiveData()->GetConfigValue3(), 3);
        EXPECT_EQ(ChannelValue(*node->GetLiveData(), true)->value, before);
        registry.RemoveAllNodes();
    }
}

TEST_F(PresetFiles, RefusalsLeaveTheLiveDataAndShowTheirMessage)
{
    const std::string good = Read(Saved(kBrisa8, 7));
    Write("other-type.dvp", Read(Saved(kBrisa15S, 7)));
    Write("bad-magic.dvp", "\x01\x02\x03\x04" + good.substr(4));
    Write("short.dvp", good.substr(0, 10));
    Write("newer.dvp", good.substr(0, 8) + Le(1011) + good.substr(12));
    Write("older-ok.dvp", std::string("\x11\xBB\x0D\x01", 4) + Le(kBrisa8) + Le(20201));
    Write("older-bad.dvp", std::string("\x11\xBB\x0D\x01", 4) + Le(kBrisa8) + Le(20202));
    Write("cut.dvp", good.substr(0, 24 + (good.size() - 24) / 2));
    Write("no-counts.dvp", good.substr(0, 30));
    struct Case {
        std::string file;
        int result;
        const char* message;
    };
    const Case cases[] = {
        {"missing.dvp", 1, "Error! Preset File can't be opened!"},
        {"bad-magic.dvp", 2, "Error! Preset File can't be loaded!"},
        {"short.dvp", 7, "Error! Preset File is incomplete!"},
        {"cut.dvp", 7, "Error! Preset File is incomplete!"},
        {"no-counts.dvp", 7, "Error! Preset File is incomplete!"},
        {"other-type.dvp", 3, "Error! The preset is for a different type of device.!"},
        {"newer.dvp", 4, "Error! The preset is not compatible with this Release of Sonvia."},
        {"older-bad.dvp", 4, "Error! The preset is not compatible with this Release of Sonvia."},
    };
    CDeviceNode* node = registry.AddNode(kBrisa8);
    node->GetLiveData()->SetConfigValue3(3);
    for (const Case& c : cases) {
        shell.rec.Clear();
        EXPECT_EQ(registry.LoadPresetFile(dir + c.file, 1, node, false), c.result) << c.file;
        EXPECT_EQ(Messages(), std::vector<wxString>{kCaption + "|" + c.message}) << c.file;
        EXPECT_EQ(node->GetLiveData()->GetConfigValue3(), 3) << c.file;
        EXPECT_EQ(node->GetDataState(), CDeviceNode::kDemo) << c.file;
    }
    // The older form with an accepted release reaches the family's older reader.
    EXPECT_NE(node->LoadPresetFile(dir + "older-ok.dvp", 1), 4);
    EXPECT_EQ(registry.LoadPresetFile(wxString(), 1, node, false), -1);
    EXPECT_EQ(registry.LoadPresetFile(dir + "x", 1, nullptr, false), -1);
}

// The current preset of a loudspeaker or an amplifier: set, and its title.
template <typename Family>
void SetCurrentOf(Family& family, int number, int user, const char* name)
{
    family.Config.CfgPresetNumber.value = number;
    family.Config.CfgUserPreset.value = user;
    family.PresetStatus.value = 0;
    family.PresetKind.value = 0;
    family.PresetName.SetName(name);
}
void SetCurrent(CDeviceData& data, int number, int user, const char* name)
{
    if (auto* core = dynamic_cast<CCoreDeviceData*>(&data))
        SetCurrentOf(*core, number, user, name);
    else if (auto* amp = dynamic_cast<CRuvoDeviceData*>(&data))
        SetCurrentOf(*amp, number, user, name);
    else
        ADD_FAILURE() << "no preset fields";
}
wxString CurrentTitle(const CDeviceData& data)
{
    if (const auto* core = dynamic_cast<const CCoreDeviceData*>(&data))
        return core->GetCurrentPresetTitle();
    const auto* amp = dynamic_cast<const CRuvoDeviceData*>(&data);
    return amp != nullptr ? amp->GetCurrentPresetTitle() : wxString();
}

// The current preset a loaded file leaves: the file's number and user flag where the stream
// holds them (loudspeakers); the amplifier's stream holds none, so its number stays and the
// preset is marked changed.
TEST_F(PresetFiles, LoadedFileGivesTheCurrentPreset)
{
    struct Case {
        int type;
        int part;
        const char* title;
    };
    const Case cases[] = {
        {kBrisa8, 1, " 5-U -FILE"},
        {kBrisa8, 4, " 5-U -FILE"},
        {kRuvo2, 1, " 2-U*-FILE"},
        {kRuvo2, 4, " 2-U*-FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.part);
        CDeviceNode source(c.type, 9, shell);
        SetCurrent(*source.GetLiveData(), 4, 1, "FILE");
        ASSERT_EQ(source.SavePresetFile(dir + "current.dvp"), 0);

        CDeviceNode* node = registry.AddNode(c.type);
        SetCurrent(*node->GetLiveData(), 1, 0, "OLD");
        ASSERT_EQ(registry.LoadPresetFile(dir + "current.dvp", c.part, node, false), 0);
        EXPECT_EQ(CurrentTitle(*node->GetLiveData()), c.title);
        registry.RemoveAllNodes();
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PresetFiles, DemoNodeBecomesVirtualOnlyForUnmodifiedData)
{
    CDeviceNode source(kBrisa8, 9, shell);
    source.GetLiveData()->SetModifiedAll(false);
    ASSERT_EQ(source.SavePresetFile(dir + "clean.dvp"), 0);
    source.GetLiveData()->SetModifiedAll(true);
    ASSERT_EQ(source.SavePresetFile(dir + "modified.dvp"), 0);

    CDeviceNode* clean = registry.AddNode(kBrisa8);
    EXPECT_EQ(clean->LoadPresetFile(dir + "clean.dvp", 1), 0);
    EXPECT_EQ(clean->GetDataState(), CDeviceNode::kVirtual);
    CDeviceNode* modified = registry.AddNode(kBrisa8);
    EXPECT_EQ(modified->LoadPresetFile(dir + "modified.dvp", 1), 0);
    EXPECT_EQ(modified->GetDataState(), CDeviceNode::kDemo);
}

TEST_F(PresetFiles, AddNodeFromFile)
{
    const std::string good = Read(Saved(kBrisa8, 7));
    Write("newer.dvp", good.substr(0, 8) + Le(1011) + good.substr(12));
    Write("older.dvp", std::string("\x11\xBB\x0D\x01", 4) + Le(kBrisa8) + Le(19999));
    Write("type-600.dvp", good.substr(0, 4) + Le(600) + good.substr(8));
    Write("no-class.dvp", good.substr(0, 4) + Le(260) + good.substr(8));
    // Files that name a known type and release but do not load: nothing is added.
    Write("cut.dvp", good.substr(0, good.size() / 2));
    Write("cut-header.dvp", good.substr(0, 10));
    Write("other-family.dvp", good.substr(0, 4) + Le(kRuvo2) + good.substr(8));
    {
        CDeviceNode source(kBrisa8, 1, shell);
        CBaseData* level = ChannelValue(*source.GetLiveData(), true);
        level->value = level->GlobalInfo.max + 5;
        ASSERT_EQ(source.SavePresetFile(dir + "range.dvp"), 0);
    }

    EXPECT_EQ(registry.AddNodeFromPresetFile(dir + "missing.dvp", 1, false), nullptr);
    EXPECT_TRUE(Messages().empty());
    const std::pair<std::string, wxString> refused[] = {
        {"newer.dvp", "The preset is saved with a newer Sonvia release."},
        {"older.dvp", "The preset is saved with an older Sonvia release.\n Convert to a more recent format (e.g. use "
                      "the last Sonvia release to open and convert the file.)"},
        {"type-600.dvp", "Error! Preset File can't be loaded!"},
        {"no-class.dvp", "Error! Preset File can't be loaded!"},
        {"cut.dvp", "Error! Preset File is incomplete!"},
        {"cut-header.dvp", "Error! Preset File is incomplete!"},
        {"other-family.dvp", "Error! Data corrupted."},
        {"range.dvp", "Error! Data corrupted."},
    };
    for (const auto& [file, text] : refused) {
        shell.rec.Clear();
        for (int part : {1, 4}) {
            EXPECT_EQ(registry.AddNodeFromPresetFile(dir + file, part, false), nullptr) << file;
            EXPECT_EQ(registry.GetNodeCount(), 0) << file;
        }
        EXPECT_EQ(Messages(), std::vector<wxString>(2, kCaption + "|" + text)) << file;
        EXPECT_TRUE(shell.rec.Of("AddShape").empty()) << file;
        EXPECT_TRUE(shell.shapes.shapes.empty()) << file;
    }

    // The check reads a file as the call would, and leaves no node and says nothing.
    shell.rec.Clear();
    for (const auto& [file, text] : refused)
        EXPECT_FALSE(registry.CanAddNodeFromPresetFile(dir + file, 4)) << file;
    EXPECT_FALSE(registry.CanAddNodeFromPresetFile(dir + "missing.dvp", 4));
    EXPECT_FALSE(registry.CanAddNodeFromPresetFile(dir + "cut.dvp", 4));
    EXPECT_TRUE(registry.CanAddNodeFromPresetFile(dir + "saved32.dvp", 4));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(registry.GetNodeCount(), 0);

    CDeviceNode* node = registry.AddNodeFromPresetFile(dir + "saved32.dvp", 0, false);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetTypeCode(), kBrisa8);
    EXPECT_EQ(node->GetLiveData()->GetConfigValue3(), 7);
}

TEST_F(PresetFiles, SaveCommand)
{
    CDeviceNode* node = registry.AddNode(kBrisa8);
    EXPECT_EQ(registry.SavePresetFile(node), -1);
    node->SetDataState(CDeviceNode::kVirtual);
    node->SetCorrupted(true);
    EXPECT_EQ(registry.SavePresetFile(node), -1);
    EXPECT_EQ(Messages(), (std::vector<wxString>{kCaption + "|Cannot save a preset file for a DEMO device!",
                                                 kCaption + "|Cannot save a corrupted device!"}));
    node->SetCorrupted(false);
    shell.rec.Clear();
    EXPECT_EQ(registry.SavePresetFile(node), 0); // cancelled
    const wxString proposed = node->GetTypeName() + "-" +
                              (node->GetPresetName().empty() || node->GetPresetName() == "------------"
                                   ? wxString("preset")
                                   : node->GetPresetName()) +
                              ".dvp";
    EXPECT_EQ(shell.rec.Texts("AskSave"), std::vector<wxString>{"Save preset file|" + proposed + "|*.dvp"});
    shell.feedback.savePath = dir + "chosen.dvp";
    EXPECT_EQ(registry.SavePresetFile(node), 0);
    EXPECT_FALSE(Read("chosen.dvp").empty());
    shell.feedback.savePath = dir + "no-folder/chosen.dvp";
    EXPECT_EQ(registry.SavePresetFile(node), 1);
    EXPECT_TRUE(shell.rec.HasText("Message", kCaption + "|Preset File can't be saved!"));
}

TEST_F(PresetFiles, FailedWriteOverAnExistingFileKeepsIt)
{
    const std::string previous = Read(Saved(kBrisa8, 7));
    Write("kept.dvp", previous);
    CDeviceNode node(kBrisa8, 9, shell);
    node.GetLiveData()->SetConfigValue3(2);
    {
        // The new file cannot be written out whole.
        FileSizeLimit limit(64);
        EXPECT_EQ(node.SavePresetFile(dir + "kept.dvp"), 1);
    }
    EXPECT_EQ(Read("kept.dvp"), previous);
    wxArrayString files;
    wxDir::GetAllFiles(dir, &files, "kept.dvp.*", wxDIR_FILES);
    EXPECT_TRUE(files.empty());
}

TEST_F(PresetFiles, FailedWriteKeepsThePreviousFile)
{
    CDeviceNode node(kBrisa8, 9, shell);
    // A folder in the way of the rename: it stays, and no temporary file is left.
    ASSERT_TRUE(wxFileName::Mkdir(dir + "taken.dvp/x", 0700, wxPATH_MKDIR_FULL));
    EXPECT_EQ(node.SavePresetFile(dir + "taken.dvp"), 1);
    EXPECT_TRUE(wxFileName::DirExists(dir + "taken.dvp/x"));
    wxArrayString files;
    wxDir::GetAllFiles(dir, &files, "taken.dvp.*", wxDIR_FILES);
    EXPECT_TRUE(files.empty());
}

} // namespace

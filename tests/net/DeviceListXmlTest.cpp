/*
 * Saves device lists as XML with data files beside it and loads them again, to show that nodes,
 * nicknames, names and settings survive. The fixture keeps two managers on one fake shell: a test
 * fills `saved`, writes it under the shared root element and a temporary folder, then reads both
 * into `loaded` and looks the nodes up by nickname. Loading needs the XML section and the folder
 * together, so saving comes first. Tests that check messages or restored shapes clear the shell's
 * recorder between the two steps.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <wx/filename.h>
#include <wx/xml/xml.h>

#include "devices/CDeviceData.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "model/XmlLimits.h"
#include "model/XmlText.h"
#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "NetFakes.h"

namespace {

using namespace sonvia::test;

// Type codes given to AddNode; a loaded node must report the same number through GetTypeCode.
constexpr int kBrisa8 = 32;
constexpr int kBrisa15S = 33;
constexpr int kRuvo4 = 71;

class DeviceList : public ::testing::Test {
protected:
    // Both managers are built from the one shell, so it has to be declared, and thus constructed,
    // before them.
    DeviceList() : saved(shell), loaded(shell)
    {
        // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/sonvia-snap-XXXXXX";
        folder = mkdtemp(pattern);
        // The slash is needed because file names are appended to the folder directly, as in folder
        // + "names.sph".
        folder += "/";
        root = new wxXmlNode(wxXML_ELEMENT_NODE, "snapshot");
        // The document owns the root from here on and frees it; the raw pointer is only for access
        // and must not be deleted.
        doc.SetRoot(root);
    }
    // Recursive, because saving leaves data files in the folder and a plain Rmdir fails on a
    // folder that is not empty.
    ~DeviceList() override { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }

    // Two devices on the workspace and one in an array.
    void SaveThree()
    {
        // Nickname 12 is added before 3, so the layout test can tell that the list keeps the order
        // of adding and is not sorted by nickname.
        CDeviceNode* a = saved.AddNode(kBrisa8);
        a->SetNickName(12);
        a->GetLiveData()->SetConfigValue3(4);
        CDeviceNode* b = saved.AddNode(kBrisa15S);
        b->SetNickName(3);
        CDeviceNode* inArray = saved.AddNode(kBrisa8);
        // This flag keeps the third node out of the DeviceListNoArray section, which is why the
        // tests expect two devices and not three.
        FakeShapes::Get(inArray->GetShape())->inArray = true;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(saved.SaveDeviceList(root, folder));
    }

    FakeNetShell shell;
    CDeviceManager saved;
    CDeviceManager loaded;
    wxXmlDocument doc;
    wxXmlNode* root = nullptr;
    wxString folder;
};

TEST_F(DeviceList, SectionLayout)
{
    SaveThree();
    const wxXmlNode* section = root->GetChildren();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetName(), "DeviceListNoArray");
    EXPECT_EQ(section->GetAttribute("DeviceCount"), "2");
    const wxXmlNode* first = section->GetChildren();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "DeviceNode");
    std::vector<wxString> names;
    // Walking the linked attributes checks their order as well as their names.
    for (const wxXmlAttribute* a = first->GetAttributes(); a; a = a->GetNext())
        names.push_back(a->GetName());
    EXPECT_EQ(names, (std::vector<wxString>{"ID", "Type", "DeviceName", "DataFileName"}));
    const CDeviceNode* a = saved.FindNode(12);
    EXPECT_EQ(first->GetAttribute("ID"), "12");
    EXPECT_EQ(first->GetAttribute("Type"), a->GetTypeName());
    EXPECT_EQ(first->GetAttribute("DeviceName"), a->GetDeviceName());
    // The file name joins nickname and type name: for nickname 12 and type name "Brisa 8" it is
    // "ID12Brisa 8.dvp".
    EXPECT_EQ(first->GetAttribute("DataFileName"), "ID12" + a->GetTypeName() + ".dvp");
    EXPECT_TRUE(wxFileName::FileExists(folder + first->GetAttribute("DataFileName")));
    ASSERT_NE(first->GetChildren(), nullptr);
    EXPECT_EQ(first->GetChildren()->GetName(), "shapeProperties");
    ASSERT_NE(first->GetNext(), nullptr);
    EXPECT_EQ(first->GetNext()->GetAttribute("ID"), "3");
    EXPECT_EQ(first->GetNext()->GetNext(), nullptr);
}

TEST_F(DeviceList, LoadRestoresNodesNicknamesAndData)
{
    SaveThree();
    // Drops what adding and saving recorded, so the checks below see the load alone.
    shell.rec.Clear();
    ASSERT_TRUE(loaded.LoadDeviceList(root, folder, true));
    ASSERT_EQ(loaded.GetNodeCount(), 2);
    CDeviceNode* a = loaded.FindNode(12);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetTypeCode(), kBrisa8);
    // The device data holds the nickname too, in ConfigValue23, and it must agree with the node's.
    EXPECT_EQ(a->GetLiveData()->GetConfigValue23(), 12);
    EXPECT_EQ(a->GetLiveData()->GetConfigValue3(), 4);
    ASSERT_NE(loaded.FindNode(3), nullptr);
    EXPECT_EQ(loaded.FindNode(3)->GetTypeCode(), kBrisa15S);
    // One shape element is read back for each of the two nodes.
    EXPECT_EQ(shell.rec.Texts("Deserialize"), (std::vector<wxString>{"shapeProperties", "shapeProperties"}));
    EXPECT_TRUE(shell.rec.Texts("Message").empty());
}

TEST_F(DeviceList, AmplifierRoundTrip)
{
    CDeviceNode* amp = saved.AddNode(kRuvo4);
    amp->SetNickName(20);
    amp->GetLiveData()->SetName("Amp rack");
    ASSERT_TRUE(saved.SaveDeviceList(root, folder));
    shell.rec.Clear();
    ASSERT_TRUE(loaded.LoadDeviceList(root, folder, true));
    const CDeviceNode* back = loaded.FindNode(20);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetTypeCode(), kRuvo4);
    EXPECT_EQ(back->GetDeviceName(), amp->GetDeviceName());
    // Compared with what the saved node returns, not with the literal, so the check does not
    // depend on how the data stores the text.
    EXPECT_EQ(loaded.FindNode(20)->GetLiveData()->GetName(), amp->GetLiveData()->GetName());
    EXPECT_EQ(loaded.FindNode(20)->GetLiveData()->GetConfigValue23(), 20);
    EXPECT_TRUE(shell.rec.Texts("Message").empty());
}

// The device name of every family comes back from a snapshot: the loudspeakers' data files
// hold it, the amplifiers' and processors' take it from the list.
TEST_F(DeviceList, DeviceNamesComeBack)
{
    const int types[] = {kBrisa8, kBrisa15S, 0, 7, 64, 65, 70, kRuvo4, 72};
    int nickname = 1;
    for (int type : types) {
        CDeviceNode* node = saved.AddNode(type);
        node->SetNickName(nickname);
        // The name takes the nickname just set, then the counter moves on. After nine types it
        // stands at 10, so the loop below checks nicknames 1 to 9.
        node->GetLiveData()->SetDeviceName(wxString::Format("Stage %d", nickname++));
    }
    ASSERT_TRUE(saved.SaveDeviceList(root, folder));
    ASSERT_TRUE(loaded.LoadDeviceList(root, folder, true));
    for (int n = 1; n < nickname; ++n) {
        CDeviceNode* back = loaded.FindNode(n);
        ASSERT_NE(back, nullptr) << n;
        EXPECT_EQ(back->GetDeviceName(), wxString::Format("Stage %d", n)) << back->GetTypeCode();
        EXPECT_EQ(back->GetLiveData()->GetDeviceName(), saved.FindNode(n)->GetLiveData()->GetDeviceName());
    }
}

// The configuration name of a family's device data.
template <typename Family>
CBaseName* FamilyName(CDeviceData& data)
{
    // The pointer form of dynamic_cast gives null for data of another family, which lets
    // ConfigName try the families in turn.
    auto* family = dynamic_cast<Family*>(&data);
    return family ? &family->Config.Name : nullptr;
}
// Returns the name inside the given data, or null when it belongs to none of the three families.
// The pointer is valid only as long as the data.
CBaseName* ConfigName(CDeviceData& data)
{
    if (CBaseName* name = FamilyName<CCoreDeviceData>(data))
        return name;
    if (CBaseName* name = FamilyName<CRuvoDeviceData>(data))
        return name;
    return FamilyName<CLmDeviceData>(data);
}

// A device name comes back from a snapshot as the user saw it, whether the data file or the
// list holds it: shown without its trailing blanks, its twelve characters kept, and a longer
// name given afterwards shows whole.
TEST_F(DeviceList, NamesComeBackAsShown)
{
    struct Case {
        int type;
        const char* name;
        const char* shown;
    };
    // Leading and inner blanks are kept and only trailing ones are hidden: " Lm  six " shows as "
    // Lm  six". "Amp 12 chars" fills all twelve characters.
    const Case cases[] = {
        {kBrisa8, "Fill L", "Fill L"},        {kBrisa8, "Fill R  ", "Fill R"}, {kBrisa15S, "", ""},
        {64, "Lm rack", "Lm rack"},           {65, " Lm  six ", " Lm  six"},   {66, "Spare", "Spare"},
        {70, "Amp rack", "Amp rack"},         {70, "", ""},                    {kRuvo4, "Amp four", "Amp four"},
        {72, "Amp 12 chars", "Amp 12 chars"},
    };
    int nickname = 1;
    for (const Case& c : cases) {
        CDeviceNode* node = saved.AddNode(c.type);
        node->SetNickName(nickname++);
        node->GetLiveData()->SetDeviceName(c.name);
    }
    ASSERT_TRUE(saved.SaveDeviceList(root, folder));
    // Through the snapshot file, whose reader keeps an attribute's trailing blanks.
    ASSERT_TRUE(sonvia::SaveSafeXml(doc, folder + "names.sph", 2));
    wxXmlDocument read;
    ASSERT_EQ(sonvia::LoadCheckedXml(folder + "names.sph", sonvia::kDocumentXmlLimits, read), sonvia::XmlRead::Ok);
    ASSERT_TRUE(loaded.LoadDeviceList(read.GetRoot(), folder, true));
    for (int n = 1; n < nickname; ++n) {
        const Case& c = cases[n - 1];
        SCOPED_TRACE(testing::Message() << c.type << " \"" << c.name << "\"");
        CDeviceNode* back = loaded.FindNode(n);
        ASSERT_NE(back, nullptr);
        CBaseName* name = ConfigName(*back->GetLiveData());
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(back->GetDeviceName(), c.shown);
        // The stored name is always twelve characters: "Fill R  " has 8 and gets 4 blanks more. A
        // case name must not exceed twelve, since the unsigned subtraction would wrap.
        EXPECT_EQ(name->GetName(), wxString(c.name).Pad(12 - strlen(c.name)));
        // Exactly twelve characters, so a shown length left over from a shorter name such as "Fill
        // L" would cut it.
        const wxString renamed = "Stage left 2";
        name->SetName(renamed);
        EXPECT_EQ(back->GetDeviceName(), renamed);
    }
}

TEST_F(DeviceList, TypeMismatchMarksCorruptedWithOneMessage)
{
    SaveThree();
    for (wxXmlNode* e = root->GetChildren()->GetChildren(); e; e = e->GetNext()) {
        // AddAttribute appends without replacing, so the old Type must go first or a lookup would
        // still find it.
        e->DeleteAttribute("Type");
        e->AddAttribute("Type", "Other");
    }
    shell.rec.Clear();
    EXPECT_FALSE(loaded.LoadDeviceList(root, folder, false));
    EXPECT_EQ(shell.rec.Texts("Message"),
              std::vector<wxString>{"Snapshot|Error on data files! Mismatch on snapshot device types."});
    // The load reports failure but still creates both nodes, each marked corrupted, and the two
    // mismatches share a single message.
    ASSERT_EQ(loaded.GetNodeCount(), 2);
    EXPECT_TRUE(loaded.GetNodeAt(0)->IsCorrupted());
    EXPECT_TRUE(loaded.GetNodeAt(1)->IsCorrupted());
}

TEST_F(DeviceList, RootWithoutTheSectionFails)
{
    // Nothing was saved here, so the root is still empty and the section cannot be found.
    EXPECT_FALSE(loaded.LoadDeviceList(root, folder, true));
}

} // namespace

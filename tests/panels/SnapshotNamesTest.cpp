#include <gtest/gtest.h>

#include <cstdlib>

#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

#include "PanelsKit.h"
#include "devices/CDeviceData.h"
#include "model/BlockIo.h"
#include "net/CDeviceManager.h"
#include "panels/device/IdentityPanel.h"

namespace {

constexpr int kNickname = 7;

// Three name words on configuration registers 0, 4 and 8, as the device sends them: the
// first character of each word in the word's last data byte.
void SendNameFromDevice(CDeviceNode& node, const char (&name)[13], sonvia::ShellServices& shell)
{
    for (int word = 0; word < 3; ++word) {
        sonvia::RegisterMessage msg;
        msg.data[0] = kNickname;
        msg.data[1] = 0;
        msg.data[2] = 1;
        msg.data[3] = static_cast<uint8_t>(4 * word);
        for (int i = 0; i < 4; ++i)
            msg.data[7 - i] = static_cast<uint8_t>(name[4 * word + i]);
        node.GetLiveData()->DispatchMessage(msg, kNickname, shell);
    }
}

// An amplifier or processor restored from a snapshot of the older form, whose device list
// holds the name without its trailing blanks, beside a data file that holds none.
struct OlderSnapshot : panelstest::PanelsFixture {
    OlderSnapshot(int type, const char* name) : PanelsFixture(type)
    {
        char pattern[] = "/tmp/sonvia-names-XXXXXX";
        folder = mkdtemp(pattern);
        folder += "/";
        CDeviceNode source(type, kNickname, shell);
        source.GetLiveData()->SetModifiedAll(false);
        const wxString file = wxString::Format("ID%d", kNickname) + source.GetTypeName() + ".dvp";
        EXPECT_EQ(source.SavePresetFile(folder + file), 0);

        auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "snapshot");
        doc.SetRoot(root);
        auto* section = new wxXmlNode(root, wxXML_ELEMENT_NODE, "DeviceListNoArray");
        section->AddAttribute("DeviceCount", "1");
        auto* device = new wxXmlNode(section, wxXML_ELEMENT_NODE, "DeviceNode");
        device->AddAttribute("ID", wxString::Format("%d", kNickname));
        device->AddAttribute("Type", source.GetTypeName());
        device->AddAttribute("DeviceName", name);
        device->AddAttribute("DataFileName", file);
        EXPECT_TRUE(registry.LoadDeviceList(root, folder, true));
        loaded = registry.FindNode(kNickname);
    }
    ~OlderSnapshot()
    {
        // The panels go before the registry's nodes they show.
        host->DestroyChildren();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }

    sonvia::IdentityPanel* AddIdentityPanel()
    {
        sonvia::IdentityPanel* panel = nullptr;
        if (loaded->GetTypeCode() >= 70)
            panel = new RuvoGeneralpropertiesApanel(host, loaded, wxID_ANY);
        else
            panel = new LmGeneralpropertiesApanel(host, loaded);
        host->GetSizer()->Add(panel, 0, wxALL, 4);
        host->Layout();
        return panel;
    }

    CDeviceManager registry{shell};
    wxXmlDocument doc;
    wxString folder;
    CDeviceNode* loaded = nullptr;
};

// Every amplifier and processor type with a short, an empty and a twelve-character name from
// an older snapshot: the name shows as it was, and a name of twelve characters, typed in the
// identity panel or sent by the device, then shows whole.
TEST(SnapshotNames, OlderTrimmedNameTakesLongerNames)
{
    const int types[] = {64, 65, 66, 70, 71, 72};
    const char* const names[] = {"Amp", "", "Rack 12 char"};
    for (int type : types) {
        for (const char* name : names) {
            SCOPED_TRACE(testing::Message() << "type " << type << " \"" << name << "\"");
            OlderSnapshot s(type, name);
            ASSERT_NE(s.loaded, nullptr);
            EXPECT_EQ(s.loaded->GetDeviceName(), wxString(name));
            sonvia::IdentityPanel* panel = s.AddIdentityPanel();
            // As the page refreshes its panels when it shows.
            panel->UpdateFromDevice(kNickname, 256, 256, 256);
            wxTextCtrl* field = panel->GetNameField();
            EXPECT_EQ(field->GetValue(), wxString(name));

            const wxString typed = "Stage left 2";
            field->SetValue(typed);
            panel->EnterDeviceName();
            EXPECT_EQ(field->GetValue(), typed);
            EXPECT_EQ(s.loaded->GetDeviceName(), typed);

            const wxString sent = "From device!";
            SendNameFromDevice(*s.loaded, "From device!", s.shell);
            panel->UpdateFromDevice(kNickname, 256, 256, 256);
            EXPECT_EQ(field->GetValue(), sent);
            EXPECT_EQ(s.loaded->GetDeviceName(), sent);
        }
    }
}

} // namespace

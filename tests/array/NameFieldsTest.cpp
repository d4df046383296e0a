// Every field that takes a name keeps control characters out of it: "\aX" typed through
// the display's keyboard or "\aX\t" pasted, then Enter, leaves "X" in the field and nothing
// but "X" in the name stored and sent. (Tab typed is the key that leaves a field, so it is
// not typed here.) A control key such as Ctrl+G puts no character into a GTK field: the bell
// is typed through the input method's Unicode entry, and reaches the field once its
// validator is taken off.
#include "CanvasFixture.h"

#include <memory>

#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/validate.h>

#include "array/ArrayPanels.h"
#include "array/CArrayManager.h"
#include "canvas/CArrayShape.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "panels/device/ChannelNamePanel.h"
#include "panels/device/IdentityPanel.h"
#include "panels/preset/PresetPanels.h"
#include "panels/utility/LmScenepanel.h"
#include "support/Boxes.h"

namespace canvastest {
namespace {

constexpr const char* kPadded = "X           ";

struct NameFieldsTest : CanvasFixture {
    void SetUp() override
    {
        CanvasFixture::SetUp();
        main.options.m_accessLevel = 3;
        arrays.Init(manager.get(), canvas);
        main.arrays = &arrays;
        boxes.answer = wxID_YES;
    }
    void TearDown() override
    {
        nodes.clear();
        CanvasFixture::TearDown();
    }
    // A real, connected device of the type on the recording network.
    CDeviceNode& Node(int type)
    {
        nodes.push_back(std::make_unique<CDeviceNode>(type, 5, shell));
        CDeviceNode& node = *nodes.back();
        node.SetDataState(CDeviceNode::kReal);
        node.SetState(DEVNODE_COM_ACTIVE);
        return node;
    }
    std::vector<wxString> Sent(const std::string& op) const
    {
        std::vector<wxString> names;
        for (const auto& record : shell.rec.Of(op))
            names.push_back(record.text);
        return names;
    }

    CArrayManager arrays;
    CArrayShape* array = nullptr;
    sonvia::test::Boxes boxes;
    std::vector<std::unique_ptr<CDeviceNode>> nodes;
};

// A field built on the host panel: the field, the name as it is stored, and the names that
// went out to the device.
struct Field {
    wxTextCtrl* entry = nullptr;
    std::function<wxString()> stored;
    std::function<std::vector<wxString>()> sent = [] { return std::vector<wxString>{}; };
};

struct NameFieldCase {
    const char* name;
    std::function<Field(NameFieldsTest&, wxWindow* host)> build;
    wxString stored; // as the device data give it back: some without the padding blanks
    std::vector<wxString> sent;
};

template <class P>
P* Place(wxWindow* host, P* panel)
{
    host->GetSizer()->Add(panel, 0, wxALL, 4);
    host->Layout();
    return panel;
}

// The identity panel of a device family.
template <class Panel>
std::function<Field(NameFieldsTest&, wxWindow*)> Identity(int type, std::function<Panel*(wxWindow*, CDeviceNode*)> make)
{
    return [type, make](NameFieldsTest& t, wxWindow* host) {
        CDeviceNode& node = t.Node(type);
        CDeviceData* data = node.GetLiveData();
        auto* panel = Place(host, make(host, &node));
        return Field{panel->GetNameField(), [data] { return data->GetDeviceName(); },
                     [&t] { return t.Sent("SendDeviceName"); }};
    };
}

const NameFieldCase kNameFields[] = {
    {"loudspeaker device name",
     Identity<BrisaGeneralpropertiesApanel>(
         32, [](wxWindow* host, CDeviceNode* node) { return new BrisaGeneralpropertiesApanel(host, node); }),
     "X", {kPadded}},
    {"amplifier device name",
     Identity<RuvoGeneralpropertiesApanel>(
         71, [](wxWindow* host, CDeviceNode* node) { return new RuvoGeneralpropertiesApanel(host, node, wxID_ANY); }),
     "X", {kPadded}},
    {"processor device name",
     Identity<LmGeneralpropertiesApanel>(
         65, [](wxWindow* host, CDeviceNode* node) { return new LmGeneralpropertiesApanel(host, node); }),
     "X", {kPadded}},
    {"amplifier channel name",
     [](NameFieldsTest& t, wxWindow* host) {
         CDeviceNode& node = t.Node(71);
         auto* panel = Place(host, new RuvoChannelNamepanel(host, &node, 0, true, 21020));
         // The names go out in the setup image packed from the device data.
         return Field{panel->GetField(0), [panel] { return panel->GetChannelName(0, 0); },
                      [&t, panel] {
                          return std::vector<wxString>(t.shell.rec.Of("DownloadSetupImage").size(),
                                                       panel->GetChannelName(0, 0));
                      }};
     },
     "X", {"X"}},
    {"processor channel name",
     [](NameFieldsTest& t, wxWindow* host) {
         CDeviceNode& node = t.Node(65);
         auto* panel = Place(host, new LmChannelNamepanel(host, &node));
         return Field{panel->GetField(0), [panel] { return panel->GetChannelName(0, 0); },
                      [&t, panel] {
                          return std::vector<wxString>(t.shell.rec.Of("DownloadSetupImage").size(),
                                                       panel->GetChannelName(0, 0));
                      }};
     },
     "X", {"X"}},
    {"preset store name",
     [](NameFieldsTest& t, wxWindow* host) {
         CDeviceNode& node = t.Node(32);
         auto* data = dynamic_cast<CCoreDeviceData*>(node.GetLiveData());
         auto* box = Place(host, new BrisaPresetDevicepanel(host, &node));
         auto* dialog = new BrisaPresetStoredialog(box, &node, "Device Preset Store", wxSize(400, 300));
         dialog->GetList()->SetSelection(5);
         dialog->Show();
         return Field{dialog->GetNameField(), [data] { return data->Presets.Entries[5].GetName(); },
                      [&t] { return t.Sent("StorePreset"); }};
     },
     kPadded, {kPadded}},
    {"SPL program name",
     [](NameFieldsTest& t, wxWindow* host) {
         CDeviceNode& node = t.Node(65);
         CScene& program = dynamic_cast<CLmDeviceData&>(*node.GetLiveData()).Utility.Ase.Scenes[0];
         auto* panel = Place(host, new LmScenepanel(host, &program, &node, 6));
         return Field{panel->GetNameField(), [&program] { return program.GetName(); }};
     },
     kPadded, {}},
    {"array name",
     [](NameFieldsTest& t, wxWindow* host) {
         // The array of an earlier round would already be named "X".
         t.arrays.RemoveArray(t.array);
         CArrayShape* array = t.array = t.canvas->AddArrayShape();
         array->SetName("ARRAY0");
         auto* panel = Place(host, new ArrayPropertiespanel(host, array));
         return Field{panel->GetNameEntry(), [array] { return array->GetName(); }};
     },
     "X", {}},
};

// Types the bell (Ctrl+Shift+U, its code, Space), then "X".
bool TypeBellAndX(wxUIActionSimulator& keys)
{
    return keys.Char('u', wxMOD_CONTROL | wxMOD_SHIFT) && keys.Char('7') && keys.Char(' ') && keys.Text("X");
}

// The name as a failure prints it.
std::string Shown(const wxString& text)
{
    std::string out;
    for (const wxUniChar ch : text)
        out += ch.GetValue() < 0x20 ? wxString::Format("\\x%02X", ch.GetValue()).utf8_string()
                                    : wxString(ch).utf8_string();
    return out;
}

std::vector<std::string> Shown(const std::vector<wxString>& texts)
{
    std::vector<std::string> out;
    for (const auto& t : texts)
        out.push_back(Shown(t));
    return out;
}

TEST_F(NameFieldsTest, TypedAndPastedControlCharactersNeverReachTheName)
{
    for (const NameFieldCase& c : kNameFields) {
        for (const bool typed : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (typed ? ", typed" : ", pasted"));
            shell.rec.Clear();
            testkit::TestFrame host(wxSize(1200, 700));
            host.panel->SetSizer(new wxBoxSizer(wxVERTICAL));
            const Field field = c.build(*this, host.panel);
            ASSERT_NE(field.entry, nullptr);
            ASSERT_TRUE(field.entry->IsShownOnScreen());
            ASSERT_TRUE(field.entry->IsEnabled());
            wxGetTopLevelParent(field.entry)->Raise();
            ASSERT_TRUE(testkit::FocusOn(field.entry));
            wxUIActionSimulator keys;
            if (typed) {
                // Without the validator the typed bell reaches the field.
                ASSERT_NE(field.entry->GetValidator(), nullptr);
                const std::unique_ptr<wxValidator> validator(
                    static_cast<wxValidator*>(field.entry->GetValidator()->Clone()));
                field.entry->SetValidator(wxDefaultValidator);
                field.entry->ChangeValue(wxString());
                ASSERT_TRUE(TypeBellAndX(keys));
                ASSERT_TRUE(testkit::WaitFor([&] { return field.entry->GetValue().Contains("X"); }))
                    << Shown(field.entry->GetValue());
                ASSERT_EQ(Shown(field.entry->GetValue()), "\\x07X") << "the typed bell does not reach the field";
                field.entry->SetValidator(*validator);
                shell.rec.Clear();
            }
            const wxString before = field.stored();
            field.entry->ChangeValue(wxString());
            if (typed) {
                ASSERT_TRUE(TypeBellAndX(keys));
                ASSERT_TRUE(testkit::WaitFor([&] { return field.entry->GetValue().Contains("X"); }));
            } else {
                field.entry->WriteText("\aX\t");
            }
            EXPECT_EQ(Shown(field.entry->GetValue()), "X");
            ASSERT_TRUE(keys.Char(WXK_RETURN));
            ASSERT_TRUE(testkit::WaitFor([&] { return field.stored() != before; }));
            EXPECT_EQ(Shown(field.stored()), Shown(c.stored));
            EXPECT_EQ(Shown(field.sent()), Shown(c.sent));
        }
    }
}

} // namespace
} // namespace canvastest

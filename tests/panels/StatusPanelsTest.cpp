/*
 * Builds device panels on a test window and checks what they show, store, send and post as their
 * node's data changes. The tests and the panels share one live data object, so a value written
 * straight into it shows after UpdateFromDevice, RefreshMeters, Tick or the panel's own timer has
 * run. In the other direction, typed text and picked list entries are followed into that data, the
 * recorded writes and the posted notes. Data, node state and access level are mostly set before a
 * panel is built. Output from building a panel is discarded before the step under test. The last
 * two tests save pictures of the panels in place of comparing values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "PanelsKit.h"
#include "devices/core/CCoreDeviceData.h"
#include "panels/common/AccessRule.h"
#include "panels/common/NodeReadings.h"
#include "panels/common/ValueField.h"
#include "panels/device/DelayPanel.h"
#include "panels/device/DeviceInfoPanels.h"
#include "panels/device/EnvironmentPanel.h"
#include "panels/device/IdentityPanel.h"
#include "panels/level/MeterStrips.h"
#include "net/CDeviceManager.h"
#include "support/Boxes.h"
#include "widgets/GuiKit.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxMeterBar.h"
#include "widgets/zwxSpinButton.h"
#include "widgets/zwxVumBar.h"

using panelstest::Write;

namespace {

// The expected texts hold a degree sign as UTF-8 bytes. Building a wxString straight from a char
// pointer would use the current locale and could garble it.
wxString Utf8(const char* text)
{
    return wxString::FromUTF8(text);
}

// A loudspeaker node of the type on the recording network with its core data.
struct Rig : panelstest::PanelsFixture {
    explicit Rig(int type = 32) : PanelsFixture(type)
    {
        data = dynamic_cast<CCoreDeviceData*>(node->GetLiveData());
        // Meter strips do not take in new readings while the data is marked modified, so every rig
        // starts with the mark cleared.
        data->SetModifiedAll(false);
    }
    // Takes a panel already created as a child of host and lays it out. Writes and notes made up
    // to this point are thrown away, so a later check sees just what the test itself caused. Tests
    // that prepare more data afterwards must clear again.
    template <class P>
    P* Add(P* panel)
    {
        host->GetSizer()->Add(panel, 0, wxALL, 4);
        host->Layout();
        ClearWrites();
        TakeNotes();
        return panel;
    }
    // Alters the communication state alone. Panels that are already built show the change at their
    // next refresh or tick.
    void Offline() { node->SetState(DEVNODE_COM_NOTACTIVE); }
    CCoreDeviceData* data = nullptr;
};

// Air temperature panel

struct TempRig : Rig {
    TempRig() { panel = Add(new BrisaEnvironmentalpanel(host, node.get())); }
    // Sets the unit as if the device had reported it: 0 is Celsius, 1 is Fahrenheit. It goes past
    // the unit list, so no write is recorded and no note is posted.
    void Unit(int unit)
    {
        data->Config.CfgAirTempUnit.value = unit;
        panel->UpdateFromDevice();
    }
    // Replaces the whole text and then commits it through Enter. Setting the text without the
    // commit would not exercise the parsing.
    void Type(const wxString& text)
    {
        panel->Value().Box()->SetValue(text);
        panel->Value().Enter();
    }
    wxString Shown() const { return panel->Value().Box()->GetValue(); }
    BrisaEnvironmentalpanel* panel = nullptr;
};

// One typed text with the unit in force, the stored code and the text shown afterwards. The stored
// code is degrees Celsius plus 30, so 0 to 90 covers -30 to 60 °C.
struct TypedTemp {
    int unit;
    const char* typed;
    int stored; // -1: refused
    const char* shown;
};

TEST(EnvironmentPanel, TypedTemperatures)
{
    // For 70 in Fahrenheit, (70 - 32) / 1.8 is 21.1 °C, rounded to 21 and stored as 51, which
    // shows as 69.8°F. Numbers beyond the range are clamped and not refused: 100 °C becomes 60 °C,
    // code 90. A unit sign is accepted in either case as long as it belongs to the current unit.
    const TypedTemp cases[] = {
        {0, "25", 55, "25°C"},
        {1, "77", 55, "77.0°F"},
        {1, "70", 51, "69.8°F"},
        {0, "100", 90, "60°C"},
        {0, "-40", 0, "-30°C"},
        {0, "25°C", 55, "25°C"},
        {1, "68°f", 50, "68.0°F"},
        // Refused: a trailing blank, the other unit's sign, no number.
        {0, "25 ", -1, "20°C"},
        {1, "20°C", -1, "68.0°F"},
        {0, "20°F", -1, "20°C"},
        {0, "nan", -1, "20°C"},
        {0, "", -1, "20°C"},
    };
    for (const TypedTemp& c : cases) {
        TempRig s;
        // Code 50 is 20 °C or 68.0 °F. This is the value the refused rows must fall back to.
        s.data->Config.CfgAirTemp.value = 50;
        s.Unit(c.unit);
        s.ClearWrites();
        s.Type(Utf8(c.typed));
        const std::string name = std::string(c.typed) + " in unit " + std::to_string(c.unit);
        EXPECT_EQ(s.Shown(), Utf8(c.shown)) << name;
        // The note is posted for refused text too. Exactly one is expected, so this also proves
        // that changing the unit above posted none.
        EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"ENVIRONMENT;TEMP"})) << name;
        if (c.stored < 0) {
            EXPECT_TRUE(s.Writes().empty()) << name;
            EXPECT_EQ(s.data->Config.CfgAirTemp.value, 50) << name;
            continue;
        }
        // In these writes the first number is the node's ID, the fourth tells the temperature (41)
        // from the unit (42), and the fifth is the new value.
        EXPECT_EQ(s.Writes(), (std::vector<Write>{{5, 0, 1, 41, c.stored, 1}})) << name;
        // Guards the two loops below. With no channels in use they would check nothing and still
        // pass.
        ASSERT_EQ(s.data->UsedInputs() + s.data->UsedOutputs(), 3);
        // One entry is sent, but the code is copied into the delay block of each used input and
        // output, because distances there depend on the air temperature.
        for (int i = 0; i < s.data->UsedInputs(); ++i)
            EXPECT_EQ(s.data->Inputs[i].Delay.Temp.value, c.stored) << name;
        for (int j = 0; j < s.data->UsedOutputs(); ++j)
            EXPECT_EQ(s.data->Outputs[j].Delay.Temp.value, c.stored) << name;
        EXPECT_EQ(s.data->GetPresetModified(), 1) << name;
    }
}

TEST(EnvironmentPanel, StepsTextsAndUnit)
{
    TempRig s;
    // Steps stay within 0..90, and still store, send and post.
    s.data->Config.CfgAirTemp.value = 90;
    // The limit value was written behind the panel's back, so the panel is refreshed before it
    // steps.
    s.panel->UpdateFromDevice();
    s.panel->Step(1);
    EXPECT_EQ(s.Writes(), (std::vector<Write>{{5, 0, 1, 41, 90, 1}}));
    s.data->Config.CfgAirTemp.value = 0;
    s.panel->UpdateFromDevice();
    s.ClearWrites();
    s.panel->Step(-1);
    s.panel->Step(1);
    // The step down from 0 is sent as 0 again, and the step up then gives 1. A step at the limit
    // is not swallowed.
    EXPECT_EQ(s.Writes(), (std::vector<Write>{{5, 0, 1, 41, 0, 1}, {5, 0, 1, 41, 1, 1}}));
    // Three steps, three notes, including the two that left the value unchanged. The refreshes in
    // between add none.
    EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>(3, "ENVIRONMENT;TEMP")));

    // Code 35 is 5 °C, padded to two places. Fahrenheit carries one decimal: code 0 is -30 °C, and
    // -30 * 1.8 + 32 gives -22.0.
    EXPECT_EQ(s.panel->TemperatureToText(35), Utf8(" 5°C"));
    s.Unit(1);
    EXPECT_EQ(s.panel->TemperatureToText(0), Utf8("-22.0°F"));
    // The text follows a unit the device reports at once; an unknown unit shows nothing.
    s.data->Config.CfgAirTemp.value = 50;
    s.panel->UpdateFromDevice();
    EXPECT_EQ(s.Shown(), Utf8("68.0°F"));
    s.Unit(2);
    EXPECT_EQ(s.Shown(), "");

    // The unit list writes the unit and re-shows the value in it.
    s.Unit(0);
    s.ClearWrites();
    s.TakeNotes();
    s.panel->GetUnitList()->SetSelection(1);
    // SetSelection raises no event in wxWidgets, so the pick is handed to the handler by hand,
    // with the chosen index in the event.
    wxCommandEvent pick(wxEVT_COMBOBOX, s.panel->GetUnitList()->GetId());
    pick.SetInt(1);
    s.panel->GetUnitList()->ProcessWindowEvent(pick);
    EXPECT_EQ(s.Writes(), (std::vector<Write>{{5, 0, 1, 42, 1, 1}}));
    EXPECT_EQ(s.Shown(), Utf8("68.0°F"));
    // Picking a unit posts the temperature note, although the write above carries the unit and the
    // temperature code stays 50.
    EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"ENVIRONMENT;TEMP"}));
}

// Covers the link between two panels that share no pointer to each other: the environment panel
// stores the temperature in the input's delay block, and the delay panel works out its distance
// from that block.
TEST(EnvironmentPanel, DelayDistancesFollowTheTemperature)
{
    TempRig s;
    // At 96000 samples per second, 96 samples last 1 ms. Sound covers about 0.34 m in that time at
    // 20 °C and about 0.37 m at 60 °C, which is just enough to differ at two decimals.
    s.data->Inputs[0].Delay.Dly.value = 96;
    s.data->Inputs[0].Delay.DUnit.value = 3;
    auto* delay = s.Add(new BrisaDelayCtrlpanel(s.host, &s.data->Inputs[0].Delay, s.node.get()));
    ASSERT_EQ(delay->GetSampleRate(), 96000.0);
    s.Type("20");
    // The delay panel is refreshed by hand after the temperature entry. The value 256 in these
    // codes asks for everything and names no single register.
    delay->UpdateFromDevice(256, 256, 256, 256);
    EXPECT_EQ(delay->Value().Box()->GetValue(), "0.34 m");
    s.Type("60");
    delay->UpdateFromDevice(256, 256, 256, 256);
    EXPECT_EQ(delay->Value().Box()->GetValue(), "0.37 m");
}

TEST(EnvironmentPanel, StepButtonsFollowTheTemperatureFlags)
{
    // A plain Rig is used because TempRig would build the panel before the flags below are set.
    Rig s;
    s.main.options.m_accessLevel = 0;
    s.data->Config.CfgAirTemp.GlobalInfo.visible = 1;
    // Visible but not editable must disable the field and both step buttons together. The unit has
    // its own flags and stays enabled, which shows that the two are judged separately.
    s.data->Config.CfgAirTemp.GlobalInfo.editable = 0;
    s.data->Config.CfgAirTempUnit.GlobalInfo.visible = 1;
    s.data->Config.CfgAirTempUnit.GlobalInfo.editable = 1;
    auto* panel = s.Add(new BrisaEnvironmentalpanel(s.host, s.node.get()));
    EXPECT_FALSE(panel->Value().Box()->IsEnabled());
    EXPECT_FALSE(panel->Value().Up()->IsEnabled());
    EXPECT_FALSE(panel->Value().Down()->IsEnabled());
    EXPECT_TRUE(panel->GetUnitList()->IsEnabled());
}

// Identity panel

struct IdRig : Rig {
    // The data state and the ID are set before the panel is built, so its first display already
    // matches them. ID 9 is registered as a second node to provide a number that is taken.
    explicit IdRig(int dataState = CDeviceNode::kVirtual)
    {
        node->SetDataState(dataState);
        data->SetConfigValue23(5);
        shell.ownNetwork.registry = &registry;
        registry.AddDeviceNode(9, 32);
        panel = Add(new BrisaGeneralpropertiesApanel(host, node.get()));
    }
    // Types an ID and commits it directly, without a focus change or a key event.
    void TypeId(const wxString& text)
    {
        panel->GetDeviceIdField()->SetValue(text);
        panel->EnterDeviceId();
    }
    CDeviceManager registry{shell};
    // Collects the message boxes as text, so that a refused ID can be checked.
    sonvia::test::Boxes boxes;
    BrisaGeneralpropertiesApanel* panel = nullptr;
};

TEST(IdentityPanel, DeviceIds)
{
    struct Case {
        const char* typed;
        const char* message; // null: taken
        const char* field;
    };
    // Numbers out of range put the old ID back, padded to two places, while an ID in use stays in
    // the field as typed. The node's own ID 5 does not count as a duplicate. Blanks around a
    // number are ignored.
    const Case cases[] = {
        {"0", "Use a lower ID number!|Change ID code.", " 5"},
        {"254", "Use a lower ID number!|Change ID code.", " 5"},
        {"-3", "Use a lower ID number!|Change ID code.", " 5"},
        {"9", "Use a different ID number!|Change ID code.", "9"},
        {"5", nullptr, "5"},
        {" 12 ", nullptr, "12"},
    };
    for (const Case& c : cases) {
        IdRig s;
        s.TypeId(c.typed);
        EXPECT_EQ(s.panel->GetDeviceIdField()->GetValue(), c.field) << c.typed;
        if (c.message) {
            EXPECT_EQ(s.boxes.messages, (std::vector<wxString>{c.message})) << c.typed;
            // A refusal must leave both copies of the ID alone, the node's and the one in its
            // data.
            EXPECT_EQ(s.node->GetNickname(), 5) << c.typed;
            EXPECT_EQ(s.data->GetConfigValue23(), 5) << c.typed;
            continue;
        }
        EXPECT_TRUE(s.boxes.messages.empty()) << c.typed;
        const int id = c.field == wxString("5") ? 5 : 12;
        EXPECT_EQ(s.node->GetNickname(), id);
        EXPECT_EQ(s.data->GetConfigValue23(), id);
        EXPECT_EQ(s.panel->GetNetworkCaption()->GetLabel(), wxString::Format("Virtual Device (%d)", id));
        // Entering the ID the node already has is accepted silently. A note goes out when the
        // number really changes.
        EXPECT_EQ(s.TakeNotes(), id == 5 ? std::vector<wxString>{} : std::vector<wxString>{"CONFIG;NICKNAME"});
    }
}

TEST(IdentityPanel, CaptionsAndAccessByNodeKind)
{
    struct Case {
        int dataState;
        const char* caption;
        bool idEnabled;
        bool nameEnabled;
    };
    // A virtual node can be renumbered and renamed, a demo node neither, and a real node can only
    // be renamed. The caption is built differently for each kind too.
    const Case cases[] = {
        {CDeviceNode::kVirtual, "Virtual Device (5)", true, true},
        {CDeviceNode::kDemo, "DEMO Device (ID5)", false, false},
        {CDeviceNode::kReal, "5", false, true},
    };
    for (const Case& c : cases) {
        IdRig s(c.dataState);
        s.main.options.m_accessLevel = 3;
        // The panel was built under the earlier access level, so the rule has to be applied again
        // for level 3 to take effect.
        s.panel->ApplyAccessState(s.panel->CurrentAccessOptions());
        EXPECT_EQ(s.panel->GetNetworkCaption()->GetLabel(), c.caption);
        EXPECT_EQ(s.panel->GetDeviceIdField()->IsEnabled(), c.idEnabled) << c.caption;
        EXPECT_EQ(s.panel->GetNameField()->IsEnabled(), c.nameEnabled) << c.caption;
    }
}

// The name goes out once however the user leaves the field: Enter and then leaving sends
// no second time, and leaving an unchanged field sends nothing.
TEST(IdentityPanel, NameIsSentOncePerChange)
{
    const struct {
        const char* name;
        bool type;
        bool enter;
        size_t sent;
    } cases[] = {
        {"Enter, then left", true, true, 1},
        {"left after typing", true, false, 1},
        {"left unchanged", false, false, 0},
        {"Enter on the shown name, then left", false, true, 1},
    };
    // The last case shows that Enter sends even an unchanged name. The first and last cases then
    // check that losing the focus afterwards does not send it again.
    for (const auto& c : cases) {
        IdRig s(CDeviceNode::kReal);
        wxTextCtrl* field = s.panel->GetNameField();
        s.ClearWrites();
        if (c.type) {
            field->ChangeValue("Stage L");
            // ChangeValue counts as a change by the program and leaves the field unmodified.
            // MarkDirty makes it look typed, which is what leaving the field goes by.
            field->MarkDirty();
        }
        if (c.enter) {
            wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
            enter.SetEventObject(field);
            field->ProcessWindowEvent(enter);
        }
        // The focus loss is a made-up event given straight to the field, so the test does not
        // depend on which window really has the focus.
        wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
        lost.SetEventObject(field);
        field->ProcessWindowEvent(lost);
        EXPECT_EQ(s.shell.rec.Of("SendDeviceName").size(), c.sent) << c.name;
    }
}

// A control character pasted into the name never reaches the device or its data.
TEST(IdentityPanel, PastedControlCharacterIsNotSent)
{
    IdRig s(CDeviceNode::kReal);
    wxTextCtrl* field = s.panel->GetNameField();
    s.ClearWrites();
    field->ChangeValue("Stage");
    // WriteText inserts at the caret, so the caret is moved behind "Stage" first.
    field->SetInsertionPointEnd();
    field->WriteText("\a L\t");
    wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
    lost.SetEventObject(field);
    field->ProcessWindowEvent(lost);
    // The bell character is removed without leaving a blank in its place: "Stage" and " L" join as
    // "Stage L". The name is then padded to 12 characters, 7 plus 5 blanks.
    EXPECT_EQ(s.data->Config.Name.GetName(), "Stage L     ");
    const auto sent = s.shell.rec.Of("SendDeviceName");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, "Stage L     ");
}

TEST(IdentityPanel, NameAndGroup)
{
    IdRig s(CDeviceNode::kReal);
    wxComboBox* list = s.panel->GetGroupList();
    // Entry 0 is "Not Assigned" and entries 1 to 32 are the groups, so the list index equals the
    // stored group number.
    ASSERT_EQ(list->GetCount(), 33u);
    EXPECT_EQ(list->GetString(0), "Not Assigned");
    EXPECT_EQ(list->GetString(1), "Group 1: ");
    EXPECT_EQ(list->GetString(32), "Group 32: ");

    // A name goes to the device blank padded, and shows without the blanks.
    s.panel->GetNameField()->SetValue("Stage L");
    s.panel->EnterDeviceName();
    EXPECT_EQ(s.data->Config.Name.GetName(), "Stage L     ");
    const auto sent = s.shell.rec.Of("SendDeviceName");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, "Stage L     ");
    EXPECT_EQ(s.panel->GetNameField()->GetValue(), "Stage L");
    EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"CONFIG;DEVNAME"}));

    // "Not Assigned" goes to this device alone and clears the preset's modified mark.
    s.data->SetConfigValue3(4);
    s.panel->UpdateFromDevice(5, 256, 256, 256);
    // The mark is set beforehand so that clearing it can be seen. A temperature entry does the
    // opposite and sets it.
    s.data->SetPresetModified(1);
    s.ClearWrites();
    list->SetSelection(0);
    wxCommandEvent pick(wxEVT_COMBOBOX, list->GetId());
    pick.SetInt(0);
    list->ProcessWindowEvent(pick);
    EXPECT_EQ(s.Writes(), (std::vector<Write>{{5, 0, 1, 26, 0, 1}}));
    EXPECT_EQ(s.data->GetPresetModified(), 0);
    EXPECT_EQ(s.node->GetGroup(), 0);
    EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"CONFIG;GROUP"}));

    // A group set elsewhere shows within a second.
    s.data->SetConfigValue3(3);
    // UpdateFromDevice is not called here. The wait lets events run, so the panel's own polling
    // has to pick up the change.
    EXPECT_TRUE(testkit::WaitFor([&] { return list->GetSelection() == 3; }));
}

// Firmware line

TEST(FirmwarePanel, ReleaseOnlyForLiveNodes)
{
    struct Case {
        int release;
        int dataState;
        int comState;
        const char* shown;
    };
    // The release is stored in tenths, so 12 shows as 1.2 and 5 as 0.5. A node in its boot state
    // still counts as live, while demo, virtual and off-line nodes show dashes.
    const Case cases[] = {
        {12, CDeviceNode::kReal, DEVNODE_COM_ACTIVE, "1.2"},  {5, CDeviceNode::kReal, DEVNODE_COM_ACTIVE, "0.5"},
        {99, CDeviceNode::kReal, BOOT_ACTIVE, "9.9"},         {12, CDeviceNode::kDemo, DEVNODE_COM_ACTIVE, "---"},
        {12, CDeviceNode::kVirtual, DEVNODE_COM_ACTIVE, "---"}, {12, CDeviceNode::kReal, DEVNODE_COM_NOTACTIVE, "---"},
    };
    for (const Case& c : cases) {
        Rig s;
        s.data->Config.CfgFwRelease.value = c.release;
        s.node->SetDataState(c.dataState);
        s.node->SetState(c.comState);
        auto* panel = s.Add(new BrisaFirmwareReleasepanel(s.host, s.node.get()));
        EXPECT_EQ(panel->GetValue()->GetLabel(), c.shown) << c.release << " " << c.dataState << " " << c.comState;
        // Only a refresh of everything changes it.
        s.data->Config.CfgFwRelease.value = 31;
        // The node is made live and real for the rows that began with dashes, so that the same two
        // refreshes can be checked for every row.
        s.node->SetDataState(CDeviceNode::kReal);
        s.node->SetState(DEVNODE_COM_ACTIVE);
        panel->UpdateFromDevice(5, 0, 1, 26);
        EXPECT_EQ(panel->GetValue()->GetLabel(), c.shown);
        panel->UpdateFromDevice(5, 256, 256, 256);
        EXPECT_EQ(panel->GetValue()->GetLabel(), "3.1");
    }
}

// Status panel and info sheet

struct StatusCase {
    const char* name;
    int type;
    bool live;
    int overload;
    int protection;
    const char* supplyCaption;
    const char* overloadText;
    bool highlighted;
};

TEST(StatusPanels, ReadingsAndHighlight)
{
    // The supply caption depends on the type: 32 shows a percentage of nominal, 36 leaves that
    // out, and 40 has no caption. The off-line row has overload and protection both set, to show
    // that neither gets through.
    const StatusCase cases[] = {
        {"live overload", 32, true, 1, 0, "Input Voltage Supply (Nominal Value %):", "OVERLOAD", true},
        {"live normal", 36, true, 0, 0, "Input Voltage Supply:", "Normal", false},
        {"off line overload", 32, false, 1, 1, "Input Voltage Supply (Nominal Value %):", "---", false},
        {"no supply reading", 40, true, 0, 0, "", "Normal", false},
    };
    for (const StatusCase& c : cases) {
        Rig s(c.type);
        s.data->Config.CfgOverload.value = c.overload;
        s.data->Config.CfgPwrProt.value = c.protection;
        s.data->Config.CfgSupply.value = 15;
        if (!c.live)
            s.Offline();
        auto* status = s.Add(new BrisaGeneralpropertiesBpanel(s.host, s.node.get()));
        auto* info = s.Add(new BrisaInfopanel(s.host, s.node.get()));
        // The status box and the info sheet carry the same set of readings and must agree. The
        // address tells which one is being checked.
        for (const sonvia::StatusReadings* r : {&status->Readings(), &info->Readings()}) {
            const bool isInfo = r == &info->Readings();
            const std::string name = std::string(c.name) + (isInfo ? " (info)" : " (status)");
            // The info sheet adds two blanks to a caption that has text. An empty caption stays
            // empty.
            EXPECT_EQ(r->supplyCaption->GetLabel(), wxString(c.supplyCaption) + (isInfo && *c.supplyCaption ? "  " : ""))
                << name;
            EXPECT_EQ(r->overload->GetLabel(), c.overloadText) << name;
            const wxWindow* panel = isInfo ? static_cast<wxWindow*>(info) : status;
            // Red on black is used for a live overload. Otherwise the label has its own panel's
            // colours, so a highlight cannot linger off line.
            EXPECT_EQ(r->overload->GetBackgroundColour(), c.highlighted ? *wxBLACK : panel->GetBackgroundColour())
                << name;
            EXPECT_EQ(r->overload->GetForegroundColour(), c.highlighted ? *wxRED : panel->GetForegroundColour())
                << name;
            EXPECT_FALSE(r->protection->IsShown()) << name;
            if (!c.live) {
                EXPECT_EQ(r->supply->GetLabel(), "---") << name;
                EXPECT_EQ(r->temperature->GetLabel(), "---") << name;
                EXPECT_EQ(r->protection->GetLabel(), "---") << name;
            } else if (c.type == 40) {
                EXPECT_EQ(r->supply->GetLabel(), "---") << name;
            }
        }
        // Type 40 shows only the info's five left rows.
        EXPECT_EQ(info->Readings().supply->IsShown(), c.type != 40) << c.name;
        EXPECT_EQ(info->Readings().overload->IsShown(), c.type != 40) << c.name;
        // The group comes from the stored data and is shown off line as well, whereas the firmware
        // line below turns to dashes.
        EXPECT_EQ(info->GetGroup()->GetLabel(), "Not Assigned") << c.name;
        EXPECT_EQ(info->GetFirmware()->GetLabel(), c.live ? "0.0" : "---") << c.name;
    }
}

// The firmware lines, status boxes and info sheets of every family only show readings and
// draw no focus mark: Tab from the control before them goes straight to the one after, and
// Shift+Tab back.
TEST(ReadingsPanels, TabPassesThemBy)
{
    const struct {
        int type;
        std::function<std::vector<wxWindow*>(wxWindow*, CDeviceNode*)> make;
    } families[] = {
        {32,
         [](wxWindow* host, CDeviceNode* node) {
             return std::vector<wxWindow*>{new BrisaFirmwareReleasepanel(host, node),
                                           new BrisaGeneralpropertiesBpanel(host, node),
                                           new BrisaInfopanel(host, node)};
         }},
        {70,
         [](wxWindow* host, CDeviceNode* node) {
             return std::vector<wxWindow*>{new RuvoFirmwareReleasepanel(host, node, wxID_ANY),
                                           new RuvoGeneralpropertiesBpanel(host, node, wxID_ANY),
                                           new RuvoInfopanel(host, node)};
         }},
        {65,
         [](wxWindow* host, CDeviceNode* node) {
             return std::vector<wxWindow*>{new LmFirmwareReleasepanel(host, node), new LmInfopanel(host, node)};
         }},
    };
    for (const auto& family : families) {
        panelstest::PanelsFixture s(family.type);
        // Tab follows the order in which the windows are created, so the first button is made
        // before the panels and the second after them.
        auto* before = new wxButton(s.host, wxID_ANY, "before");
        s.host->GetSizer()->Add(before, 0, wxALL, 4);
        for (wxWindow* panel : family.make(s.host, s.node.get()))
            s.host->GetSizer()->Add(panel, 0, wxALL, 4);
        auto* after = new wxButton(s.host, wxID_ANY, "after");
        s.host->GetSizer()->Add(after, 0, wxALL, 4);
        s.host->Layout();
        testkit::Settle();
        // Names the window that holds the focus, so that a failure tells which control caught the
        // Tab.
        const auto focused = [] {
            const wxWindow* focus = wxWindow::FindFocus();
            return focus == nullptr ? wxString("nothing")
                                    : wxString(focus->GetClassInfo()->GetClassName()) + " \"" + focus->GetLabel() +
                                          "\" in " + focus->GetParent()->GetClassInfo()->GetClassName();
        };
        ASSERT_TRUE(testkit::FocusOn(before)) << family.type;
        wxUIActionSimulator input;
        input.Char(WXK_TAB);
        // The simulated key travels through the system's event queue, so the focus moves some time
        // after Char returns and has to be waited for.
        EXPECT_TRUE(testkit::WaitFor([&] { return wxWindow::FindFocus() == after; }))
            << "type " << family.type << ": Tab stops on " << focused();
        // Puts the focus on the second button explicitly, so Shift+Tab is tested from the right
        // place even when the forward Tab failed.
        ASSERT_TRUE(testkit::FocusOn(after)) << family.type;
        input.Char(WXK_TAB, wxMOD_SHIFT);
        EXPECT_TRUE(testkit::WaitFor([&] { return wxWindow::FindFocus() == before; }))
            << "type " << family.type << ": Shift+Tab stops on " << focused();
    }
}

TEST(StatusPanels, RefreshCodesAndUnit)
{
    Rig s;
    s.data->Config.CfgAirTempUnit.value = 0;
    auto* status = s.Add(new BrisaGeneralpropertiesBpanel(s.host, s.node.get()));
    auto* info = s.Add(new BrisaInfopanel(s.host, s.node.get()));
    const sonvia::StatusReadings& r = status->Readings();
    EXPECT_EQ(r.temperatureCaption->GetLabel(), Utf8("Amplifier Temperature (°C)  :"));
    // Both values change without a refresh. Timer events need a running event loop, so what
    // changes in the next checks comes from the calls made there.
    s.data->Config.CfgAirTempUnit.value = 1;
    s.data->Config.CfgOverload.value = 1;
    // The temperature register waits for the timer; the supply register refreshes the
    // readings; a full refresh also relabels.
    status->UpdateFromDevice(5, 0, 1, 35);
    EXPECT_EQ(r.overload->GetLabel(), "Normal");
    status->UpdateFromDevice(5, 0, 1, 34);
    EXPECT_EQ(r.overload->GetLabel(), "OVERLOAD");
    EXPECT_EQ(r.temperatureCaption->GetLabel(), Utf8("Amplifier Temperature (°C)  :"));
    status->UpdateFromDevice(256, 256, 256, 256);
    EXPECT_EQ(r.temperatureCaption->GetLabel(), Utf8("Amplifier Temperature (°F)  :"));
    // The info sheet refreshes everything on its own timer.
    s.data->Config.CfgGroup.value = 7;
    EXPECT_TRUE(testkit::WaitFor([&] { return info->GetGroup()->GetLabel() == "7"; }));
    EXPECT_EQ(info->Readings().temperatureCaption->GetLabel(), Utf8("Amplifier Temperature (°F)  :"));
    EXPECT_TRUE(status->GetTimer().IsRunning());
}

// Meter strips

struct StripRig : Rig {
    // Both strips are tied to the first input and the first output by pointers to their level,
    // meter and compressor blocks. A test can therefore change a reading in the data and refresh
    // the strip.
    StripRig()
    {
        auto& in = data->Inputs[0];
        auto& out = data->Outputs[0];
        input = Add(new BrisaInputMeterpanel(host, &in.Level, &in.Vum, &in.Comp, node.get()));
        output = Add(new BrisaOutputMeterpanel(host, &out.Level, &out.Vum, &out.Comp, node.get()));
    }
    static std::vector<int> Lit(sonvia::VumMeter* bar) { return bar->GetBar()->LitLeds(); }
    BrisaInputMeterpanel* input = nullptr;
    BrisaOutputMeterpanel* output = nullptr;
};

// Both ends are included, so Leds(1, 5) gives five numbers. A start above the end gives an empty
// list.
std::vector<int> Leds(int from, int to)
{
    std::vector<int> leds;
    for (int n = from; n <= to; ++n)
        leds.push_back(n);
    return leds;
}

TEST(MeterStrips, ReadingsLightTheBars)
{
    struct Case {
        bool output;
        int reading;
        std::vector<int> lit;
    };
    // LED 16 doubles as the clip light. An input reading of 30 means clipping at level 30 - 17 =
    // 13, so LEDs 1 to 13 and LED 16 are lit and 14 and 15 stay dark.
    std::vector<int> clipAnd13 = Leds(1, 13);
    clipAnd13.push_back(16);
    // The clip range starts at 17 on inputs and at 16 on outputs, so 16 fills an input bar but
    // lights just the clip LED of an output bar. At 31 both bars are full.
    const Case cases[] = {
        {false, 16, Leds(1, 16)}, {false, 17, {16}}, {false, 30, clipAnd13}, {false, 31, Leds(1, 16)},
        {true, 15, Leds(1, 15)},  {true, 16, {16}},  {true, 31, Leds(1, 16)},
    };
    // One rig serves all rows, so a row such as 17 after 16 also checks that LEDs lit earlier go
    // out.
    StripRig s;
    for (const Case& c : cases) {
        sonvia::MeterStrip* strip = c.output ? static_cast<sonvia::MeterStrip*>(s.output) : s.input;
        strip->GetLevelBar()->GetBlock()->Reading.value = c.reading;
        strip->RefreshMeters();
        EXPECT_EQ(StripRig::Lit(strip->GetLevelBar()), c.lit) << c.output << " " << c.reading;
    }
    EXPECT_EQ(s.output->GetReductionBar()->GetId(), 20196);
    // Reduction: 16 lights all; 17 leaves the bar as it was.
    s.data->Inputs[0].Comp.Vum.Reading.value = 16;
    s.input->RefreshMeters();
    EXPECT_EQ(StripRig::Lit(s.input->GetReductionBar()), Leds(1, 16));
    s.data->Inputs[0].Comp.Vum.Reading.value = 17;
    s.input->RefreshMeters();
    EXPECT_EQ(StripRig::Lit(s.input->GetReductionBar()), Leds(1, 16));
}

TEST(MeterStrips, ModifiedDataAndClearing)
{
    StripRig s;
    s.data->Inputs[0].Vum.Reading.value = 5;
    s.data->Inputs[0].Comp.Vum.Reading.value = 4;
    s.input->RefreshMeters();
    // From here on the refresh must ignore the new readings 9 and 8, so the bars stay at 5 and 4.
    s.data->SetModifiedAll(true);
    s.data->Inputs[0].Vum.Reading.value = 9;
    s.data->Inputs[0].Comp.Vum.Reading.value = 8;
    s.input->RefreshMeters();
    EXPECT_EQ(StripRig::Lit(s.input->GetLevelBar()), Leds(1, 5));
    EXPECT_EQ(StripRig::Lit(s.input->GetReductionBar()), Leds(1, 4));
    // Clearing ignores the flag: strips and blocks to zero, the alarm bars stay.
    auto* alarm = s.Add(new BrisaAlarmMeterpanel(s.host, s.node.get()));
    // The mark is lifted for a moment so that the alarm strip can take in the supply value 12. It
    // is set again before clearing.
    s.data->SetModifiedAll(false);
    s.data->Config.CfgSupply.value = 12;
    alarm->UpdateFromDevice(256, 256, 256, 256);
    s.data->SetModifiedAll(true);
    s.input->ClearMeters();
    alarm->ClearMeters();
    EXPECT_TRUE(StripRig::Lit(s.input->GetLevelBar()).empty());
    EXPECT_TRUE(StripRig::Lit(s.input->GetReductionBar()).empty());
    EXPECT_EQ(s.data->Inputs[0].Vum.Reading.value, 0);
    EXPECT_EQ(s.data->Inputs[0].Comp.Vum.Reading.value, 0);
    EXPECT_EQ(alarm->GetSupplyBar()->GetValue(), 12);
    // Unlike the meter strips, the alarm strip obeys the mark when it clears. The same call now
    // brings its bar to 0.
    s.data->SetModifiedAll(false);
    alarm->ClearMeters();
    EXPECT_EQ(alarm->GetSupplyBar()->GetValue(), 0);
}

TEST(AlarmStrip, OverloadBarAndLiveRule)
{
    struct Case {
        int overload;
        bool live;
        int bar;
        const char* text;
    };
    // The overload bar has three states: 0 without a live node, 1 for normal and 2 for overload.
    // An off-line overload therefore reads as 0 and not as 2.
    const Case cases[] = {{0, true, 1, "Normal"}, {1, true, 2, "OVERLOAD"}, {1, false, 0, "---"}};
    for (const Case& c : cases) {
        Rig s;
        s.data->Config.CfgOverload.value = c.overload;
        s.data->Config.CfgGroup.value = 32;
        if (!c.live)
            s.Offline();
        auto* alarm = s.Add(new BrisaAlarmMeterpanel(s.host, s.node.get()));
        EXPECT_EQ(alarm->GetOverloadBar()->GetValue(), c.bar) << c.overload << c.live;
        EXPECT_EQ(alarm->GetReading(2)->GetLabel(), c.text) << c.overload << c.live;
        // The group label belongs to the identity part and keeps its value off line, while the
        // readings turn to dashes.
        EXPECT_EQ(alarm->GetIdentity(2)->GetLabel(), "32");
        EXPECT_TRUE(alarm->GetOverloadBar()->IsShown());
    }
    // A node that goes off line shows "---" at the next tick, not its last readings.
    Rig s;
    s.data->Config.CfgOverload.value = 1;
    auto* alarm = s.Add(new BrisaAlarmMeterpanel(s.host, s.node.get()));
    EXPECT_EQ(alarm->GetReading(2)->GetLabel(), "OVERLOAD");
    s.Offline();
    // Calling Tick directly runs one timer step at once, without waiting for the interval.
    alarm->Tick();
    EXPECT_EQ(alarm->GetReading(2)->GetLabel(), "---");
    EXPECT_EQ(alarm->GetIdentity(4)->GetLabel(), "---");
}

TEST(AlarmStrip, TimerRefreshesOnlyLiveRealNodes)
{
    for (int dataState : {CDeviceNode::kVirtual, CDeviceNode::kDemo}) {
        Rig s;
        s.node->SetDataState(dataState);
        auto* alarm = s.Add(new BrisaAlarmMeterpanel(s.host, s.node.get()));
        // These values arrive after the panel was built. On a virtual or demo node the tick must
        // leave the first display as it was, with no group, an empty bar and dashes.
        s.data->Config.CfgGroup.value = 9;
        s.data->Config.CfgSupply.value = 7;
        alarm->Tick();
        EXPECT_EQ(alarm->GetIdentity(2)->GetLabel(), "Not Assigned") << dataState;
        EXPECT_EQ(alarm->GetSupplyBar()->GetValue(), 0) << dataState;
        EXPECT_EQ(alarm->GetReading(0)->GetLabel(), "---") << dataState;
    }
    Rig s;
    auto* alarm = s.Add(new BrisaAlarmMeterpanel(s.host, s.node.get()));
    s.data->Config.CfgGroup.value = 9;
    // The counterpart on a real node waits for the timer itself, which also proves that the panel
    // starts it.
    EXPECT_TRUE(testkit::WaitFor([&] { return alarm->GetIdentity(2)->GetLabel() == "9"; }));
}

TEST(AlarmStrip, TypesWithoutStatusShowOnlyTheIdentity)
{
    // These types keep the alarm strip for its identity labels. The bar and the overload text are
    // hidden and not merely left blank.
    for (int type : {40, 45}) {
        Rig s(type);
        auto* alarm = s.Add(new BrisaAlarmMeterpanel(s.host, s.node.get()));
        EXPECT_FALSE(alarm->GetSupplyBar()->IsShown()) << type;
        EXPECT_FALSE(alarm->GetReading(2)->IsShown()) << type;
        EXPECT_TRUE(alarm->GetIdentity(0)->IsShown()) << type;
    }
}

} // namespace

namespace {

// The panels of a loudspeaker of the type on a test frame, in two rows.
void ShootPanels(int type, const std::string& name)
{
    // The data is filled in before the panels are built, so most of them show it from the start.
    // An air temperature code of 55 stands for 25 °C, and the output reading of 22 lies in the
    // clip range, at level 22 - 16 = 6.
    Rig s(type);
    s.data->Config.CfgOverload.value = 1;
    s.data->Config.CfgSupply.value = 12;
    s.data->Config.CfgAmpTemp.value = 6;
    s.data->Config.CfgFwRelease.value = 12;
    s.data->Config.CfgGroup.value = 3;
    s.data->Config.CfgAirTemp.value = 55;
    s.data->Config.Name.SetName("Stage L");
    s.data->Inputs[0].Vum.Reading.value = 12;
    s.data->Inputs[0].Comp.Vum.Reading.value = 4;
    s.data->Outputs[0].Vum.Reading.value = 22;
    s.data->Outputs[0].Comp.Vum.Reading.value = 9;
    s.main.options.m_accessLevel = 3;
    auto* rows = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    rows->Add(top);
    rows->Add(bottom);
    // Replaces the host's own sizer, which wxWidgets then deletes. The panels are put into the two
    // rows directly, since Rig::Add would place them below both rows.
    s.host->SetSizer(rows);
    auto* identity = new BrisaGeneralpropertiesApanel(s.host, s.node.get());
    identity->UpdateFromDevice(5, 256, 256, 256);
    top->Add(identity, 0, wxALL, 4);
    top->Add(new BrisaEnvironmentalpanel(s.host, s.node.get()), 0, wxALL, 4);
    top->Add(new BrisaFirmwareReleasepanel(s.host, s.node.get()), 0, wxALL, 4);
    top->Add(new BrisaGeneralpropertiesBpanel(s.host, s.node.get()), 0, wxALL, 4);
    auto& in = s.data->Inputs[0];
    auto& out = s.data->Outputs[0];
    auto* input = new BrisaInputMeterpanel(s.host, &in.Level, &in.Vum, &in.Comp, s.node.get());
    auto* output = new BrisaOutputMeterpanel(s.host, &out.Level, &out.Vum, &out.Comp, s.node.get());
    // The strips take in their readings on a refresh, so both are refreshed before the picture is
    // taken.
    input->RefreshMeters();
    output->RefreshMeters();
    bottom->Add(input, 0, wxALL, 4);
    bottom->Add(output, 0, wxALL, 4);
    bottom->Add(new BrisaAlarmMeterpanel(s.host, s.node.get()), 0, wxALL, 4);
    bottom->Add(new BrisaInfopanel(s.host, s.node.get()), 0, wxALL, 4);
    s.host->Layout();
    s.frame->SendSizeEvent();
    // The panels must have been painted before the shot, or the picture could show them blank or
    // half drawn.
    EXPECT_TRUE(testkit::WaitForPaint(s.host));
    testkit::Settle();
    const std::string path = testkit::SaveShot(s.frame, name);
    EXPECT_FALSE(path.empty());
    const wxString shots = "/work/wt/shots";
    // The extra copy is made when the folder exists and is skipped elsewhere, so the test does not
    // depend on it.
    if (wxFileName::DirExists(shots))
        wxCopyFile(path, shots + "/" + name + ".png");
}

} // namespace

TEST(StatusPanelShots, Satellite)
{
    ShootPanels(32, "status-panels-satellite");
}

// Shows the layout of a type without supply and overload readings, where the alarm strip and the
// info sheet hide part of their rows.
TEST(StatusPanelShots, Type40)
{
    ShootPanels(40, "status-panels-type40");
}

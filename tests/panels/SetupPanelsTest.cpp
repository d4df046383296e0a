/*
 * Builds setup panels for amplifier nodes (types 70 and 72) and processor nodes (64 and 65) on a
 * recording network, drives their controls with synthetic events and checks what follows. Most
 * checks sit in a table of named cases, and each case gets a fresh fixture, so nothing carries
 * over between them. Within a case an edit goes through the panel's own event handler into the
 * node's live data and, where it applies, out as a recorded register write, setup image,
 * notification or message box. The later tests cover creation by class name, pictures of whole
 * panel groups, and the ganging box rules computed without any window. Order matters inside a
 * case: data set before a panel is built is what it first shows, and data changed afterwards needs
 * a refresh call.
 */
#include <gtest/gtest.h>

#include <functional>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "PanelsKit.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "panels/common/NodeReadings.h"
#include "panels/common/ValueField.h"
#include "panels/device/ChannelNamePanel.h"
#include "panels/device/ChannelPairPanel.h"
#include "panels/device/ChannelSelectionPanel.h"
#include "panels/device/DeviceInfoPanels.h"
#include "panels/device/EnvironmentPanel.h"
#include "panels/device/GangingPanels.h"
#include "panels/device/IdentityPanel.h"
#include "panels/device/RoutingPanels.h"
#include "panels/level/MeterStrips.h"
#include "panels/preset/PresetPanels.h"
#include "support/Boxes.h"
#include "widgets/GuiKit.h"
#include "widgets/zwxSpinButton.h"
#include "widgets/zwxVumBar.h"

namespace {

// Page high, page low, register and value of a recorded write.
using Reg = std::vector<int>;

// An amplifier or processor node of the type on the recording network, a shown frame to
// build the panels on and the hook that answers their message boxes.
struct Rig : panelstest::PanelsFixture {
    // Starts from a permissive state: access level 3 and preset kind 3, one of the kinds at which
    // the amplifier's pair controls are enabled. A case that needs a restriction sets it itself
    // and then calls ApplyAccessState.
    explicit Rig(int type) : PanelsFixture(type)
    {
        main.options.m_accessLevel = 3;
        // Must come before any use of Amp, Lm or SetPresetKind, which all go through this pointer.
        data = node->GetLiveData();
        data->SetPresetKind(3);
    }
    // The cast is to a reference, so asking for the wrong family throws std::bad_cast rather than
    // giving a null pointer. Types 70 and 72 go with Amp, 64 and 65 with Lm.
    CRuvoDeviceData& Amp() { return dynamic_cast<CRuvoDeviceData&>(*data); }
    CLmDeviceData& Lm() { return dynamic_cast<CLmDeviceData&>(*data); }
    template <class P>
    P* Add(P* panel)
    {
        // The panel must have been constructed with host as its parent, since a sizer places only
        // children of its own window. The sizer does not own the panel; the parent window deletes
        // it.
        host->GetSizer()->Add(panel, 0, wxALL, 4);
        host->Layout();
        return panel;
    }
    // The register writes since the last call, without nickname and byte count.
    std::vector<Reg> Regs()
    {
        // A recorded write {5, 0, 1, 26, 3, 1} comes back as {0, 1, 26, 3}. The nickname at index
        // 0 and the byte count at index 5 are dropped.
        std::vector<Reg> regs;
        for (const auto& w : Writes())
            regs.push_back({w[1], w[2], w[3], w[4]});
        // Clearing here is what lets a case call Regs several times and compare only the writes of
        // its latest step.
        ClearWrites();
        return regs;
    }
    // Picks a list entry as the user does.
    static void Pick(wxControlWithItems* list, int position)
    {
        // SetSelection sends no event in wxWidgets, so the panel's handler would not run without
        // the event built below.
        list->SetSelection(position);
        // The panels use both list kinds and each has its own event type. Sending the wrong one
        // would reach no handler, and the case would see no writes.
        const bool choice = dynamic_cast<wxComboBox*>(list) == nullptr;
        wxCommandEvent event(choice ? wxEVT_CHOICE : wxEVT_COMBOBOX, list->GetId());
        event.SetInt(position);
        event.SetEventObject(list);
        // The handler runs before this call returns, so the caller can check data and writes
        // straight away.
        list->ProcessWindowEvent(event);
    }
    static void Click(wxCheckBox* box, bool value)
    {
        // As with the lists, setting the value from code raises no event, so the click has to be
        // sent separately.
        box->SetValue(value);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetInt(value);
        event.SetEventObject(box);
        box->ProcessWindowEvent(event);
    }
    static void Type(wxTextCtrl* field, const wxString& text)
    {
        // The text alone does not commit an entry here; the Enter event that follows stands for
        // the user's confirmation.
        field->SetValue(text);
        wxCommandEvent event(wxEVT_TEXT_ENTER, field->GetId());
        event.SetEventObject(field);
        field->ProcessWindowEvent(event);
    }
    // The 12 stored characters.
    static wxString Stored(const CBaseName& name) { return name.GetName(); }

    // Borrowed from the node and valid as long as the node keeps this live data object. It is set
    // in the constructor body.
    CDeviceData* data = nullptr;
    // Answers message boxes with the value in answer, and records the text and title joined by a
    // bar as well as the style. Set answer before the action that opens the box.
    sonvia::test::Boxes boxes;
};

// One table row: the name shown in failure messages, the device type the fixture is built for, and
// the body that runs on it.
struct Case {
    const char* name;
    int type;
    std::function<void(Rig&)> run;
};

// Checked as a mask, so a box may carry further style bits such as an icon. No must be the default
// button, because a Yes overwrites channel data.
constexpr int kConfirmStyle = wxYES_NO | wxNO_DEFAULT;

// The table is filled during static initialisation, before a window can exist, so panels may be
// made only inside the lambdas. An ASSERT that fails leaves just its own lambda, and the cases
// after it still run.
const Case kCases[] = {
    {"bridge on pair 1-2 after Yes", 72,
     [](Rig& s) {
         // Built before the values are set, which shows that the copy takes the data as they are
         // at the moment of the Yes and not as they were at construction.
         auto* pair = s.Add(new RuvoConfigCh12panel(s.host, s.node.get(), 21022));
         CRuvoDeviceData& amp = s.Amp();
         amp.Inputs[0].Level.Level.value = 33;
         amp.Outputs[0].Level.Level.value = 44;
         amp.Inputs[1].Name.SetName("second");
         s.boxes.answer = wxID_YES;
         // Position 2 is bridge, 1 is parallel and 0 is stereo.
         Rig::Pick(pair->GetModeCombo(), 2);
         // Bridging writes the mode to register 14 and then sets both ganging registers, 15 and
         // 16, to 1. The copied levels and name cause no register write of their own.
         EXPECT_EQ(s.Regs(), (std::vector<Reg>{{0, 2, 14, 2}, {0, 2, 15, 1}, {0, 2, 16, 1}}));
         ASSERT_EQ(s.boxes.messages.size(), 1u);
         EXPECT_EQ(s.boxes.messages[0],
                   "This option will change many datas on channels.\n\nDo you CONFIRM to proceed?|Exit Sonvia");
         EXPECT_EQ(s.boxes.styles[0] & kConfirmStyle, kConfirmStyle);
         // The first channel is the source: 33 and 44 were set on channel 1 only and must now
         // stand on channel 2 as well.
         EXPECT_EQ(amp.Inputs[1].Level.Level.value, 33);
         EXPECT_EQ(amp.Outputs[1].Level.Level.value, 44);
         EXPECT_EQ(Rig::Stored(amp.Inputs[1].Name), "second      ");
         // Both inputs take source 2 in a bridged pair, where stereo gives them 0 and 1.
         EXPECT_EQ(amp.Inputs[0].Routing.Routing.value, 2);
         EXPECT_EQ(amp.Inputs[1].Routing.Routing.value, 2);
         // The ganging boxes disappear because a bridged pair is ganged by definition; the write
         // above has already set both flags.
         EXPECT_FALSE(pair->GetInputBox()->IsShown());
         EXPECT_FALSE(pair->GetOutputBox()->IsShown());
         EXPECT_EQ(s.data->GetPresetModified(), 1);
     }},
    {"parallel on pair 1-2 and stereo back", 72,
     [](Rig& s) {
         auto* pair = s.Add(new RuvoConfigCh12panel(s.host, s.node.get(), 21022));
         s.boxes.answer = wxID_YES;
         Rig::Pick(pair->GetModeCombo(), 1);
         // Parallel writes the mode alone, without the ganging registers that bridge adds, so the
         // ganging boxes stay visible for the user to set.
         EXPECT_EQ(s.Regs(), (std::vector<Reg>{{0, 2, 14, 1}}));
         EXPECT_EQ(s.Amp().Inputs[0].Routing.Routing.value, 2);
         EXPECT_EQ(s.Amp().Inputs[1].Routing.Routing.value, 2);
         EXPECT_TRUE(pair->GetInputBox()->IsShown());
         // The answer is still Yes from above. Going back to stereo undoes the shared source 2 and
         // gives each input its own again.
         Rig::Pick(pair->GetModeCombo(), 0);
         EXPECT_EQ(s.Amp().Inputs[0].Routing.Routing.value, 0);
         EXPECT_EQ(s.Amp().Inputs[1].Routing.Routing.value, 1);
     }},
    {"bridge on pair 3-4", 72,
     [](Rig& s) {
         // This panel takes no id argument and brings its own, unlike the panel for pair 1-2.
         auto* pair = s.Add(new RuvoConfigCh34panel(s.host, s.node.get()));
         EXPECT_EQ(pair->GetId(), 21023);
         s.boxes.answer = wxID_YES;
         Rig::Pick(pair->GetModeCombo(), 2);
         // The registers are those of pair 1-2 moved up by three: 17 for the mode, 18 and 19 for
         // the ganging flags.
         EXPECT_EQ(s.Regs(), (std::vector<Reg>{{0, 2, 17, 2}, {0, 2, 18, 1}, {0, 2, 19, 1}}));
         EXPECT_FALSE(pair->GetInputBox()->IsShown());
     }},
    {"No restores the control and the data", 72,
     [](Rig& s) {
         auto* pair = s.Add(new RuvoConfigCh12panel(s.host, s.node.get(), 21022));
         s.boxes.answer = wxID_NO;
         // The control already shows bridge when the question appears, so after a No the panel has
         // to set the old position again itself.
         Rig::Pick(pair->GetModeCombo(), 2);
         Rig::Click(pair->GetInputBox(), true);
         EXPECT_TRUE(s.Regs().empty());
         EXPECT_EQ(pair->GetModeCombo()->GetSelection(), 0);
         EXPECT_FALSE(pair->GetInputBox()->GetValue());
         EXPECT_EQ(s.Amp().Ch12Mode.value, 0);
         EXPECT_EQ(s.Amp().Ch12InGang.value, 0);
         // One question for the mode and one for the box. The refusal of the first does not
         // suppress the second.
         EXPECT_EQ(s.boxes.messages.size(), 2u);
     }},
    {"clearing a ganging box writes 0 and copies nothing", 72,
     [](Rig& s) {
         // Set before the panel is built, so that the box starts ticked and there is something to
         // clear.
         s.Amp().Ch12OutGang.value = 1;
         s.Amp().Outputs[0].Level.Level.value = 44;
         // The two levels differ on purpose. If clearing copied channel 1 to channel 2, the 7
         // would turn into 44.
         s.Amp().Outputs[1].Level.Level.value = 7;
         auto* pair = s.Add(new RuvoConfigCh12panel(s.host, s.node.get(), 21022));
         EXPECT_TRUE(pair->GetOutputBox()->GetValue());
         s.boxes.answer = wxID_YES;
         Rig::Click(pair->GetOutputBox(), false);
         EXPECT_EQ(s.Regs(), (std::vector<Reg>{{0, 2, 16, 0}}));
         EXPECT_EQ(s.Amp().Outputs[1].Level.Level.value, 7);
     }},
    {"pair controls disabled unless the preset kind is 3, 11 or 12", 72,
     [](Rig& s) {
         // Covers the three allowed kinds and a neighbour or gap around them. Each kind gets a new
         // panel, so the state seen is the one applied at construction.
         for (int kind : {0, 3, 5, 11, 12, 13}) {
             s.data->SetPresetKind(kind);
             auto* pair = s.Add(new RuvoConfigCh12panel(s.host, s.node.get(), 21022));
             const bool allowed = kind == 3 || kind == 11 || kind == 12;
             EXPECT_EQ(pair->GetModeCombo()->IsEnabled(), allowed) << kind;
             EXPECT_EQ(pair->GetInputBox()->IsEnabled(), allowed) << kind;
             EXPECT_TRUE(pair->GetOutputBox()->IsShown()) << kind;
             // Destroying a child window deletes it at once and detaches it from the sizer, so the
             // panels do not pile up on the host.
             pair->Destroy();
         }
     }},
    {"channel selection follows the pairs", 72,
     [](Rig& s) {
         // Pair 1-2 is bridged by its mode, while pair 3-4 is only ganged on the input side, to
         // show the two different treatments.
         s.Amp().Ch12Mode.value = 2;
         s.Amp().Ch34InGang.value = 1;
         auto* sel = s.Add(new RuvoxChannelSelectionpanel(s.host, s.node.get(), false, 2));
         EXPECT_EQ(sel->GetLabel(0)->GetLabel(), "Ch1+2");
         // A bridged pair is picked through its first radio button, which then carries the joint
         // label. A ganged pair keeps both buttons and only gains the text.
         EXPECT_FALSE(sel->GetRadio(1)->IsShown());
         EXPECT_EQ(sel->GetPairText(0)->GetLabel(), "Bridge");
         EXPECT_EQ(sel->GetPairText(1)->GetLabel(), "Ganged");
         EXPECT_TRUE(sel->GetRadio(3)->IsShown());
         // Channel indexes start at 0, so this picks the third channel.
         sel->SelectChannel(2);
         EXPECT_TRUE(sel->GetRadio(2)->GetValue());
         EXPECT_EQ(sel->GetSelection(), 2);
         // A two-channel amplifier never shows channels 3 and 4; the output side's flags.
         auto* two = s.Add(new RuvoxChannelSelectionpanel(s.host, s.node.get(), true, 1));
         // The last constructor argument is the number of channel pairs. With 1, the controls of
         // channels 3 and 4 exist but stay hidden, so the getters can still be used.
         EXPECT_FALSE(two->GetRadio(2)->IsShown());
         EXPECT_FALSE(two->GetLabel(3)->IsShown());
         // The input ganging flag set on pair 3-4 must not show here; the text is blank spaces and
         // not an empty label.
         EXPECT_EQ(two->GetPairText(1)->GetLabel(), "      ");
     }},
    {"amplifier names padded, trimmed, cut at 12", 72,
     [](Rig& s) {
         // The third argument picks the side, 0 for inputs and 1 for outputs; the flag after it
         // tells whether there are four channels or two.
         auto* in = s.Add(new RuvoChannelNamepanel(s.host, s.node.get(), 0, true, 21020));
         auto* out = s.Add(new RuvoChannelNamepanel(s.host, s.node.get(), 1, true, 21021));
         // Reset so that the 1 checked below can come only from the names entered here.
         s.data->SetPresetModified(0);
         Rig::Type(in->GetField(0), "ABCDEFGHIJKL");
         EXPECT_EQ(in->GetField(0)->GetValue(), "ABCDEFGHIJKL");
         // Fourteen characters go in and the last two, M and N, are dropped. The field is
         // bypassed, so the cut has to happen when the name is stored.
         in->SetChannelName(0, 1, "ABCDEFGHIJKLMN");
         EXPECT_EQ(Rig::Stored(s.Amp().Inputs[1].Name), "ABCDEFGHIJKL");
         Rig::Type(out->GetField(3), " Sub  ");
         // Only trailing blanks are treated as padding. The leading blank survives, and the four
         // characters are filled up to 12 in storage but shown without the filling.
         EXPECT_EQ(Rig::Stored(s.Amp().Outputs[3].Name), " Sub        ");
         EXPECT_EQ(out->GetField(3)->GetValue(), " Sub");
         // The mends: a name marks the preset modified and goes down in the setup image
         // (once per name taken), no register written.
         EXPECT_EQ(s.data->GetPresetModified(), 1);
         const auto images = s.shell.rec.Of("DownloadSetupImage");
         // Two images for three names: the typed entries send one each, while the direct
         // SetChannelName call only stores.
         ASSERT_EQ(images.size(), 2u);
         EXPECT_EQ(images[0].args,
                   (std::vector<int>{5, CRuvoDeviceData::kSetupImageSize + 1, CRuvoDeviceData::kSetupImageSize}));
         // Names travel in the image alone, so a register write here would mean that the panel
         // sends the same change twice.
         EXPECT_TRUE(s.Regs().empty());
         // A refresh code of input 1 leaves the output panel alone.
         const wxString shown = out->GetField(0)->GetValue();
         // Both names change behind the panels' backs. Only a refresh that concerns a panel may
         // bring the new text into its fields.
         s.Amp().Outputs[0].Name.SetName("changed");
         s.Amp().Inputs[0].Name.SetName("in one");
         out->UpdateFromDevice(5, 1, 1, 0);
         in->UpdateFromDevice(5, 1, 1, 0);
         EXPECT_EQ(out->GetField(0)->GetValue(), shown);
         EXPECT_EQ(in->GetField(0)->GetValue(), "in one");
     }},
    {"two-channel amplifier names", 70,
     [](Rig& s) {
         // The false flag makes it a two-channel panel. Fields 2 and 3 are hidden and not left
         // out, so indexes mean the same for both amplifier sizes.
         auto* in = s.Add(new RuvoChannelNamepanel(s.host, s.node.get(), 0, false, 21218));
         EXPECT_FALSE(in->GetField(2)->IsShown());
         EXPECT_FALSE(in->GetCaption(3)->IsShown());
         EXPECT_TRUE(in->GetField(1)->IsShown());
     }},
    {"processor names", 65,
     [](Rig& s) {
         auto* names = s.Add(new LmChannelNamepanel(s.host, s.node.get()));
         EXPECT_EQ(names->GetId(), 22021);
         s.data->SetPresetModified(0);
         // The fields run through both inputs first and then the six outputs, so field 4 is
         // Outputs[2].
         Rig::Type(names->GetField(4), "Mids");
         EXPECT_EQ(Rig::Stored(s.Lm().Outputs[2].Name), "Mids        ");
         EXPECT_EQ(s.data->GetPresetModified(), 1);
         // The name reaches the connected device in the setup image, which holds it.
         const auto images = s.shell.rec.Of("DownloadSetupImage");
         ASSERT_EQ(images.size(), 1u);
         EXPECT_EQ(images[0].args, (std::vector<int>{5, CLmDeviceData::kSetupImageSize + 1, CLmDeviceData::kSetupImageSize}));
         // Corrupted data keep their preset status and send nothing.
         s.node->SetCorrupted(true);
         // Cleared again so that a mark set in spite of the corrupted state would show.
         s.data->SetPresetModified(0);
         Rig::Type(names->GetField(0), "Left");
         EXPECT_EQ(Rig::Stored(s.Lm().Inputs[0].Name), "Left        ");
         EXPECT_EQ(s.data->GetPresetModified(), 0);
         // Still the one image from the first name. The typed text is kept in the local data even
         // though nothing is sent.
         EXPECT_EQ(s.shell.rec.Of("DownloadSetupImage").size(), 1u);
         // Level 4: the input captions stay without fields; outputs go entirely.
         s.main.options.m_accessLevel = 4;
         // Changing the options does nothing by itself; the panel reads them only when this is
         // called.
         names->ApplyAccessState(s.main.options);
         EXPECT_TRUE(names->GetCaption(0)->IsShown());
         EXPECT_FALSE(names->GetField(0)->IsShown());
         EXPECT_FALSE(names->GetCaption(2)->IsShown());
         // Boot-loader mode: fields disabled, "Out 1" to "Out 4" captions hidden.
         s.main.options.m_accessLevel = 3;
         s.node->SetBootLoader(true);
         names->ApplyAccessState(s.main.options);
         // Field 7 is the last output. The captions of fields 2 to 5 are hidden in this mode,
         // while those of the inputs and of the last two outputs stay.
         EXPECT_FALSE(names->GetField(7)->IsEnabled());
         EXPECT_FALSE(names->GetCaption(5)->IsShown());
         EXPECT_TRUE(names->GetCaption(6)->IsShown());
         EXPECT_TRUE(names->GetCaption(1)->IsShown());
     }},
    {"processor trim", 65,
     [](Rig& s) {
         auto* trim = s.Add(new LmDigitalInputTrimpanel(s.host, s.node.get()));
         wxControlWithItems* list = trim->GetList();
         // The list runs downwards: position p stands for the value 15 - p. The default at
         // position 3 therefore reads 12, and the last position is 0.
         ASSERT_EQ(list->GetCount(), 16u);
         EXPECT_EQ(list->GetString(0), "15");
         EXPECT_EQ(list->GetString(15), "0");
         EXPECT_EQ(list->GetSelection(), 3);
         EXPECT_EQ(list->GetStringSelection(), "12");
         EXPECT_TRUE(list->IsEnabled());
         // Set to 1 so that the clearing checked below is visible.
         s.data->SetPresetModified(1);
         // Position 0 is the value 15. The write carries the value and not the position, which is
         // why register 43 receives 15.
         Rig::Pick(list, 0);
         EXPECT_EQ(s.Regs(), (std::vector<Reg>{{0, 1, 43, 15}}));
         // As given: a trim change clears the preset's modified mark.
         EXPECT_EQ(s.data->GetPresetModified(), 0);
         s.node->SetBootLoader(true);
         trim->ApplyAccessState(s.main.options);
         EXPECT_FALSE(list->IsEnabled());
     }},
    {"no trim on the four-output processor", 64,
     [](Rig& s) {
         // The control is still created on type 64 and only hidden, so GetList and GetTitle may be
         // used on both processor types.
         auto* trim = s.Add(new LmDigitalInputTrimpanel(s.host, s.node.get()));
         EXPECT_FALSE(trim->GetList()->IsShown());
         EXPECT_FALSE(trim->GetTitle()->IsShown());
     }},
    {"input source and meter tap", 65,
     [](Rig& s) {
         auto* source = s.Add(new LmInputRoutingpanel(s.host, s.node.get()));
         auto* tap = s.Add(new LmRoutingOutMeterspanel(s.host, s.node.get()));
         EXPECT_EQ(tap->GetList()->GetStringSelection(), "Post-Mute");
         // A single write to register 32 switches the device, but the local routing of both inputs
         // has to follow, because other panels read it from there.
         Rig::Pick(source->GetList(), 1);
         EXPECT_EQ(source->GetList()->GetStringSelection(), "Digital Input");
         EXPECT_EQ(s.Regs(), (std::vector<Reg>{{0, 1, 32, 1}}));
         EXPECT_EQ(s.Lm().Inputs[0].Routing.Routing.value, 1);
         EXPECT_EQ(s.Lm().Inputs[1].Routing.Routing.value, 1);
         // Two picks give two writes in the order made; nothing is merged or held back.
         Rig::Pick(tap->GetList(), 0);
         Rig::Pick(tap->GetList(), 1);
         EXPECT_EQ(s.Regs(), (std::vector<Reg>{{0, 1, 50, 0}, {0, 1, 50, 1}}));
         // Level 1 outside the editable kinds: shown, disabled; advanced level 2 enables.
         s.data->SetPresetKind(0);
         // Restricted access here disables the list without hiding it, so the current source stays
         // readable.
         s.main.options.m_accessLevel = 1;
         source->ApplyAccessState(s.main.options);
         EXPECT_TRUE(source->GetList()->IsShown());
         EXPECT_FALSE(source->GetList()->IsEnabled());
         // Advanced mode at level 2 opens the tap list even with preset kind 0. The output source
         // lists stay disabled under the same settings, as the next case shows.
         s.main.options.m_accessLevel = 2;
         s.main.options.m_advancedMode = 1;
         tap->ApplyAccessState(s.main.options);
         EXPECT_TRUE(tap->GetList()->IsEnabled());
     }},
    {"output sources", 65,
     [](Rig& s) {
         // There is one list per output, numbered from 0. The defaults alternate between the
         // inputs: output 1 on A, output 2 on B.
         auto* outputs = s.Add(new LmOutputRoutingpanel(s.host, s.node.get()));
         wxControlWithItems* second = outputs->GetList(1);
         ASSERT_EQ(second->GetCount(), 3u);
         EXPECT_EQ(second->GetString(0), "Input A");
         EXPECT_EQ(second->GetString(1), "Input B");
         EXPECT_EQ(second->GetString(2), "Input A+B");
         EXPECT_EQ(outputs->GetList(0)->GetSelection(), 0);
         EXPECT_EQ(second->GetSelection(), 1);
         Rig::Pick(second, 2);
         // Output pages start at 0x11, so the second output is 0x12. Here the list position is
         // itself the value written.
         EXPECT_EQ(s.Regs(), (std::vector<Reg>{{0x12, 0x01, 0, 2}}));
         EXPECT_EQ(s.Lm().Outputs[1].Routing.Routing.value, 2);
         s.data->SetPresetKind(0);
         s.main.options.m_accessLevel = 2;
         s.main.options.m_advancedMode = 1;
         outputs->ApplyAccessState(s.main.options);
         // Level and advanced mode do not help here: with preset kind 0 the output sources remain
         // locked.
         EXPECT_FALSE(second->IsEnabled());
     }},
    {"routing diagram", 65,
     [](Rig& s) {
         auto* diagram = s.Add(new LmDisplayRoutingpanel(s.host, s.node.get(), wxSize(100, 100)));
         const sonvia::RoutingLayout& layout = diagram->GetLayout();
         // One mark per output, 12 pixels apart from y 20 down to 80. The x tells the source: 40
         // for input A and 60 for input B, so the alternating defaults zigzag.
         EXPECT_EQ(layout.Marks(), (std::vector<wxPoint>{{40, 20}, {60, 32}, {40, 44}, {60, 56}, {40, 68}, {60, 80}}));
         for (const wxRect& stub : layout.stubs)
             EXPECT_EQ(stub.x, 30);
         EXPECT_EQ(diagram->GetCaption(), "Analog input");
         // A source without a bus draws no line.
         const auto odd = LmDisplayRoutingpanel::ComputeLayout(wxSize(100, 100), {2, 7, 0, 0, 0, 0});
         // Source 7 has no bus, so the second output is left out and five of the six marks remain.
         EXPECT_EQ(odd.Marks().size(), 5u);
         // Source 2, the sum of both inputs, lies at x 50, midway between A at 40 and B at 60.
         EXPECT_EQ(odd.Marks()[0], wxPoint(50, 20));
         s.Lm().Config.CfgInputSource.value = 2;
         // The diagram keeps what it last read, so a direct change to the data shows only after
         // this call.
         diagram->ReadRouting();
         EXPECT_EQ(diagram->GetCaption(), "An+Dig input");
         EXPECT_TRUE(testkit::WaitForPaint(diagram));
     }},
    {"identity of a virtual amplifier: lower ID refused, a free one taken silently", 72,
     [](Rig& s) {
         // The state must be virtual before the panel is built, since both the network caption and
         // the editable ID field depend on it.
         s.node->SetDataState(CDeviceNode::kVirtual);
         s.data->SetConfigValue23(5);
         auto* id = s.Add(new RuvoGeneralpropertiesApanel(s.host, s.node.get(), 21016));
         EXPECT_EQ(id->GetId(), 21016);
         EXPECT_EQ(id->GetNetworkCaption()->GetLabel(), "Virtual Device (5)");
         EXPECT_EQ(id->GetDeviceIdField()->GetValue(), "5");
         EXPECT_TRUE(id->GetDeviceIdField()->IsEnabled());
         // A refused ID leaves the node untouched and the old number is written back. The restored
         // text has a leading blank that the first display did not have.
         Rig::Type(id->GetDeviceIdField(), "254");
         EXPECT_EQ(id->GetDeviceIdField()->GetValue(), " 5");
         EXPECT_EQ(s.boxes.messages, (std::vector<wxString>{"Use a lower ID number!|Change ID code."}));
         // An accepted ID has to reach three places together: the node's nickname, the stored
         // config value and the caption. If they drifted apart the device would show one address
         // and answer to another.
         Rig::Type(id->GetDeviceIdField(), "9");
         EXPECT_EQ(s.node->GetNickname(), 9);
         EXPECT_EQ(s.data->GetConfigValue23(), 9);
         EXPECT_EQ(id->GetNetworkCaption()->GetLabel(), "Virtual Device (9)");
         // Nothing announced.
         EXPECT_TRUE(s.TakeNotes().empty());
         // Still only the message about 254; the accepted ID opened no box.
         EXPECT_EQ(s.boxes.messages.size(), 1u);
     }},
    {"processor group 3 to this device only, preset then not modified", 65,
     [](Rig& s) {
         auto* id = s.Add(new LmGeneralpropertiesApanel(s.host, s.node.get()));
         EXPECT_EQ(id->GetId(), 22018);
         // Position 0 is followed by groups 1 to 32, so a list position equals its group number.
         EXPECT_EQ(id->GetGroupList()->GetCount(), 33u);
         EXPECT_EQ(id->GetGroupList()->GetString(3), "Group 3: ");
         // Drops what construction may have posted, so that the final check sees only the note of
         // this edit.
         s.TakeNotes();
         s.data->SetPresetModified(1);
         Rig::Pick(id->GetGroupList(), 3);
         // Compared in full, with the nickname, because the point is the addressee: the write goes
         // to device 5 alone and not to a group.
         EXPECT_EQ(s.Writes(), (std::vector<panelstest::Write>{{5, 0, 1, 26, 3, 1}}));
         EXPECT_EQ(s.node->GetGroup(), 3);
         EXPECT_EQ(s.data->GetConfigValue3(), 3);
         // The mark set to 1 above is cleared: assigning a group belongs to the device's
         // configuration and does not count as an edit of the preset.
         EXPECT_EQ(s.data->GetPresetModified(), 0);
         EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"CONFIG;GROUP"}));
     }},
    {"amplifier temperature 25 to register 41 and every delay block", 72,
     [](Rig& s) {
         auto* env = s.Add(new RuvoEnvironmentalpanel(s.host, s.node.get(), 21017));
         EXPECT_EQ(env->GetId(), 21017);
         EXPECT_EQ(env->Value().Box()->GetId(), 21089);
         s.TakeNotes();
         Rig::Type(env->Value().Box(), "25");
         // Temperatures are stored with an offset of 30, so 25 degrees Celsius becomes 55, just as
         // the stored 50 reads as 20. The device gets one write, whatever the number of delay
         // blocks.
         EXPECT_EQ(s.Regs(), (std::vector<Reg>{{0, 1, 41, 55}}));
         EXPECT_EQ(env->Value().Box()->GetValue(), wxString::FromUTF8("25°C"));
         // The delay blocks convert samples to lengths with their own temperature, so each local
         // copy has to follow or their displays would use the old speed of sound.
         for (int i = 0; i < 4; ++i) {
             EXPECT_EQ(s.Amp().Inputs[i].Delay.Temp.value, 55) << i;
             EXPECT_EQ(s.Amp().Outputs[i].Delay.Temp.value, 55) << i;
         }
         EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"ENVIRONMENT;TEMP"}));
     }},
    {"processor temperature: the other unit refused, steps follow the temperature", 65,
     [](Rig& s) {
         s.main.options.m_accessLevel = 0;
         // Hides only the unit parameter at the lowest access level. The step buttons must go by
         // the temperature's own flag and stay visible.
         s.Lm().Config.CfgAirTempUnit.GlobalInfo.visible = 0;
         s.Lm().Config.CfgAirTemp.value = 50;
         auto* env = s.Add(new LmEnvironmentalpanel(s.host, s.node.get()));
         EXPECT_EQ(env->GetId(), 22019);
         EXPECT_TRUE(env->Value().Up()->IsShown());
         EXPECT_TRUE(env->Value().Down()->IsShown());
         EXPECT_FALSE(env->GetUnitList()->IsShown());
         s.TakeNotes();
         // The number alone would match the current 20 degrees Celsius, but the foreign unit
         // rejects the whole entry. Nothing is written and the old text returns, yet the
         // notification is still posted.
         Rig::Type(env->Value().Box(), wxString::FromUTF8("20°F"));
         EXPECT_TRUE(s.Regs().empty());
         EXPECT_EQ(env->Value().Box()->GetValue(), wxString::FromUTF8("20°C"));
         EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"ENVIRONMENT;TEMP"}));
         // A step works on the stored value, from 50 to 51, which is one degree Celsius.
         env->Step(1);
         EXPECT_EQ(s.Regs(), (std::vector<Reg>{{0, 1, 41, 51}}));
         for (int j = 0; j < 6; ++j)
             EXPECT_EQ(s.Lm().Outputs[j].Delay.Temp.value, 51) << j;
     }},
    {"firmware release of a live amplifier and of the processor", 72,
     [](Rig& s) {
         // The release is held in tenths: 123 reads 12.3 and 7 reads 0.7.
         s.Amp().Config.CfgReadLock.value = 123;
         auto* amp = s.Add(new RuvoFirmwareReleasepanel(s.host, s.node.get(), 21019));
         EXPECT_EQ(amp->GetValue()->GetLabel(), "12.3");
         s.Amp().Config.CfgReadLock.value = 7;
         // The amplifier's panel ignores a refresh for a single register. Only the code with 256
         // in the three places, which means everything, makes it read the release again.
         amp->UpdateFromDevice(5, 0, 1, 25);
         EXPECT_EQ(amp->GetValue()->GetLabel(), "12.3");
         amp->UpdateFromDevice(5, 256, 256, 256);
         EXPECT_EQ(amp->GetValue()->GetLabel(), "0.7");
         // Outside the live state no release is shown, even though the data still hold one. The
         // state too is picked up only with the next full refresh.
         s.node->SetState(4);
         amp->UpdateFromDevice(5, 256, 256, 256);
         EXPECT_EQ(amp->GetValue()->GetLabel(), "---");
     }},
    {"processor firmware acts on every refresh", 65,
     [](Rig& s) {
         s.Lm().Config.CfgReadLock.value = 15;
         auto* lm = s.Add(new LmFirmwareReleasepanel(s.host, s.node.get()));
         EXPECT_EQ(lm->GetId(), 22020);
         EXPECT_EQ(lm->GetValue()->GetLabel(), "1.5");
         s.Lm().Config.CfgReadLock.value = 100;
         // The same single-register code that leaves the amplifier's panel unchanged is enough for
         // the processor's.
         lm->UpdateFromDevice(5, 0, 1, 25);
         EXPECT_EQ(lm->GetValue()->GetLabel(), "10.0");
     }},
    {"amplifier status box of type 70: volts, unit caption on full refresh only, no timer", 70,
     [](Rig& s) {
         auto* status = s.Add(new RuvoGeneralpropertiesBpanel(s.host, s.node.get(), 21018));
         const sonvia::StatusReadings& r = status->Readings();
         EXPECT_EQ(r.supplyCaption->GetLabel(), "Input Voltage Supply:");
         EXPECT_TRUE(r.supply->GetLabel().EndsWith("V"));
         // The panel has no running timer of its own here, so its readings change only through the
         // refresh calls below.
         EXPECT_FALSE(status->GetTimer().IsRunning());
         s.Amp().Config.CfgAirTempUnit.value = 1;
         // The unit has changed to Fahrenheit in the data, but a single-register refresh leaves
         // the caption alone. The full refresh after it brings the new unit.
         status->UpdateFromDevice(5, 0, 1, 34);
         EXPECT_EQ(r.temperatureCaption->GetLabel(), wxString::FromUTF8("Amplifier Temperature (°C)  :"));
         status->UpdateFromDevice(5, 256, 256, 256);
         EXPECT_EQ(r.temperatureCaption->GetLabel(), wxString::FromUTF8("Amplifier Temperature (°F)  :"));
     }},
    {"amplifier info sheet: caption keeps °C, no timer", 72,
     [](Rig& s) {
         // Set before the sheet is built, so even the first display has the chance to pick up
         // Fahrenheit. The sheet's caption stays Celsius all the same, unlike the status box.
         s.Amp().Config.CfgAirTempUnit.value = 1;
         s.Amp().Config.CfgGroup.value = 12;
         auto* info = s.Add(new RuvoInfopanel(s.host, s.node.get()));
         const sonvia::StatusReadings& r = info->Readings();
         EXPECT_EQ(r.supplyCaption->GetLabel(), "Input Voltage Supply (Nominal Value %):  ");
         // Type 72 gives its supply as a percentage of the nominal value, where type 70 gives
         // volts.
         EXPECT_TRUE(r.supply->GetLabel().EndsWith("%"));
         EXPECT_TRUE(r.temperature->IsShown());
         EXPECT_FALSE(r.protection->IsShown());
         EXPECT_EQ(r.temperatureCaption->GetLabel(), wxString::FromUTF8("Amplifier Temperature (°C)  :"));
         EXPECT_EQ(info->GetGroup()->GetLabel(), "12");
         EXPECT_FALSE(info->GetTimer().IsRunning());
     }},
    {"processor info sheet shows the identity rows only", 65,
     [](Rig& s) {
         auto* info = s.Add(new LmInfopanel(s.host, s.node.get()));
         const sonvia::StatusReadings& r = info->Readings();
         // The readings structure is shared with the amplifier's sheet, so its controls exist here
         // too, but hidden and with an empty caption.
         EXPECT_EQ(r.supplyCaption->GetLabel(), "");
         EXPECT_FALSE(r.supply->IsShown());
         EXPECT_FALSE(r.temperature->IsShown());
         EXPECT_FALSE(r.overload->IsShown());
         EXPECT_TRUE(info->GetFirmware()->IsShown());
         EXPECT_EQ(info->GetGroup()->GetLabel(), "Not Assigned");
     }},
    {"processor input strip reads its big compressor's meter", 65,
     [](Rig& s) {
         CLminputch& in = s.Lm().Inputs[0];
         auto* strip = s.Add(new LmInputMeterpanel(s.host, &in.Level, &in.Vum, &in.Comp, s.node.get(), 22150));
         EXPECT_EQ(strip->GetId(), 22150);
         // Compares addresses, not readings: the bar has to point at the meter inside this input's
         // own compressor block to follow it live.
         EXPECT_EQ(strip->GetReductionBar()->GetBlock(), &in.Comp.Vum);
         auto* out = s.Add(new LmOutputMeterpanel(s.host, &s.Lm().Outputs[0].Level, &s.Lm().Outputs[0].Vum,
                                                  &s.Lm().Outputs[0].Comp, s.node.get(), 22151));
         // The bar's id follows from the strip's: 22151 plus 20.
         EXPECT_EQ(out->GetReductionBar()->GetId(), 22171);
     }},
    {"amplifier presets follow the lock: 17 rows, a plain row refused at lock 1", 72,
     [](Rig& s) {
         // Lock type 3 allows recall and store, 1 allows recall only and 0 neither.
         s.data->SetLockType(3);
         auto* box = s.Add(new RuvoPresetDevicepanel(s.host, s.node.get()));
         EXPECT_EQ(box->GetRecallButton()->GetId(), 21185);
         EXPECT_TRUE(box->GetRecallButton()->IsEnabled() && box->GetStoreButton()->IsEnabled());
         s.data->SetLockType(0);
         // The buttons change only in this call, and its second argument has to match the lock
         // type just set in the data.
         box->ApplyAccessState(s.main.options, 0);
         EXPECT_FALSE(box->GetRecallButton()->IsEnabled() || box->GetStoreButton()->IsEnabled());
         s.data->SetLockType(1);
         box->ApplyAccessState(s.main.options, 1);
         EXPECT_TRUE(box->GetRecallButton()->IsEnabled());
         EXPECT_FALSE(box->GetStoreButton()->IsEnabled());
         // With status 0 the entry is a plain one, which lock type 1 does not allow to be recalled
         // although the recall button is enabled.
         s.Amp().Presets.Entries[2].status = 0;
         auto* recall = new RuvoPresetRecalldialog(box, s.node.get(), "Device Preset Recall", wxSize(400, 300));
         EXPECT_EQ(recall->GetId(), 21190);
         EXPECT_EQ(recall->GetList()->GetCount(), 17u);
         recall->GetList()->SetSelection(2);
         // The dialog is never shown modally, so its button is pressed with an event of its own.
         wxCommandEvent click(wxEVT_BUTTON, recall->GetRecallButton()->GetId());
         click.SetEventObject(recall->GetRecallButton());
         recall->GetRecallButton()->ProcessWindowEvent(click);
         EXPECT_EQ(s.boxes.messages,
                   (std::vector<wxString>{"Preset can't be recalled: check Lock status!|Recall preset."}));
         // The refusal must come before any traffic: nothing may have been asked of the device.
         EXPECT_TRUE(s.shell.rec.Of("RecallPreset").empty());
         // A dialog is a top-level window and its deletion is put off to idle time, so the pointer
         // must not be used after this.
         recall->Destroy();
     }},
    {"processor store list of 80", 65,
     [](Rig& s) {
         s.data->SetLockType(3);
         auto* box = s.Add(new LmPresetDevicepanel(s.host, s.node.get()));
         EXPECT_EQ(box->GetStoreButton()->GetId(), 22190);
         EXPECT_TRUE(box->GetStoreButton()->IsEnabled());
         auto* store = new LmPresetStoredialog(box, s.node.get(), "Device Preset Store", wxSize(400, 300));
         EXPECT_EQ(store->GetId(), 22197);
         // The processor offers 80 places to store to, against the 17 rows in the amplifier's
         // recall list.
         EXPECT_EQ(store->GetList()->GetCount(), 80u);
         store->Destroy();
     }},
    {"output ganging links", 65,
     [](Rig& s) {
         // A mask has one bit per channel, its own included: 5 is bits 0 and 2, so Out1 and Out3
         // are linked. Both members have to carry the same mask.
         s.Lm().OutGang.SetGangMask(0, 5);
         s.Lm().OutGang.SetGangMask(2, 5);
         auto* gang = s.Add(new LmOutputGangingpanel(s.host, s.node.get()));
         LmEditGangingpanel* matrix = gang->GetMatrix();
         EXPECT_EQ(matrix->GetChannels(), 6);
         EXPECT_EQ(matrix->GetRowLabel(2)->GetLabel(), "Channel Out3 ganged with: ");
         EXPECT_EQ(matrix->GetColumnLabel(2)->GetLabel(), "Out3");
         EXPECT_FALSE(gang->GetApplyButton()->IsEnabled());
         // Linking Out3 to Out2 takes it out of its old group. Out1 falls back to its own bit, 1,
         // and the new pair shares 6, bits 1 and 2.
         matrix->Tick(1, 2, true);
         // A reference to the panel's working copy, so the later checks through it see each
         // further edit. The device's table is not changed by ticking.
         const CGanging& w = gang->GetWorkingTable();
         EXPECT_EQ((std::vector<int>{w.GetGangMask(0), w.GetGangMask(1), w.GetGangMask(2)}),
                   (std::vector<int>{1, 6, 6}));
         // Out3 now hangs on Out2, and its own link to the next output can no longer be ticked.
         EXPECT_FALSE(matrix->GetBox(2, 3)->IsEnabled());
         EXPECT_TRUE(gang->GetApplyButton()->IsEnabled());
         matrix->Tick(1, 2, false);
         // Both members fall back to their own bit, 2 and 4. The earlier link between Out1 and
         // Out3 does not return by itself.
         EXPECT_EQ((std::vector<int>{w.GetGangMask(1), w.GetGangMask(2)}), (std::vector<int>{2, 4}));
         // Declined: the device's table comes back, "Apply Changes" is disabled again.
         s.boxes.answer = wxID_NO;
         // Leaves an unconfirmed edit in the working table, so that the refusal has something to
         // throw away.
         matrix->Tick(0, 1, true);
         wxCommandEvent click(wxEVT_BUTTON, gang->GetApplyButton()->GetId());
         click.SetEventObject(gang->GetApplyButton());
         gang->GetApplyButton()->ProcessWindowEvent(click);
         ASSERT_EQ(s.boxes.messages.size(), 1u);
         EXPECT_EQ(s.boxes.messages[0], "When you Gang up two channels you will copy the first one on the second one, "
                                        "do you really want to continue?|Apply Ganging");
         EXPECT_EQ(s.boxes.styles[0] & kConfirmStyle, kConfirmStyle);
         // Back to the mask from the start of the case, which shows that the device's table was
         // left alone through all the ticking.
         EXPECT_EQ(w.GetGangMask(0), 5);
         EXPECT_TRUE(matrix->GetBox(0, 2)->GetValue());
         EXPECT_FALSE(gang->GetApplyButton()->IsEnabled());
         EXPECT_TRUE(s.shell.rec.Of("DownloadSetupImage").empty());
     }},
    {"input ganging applied on a connected node", 65,
     [](Rig& s) {
         auto* gang = s.Add(new LmInputGangingpanel(s.host, s.node.get()));
         LmEditGangingpanel* matrix = gang->GetMatrix();
         // The input captions are letters and start with a blank, unlike the output rows.
         EXPECT_EQ(matrix->GetRowLabel(0)->GetLabel(), " Channel InA ganged with: ");
         // The diagonal is a channel with itself: ticked and fixed. The boxes below it would
         // repeat the links above it and are hidden.
         EXPECT_TRUE(matrix->GetBox(0, 0)->GetValue());
         EXPECT_FALSE(matrix->GetBox(0, 0)->IsEnabled());
         EXPECT_TRUE(matrix->GetBox(0, 1)->IsEnabled());
         EXPECT_FALSE(matrix->GetBox(1, 0)->IsShown());
         // The two inputs must differ before the link is applied, so that the copy from the first
         // to the second can be seen.
         s.Lm().Inputs[0].Level.Level.value = 21;
         s.data->SetPresetModified(0);
         matrix->Tick(0, 1, true);
         // Called directly in place of the button. The level is copied and the table taken over in
         // the local data before the image is sent.
         gang->Apply(true);
         // Bits 0 and 1 together give 3, and the second input's mask has to be set as well as the
         // first one's.
         EXPECT_EQ(s.Lm().InGang.GetGangMask(1), 3);
         EXPECT_EQ(s.Lm().Inputs[1].Level.Level.value, 21);
         EXPECT_EQ(s.data->GetPresetModified(), 1);
         // The mend: the setup image goes down to the connected device.
         const auto sent = s.shell.rec.Of("DownloadSetupImage");
         ASSERT_EQ(sent.size(), 1u);
         EXPECT_EQ(sent[0].args, (std::vector<int>{5, CLmDeviceData::kSetupImageSize + 1, CLmDeviceData::kSetupImageSize}));
         // Off line nothing goes down.
         s.node->SetState(0);
         // The same call with the node off line: the count of images stays at one.
         gang->Apply(true);
         EXPECT_EQ(s.shell.rec.Of("DownloadSetupImage").size(), 1u);
         // Level 4: the matrix goes, the title and the button stay.
         s.main.options.m_accessLevel = 4;
         gang->ApplyAccessState(s.main.options);
         EXPECT_FALSE(matrix->IsShown());
         EXPECT_TRUE(gang->GetApplyButton()->IsShown());
     }},
    {"output ganging restricted by the reference table", 65,
     [](Rig& s) {
         // While the reference table is active it limits which links may be made. Its mask 1 for
         // Out1 holds only the channel itself, so Out1 may not be linked to Out2.
         s.Lm().OutGangCopy.GangActive.value = 1;
         s.Lm().OutGangCopy.SetGangMask(0, 1);
         s.main.options.m_accessLevel = 1;
         auto* gang = s.Add(new LmOutputGangingpanel(s.host, s.node.get()));
         EXPECT_FALSE(gang->GetMatrix()->GetBox(0, 1)->IsEnabled());
         // The limit works link by link: Out2 and Out3 are not barred by the reference table and
         // stay open.
         EXPECT_TRUE(gang->GetMatrix()->GetBox(1, 2)->IsEnabled());
         // Restricted at level 3 too, unless in advanced mode.
         s.main.options.m_accessLevel = 3;
         gang->ApplyAccessState(s.main.options);
         EXPECT_FALSE(gang->GetMatrix()->GetBox(0, 1)->IsEnabled());
         // Advanced mode lifts the limit, but the boxes follow only after the access state is
         // applied again.
         s.main.options.m_advancedMode = 1;
         gang->ApplyAccessState(s.main.options);
         EXPECT_TRUE(gang->GetMatrix()->GetBox(0, 1)->IsEnabled());
     }},
};

} // namespace

TEST(SetupPanels, Cases)
{
    for (const Case& c : kCases) {
        // Adds the case name to each failure inside the body, which otherwise would show just a
        // line in the shared table.
        SCOPED_TRACE(c.name);
        // Built anew in each turn: leftover writes, notes, message boxes or options of one case
        // would falsify the next.
        Rig s(c.type);
        c.run(s);
    }
}

// The selector has no builder: made by name, then given its node.
TEST(SetupPanels, SelectorMadeByName)
{
    Rig s(72);
    s.Amp().Ch34Mode.value = 2;
    // The lookup by name gives null if the class is not registered, and the cast gives null for a
    // different class. Both end at the check below.
    auto* sel = dynamic_cast<RuvoxChannelSelectionpanel*>(wxCreateDynamicObject("RuvoxChannelSelectionpanel"));
    ASSERT_NE(sel, nullptr);
    // Before Create the object has no window and no node, but its selection can already be read.
    EXPECT_EQ(sel->GetSelection(), 0);
    // Second step of the creation: it makes the window under host and reads the node. Only after
    // it may the panel go into the sizer.
    ASSERT_TRUE(sel->Create(s.host, s.node.get(), false, 2));
    s.Add(sel);
    EXPECT_EQ(sel->GetLabel(2)->GetLabel(), "Ch3+4");
    EXPECT_TRUE(sel->GetRadio(0)->GetValue());
}

namespace {

// Saves a picture of the frame under the given name once its layout has come to rest. A failure to
// paint or to save fails the test.
void Shoot(Rig& s, const std::string& name)
{
    // The idle time in which the panels take their fields' sizes again.
    EXPECT_TRUE(testkit::WaitForPaint(s.frame));
    // Several rounds, because a size taken in one idle pass can cause further layout and events
    // for the next.
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessIdle();
        testkit::Settle();
    }
    // Painted again after the idle rounds, so the picture shows the final sizes and not the first
    // ones.
    EXPECT_TRUE(testkit::WaitForPaint(s.frame));
    EXPECT_FALSE(testkit::SaveShot(s.frame, name).empty());
}

} // namespace

// Pictures of the routing and ganging panels of a six-output processor.
TEST(SetupPanels, Shots)
{
    Rig s(65);
    // Set before the panels are built, so that the ganging matrix in the picture shows a link
    // between Out1 and Out3.
    s.Lm().OutGang.SetGangMask(0, 5);
    s.Lm().OutGang.SetGangMask(2, 5);
    s.Add(new LmChannelNamepanel(s.host, s.node.get()));
    auto* column = new wxPanel(s.host);
    column->SetSizer(new wxBoxSizer(wxVERTICAL));
    // Each panel has column and not host as its parent, because the sizer below belongs to column.
    // The list is evaluated in order, which gives the order from top to bottom.
    for (wxWindow* w : std::initializer_list<wxWindow*>{new LmDigitalInputTrimpanel(column, s.node.get()),
                                                        new LmInputRoutingpanel(column, s.node.get()),
                                                        new LmDisplayRoutingpanel(column, s.node.get(), wxSize(100, 100)),
                                                        new LmRoutingOutMeterspanel(column, s.node.get())})
        column->GetSizer()->Add(w, 0, wxALL, 4);
    s.Add(column);
    s.Add(new LmOutputRoutingpanel(s.host, s.node.get()));
    auto* gangs = new wxPanel(s.host);
    gangs->SetSizer(new wxBoxSizer(wxVERTICAL));
    gangs->GetSizer()->Add(new LmInputGangingpanel(gangs, s.node.get()), 0, wxALL, 4);
    gangs->GetSizer()->Add(new LmOutputGangingpanel(gangs, s.node.get()), 0, wxALL, 4);
    s.Add(gangs);
    Shoot(s, "setup-processor-panels");
}

// The amplifier's pair, selection and name panels, pair 1-2 bridged.
TEST(SetupPanels, AmplifierShots)
{
    Rig s(72);
    // Bridge on one pair and output ganging on the other put both special states in one picture.
    // The selection panel is built for the output side, so it reads the second flag.
    s.Amp().Ch12Mode.value = 2;
    s.Amp().Ch34OutGang.value = 1;
    s.Amp().Inputs[0].Name.SetName("Left");
    s.Add(new RuvoConfigCh12panel(s.host, s.node.get(), 21022));
    s.Add(new RuvoConfigCh34panel(s.host, s.node.get()));
    s.Add(new RuvoxChannelSelectionpanel(s.host, s.node.get(), true, 2));
    s.Add(new RuvoChannelNamepanel(s.host, s.node.get(), 0, true, 21020));
    s.Add(new RuvoChannelNamepanel(s.host, s.node.get(), 1, true, 21021));
    Shoot(s, "setup-amplifier-panels");
}

// The amplifier's and the processor's identity, temperature, firmware, status, info,
// preset and meter panels.
TEST(SetupPanels, FamilyRowShots)
{
    for (const int type : {72, 65}) {
        Rig s(type);
        // Lock type 3 enables the recall and store buttons, so the picture shows them active.
        s.data->SetLockType(3);
        const bool amp = type == 72;
        auto* column = new wxPanel(s.host);
        column->SetSizer(new wxBoxSizer(wxVERTICAL));
        // The panels passed in must already be children of column; the helper only places them.
        auto add = [column](wxWindow* w) { column->GetSizer()->Add(w, 0, wxALL, 2); };
        CDeviceNode* node = s.node.get();
        if (amp) {
            add(new RuvoGeneralpropertiesApanel(column, node, 21016));
            add(new RuvoEnvironmentalpanel(column, node, 21017));
            add(new RuvoFirmwareReleasepanel(column, node, 21019));
            add(new RuvoGeneralpropertiesBpanel(column, node, 21018));
        } else {
            add(new LmGeneralpropertiesApanel(column, node));
            add(new LmEnvironmentalpanel(column, node));
            add(new LmFirmwareReleasepanel(column, node));
        }
        s.Add(column);
        auto* second = new wxPanel(s.host);
        second->SetSizer(new wxBoxSizer(wxVERTICAL));
        auto put = [second](wxWindow* w) { second->GetSizer()->Add(w, 0, wxALL, 2); };
        if (amp) {
            put(new RuvoInfopanel(second, node));
            put(new RuvoPresetDevicepanel(second, node));
            put(new RuvoPresetFilepanel(second, node));
        } else {
            put(new LmInfopanel(second, node));
            put(new LmPresetDevicepanel(second, node));
            put(new LmPresetFilepanel(second, node));
        }
        // Nested sizer for the two meter strips side by side. It belongs to the sizer of second
        // once added there, while the strips themselves are children of second.
        auto* strips = new wxBoxSizer(wxHORIZONTAL);
        if (amp) {
            CRuvoinputch& in = s.Amp().Inputs[0];
            CRuvooutputch& out = s.Amp().Outputs[0];
            strips->Add(new RuvoInputMeterpanel(second, &in.Level, &in.Vum, &in.Comp, node, 21150));
            strips->Add(new RuvoOutputMeterpanel(second, &out.Level, &out.Vum, &out.Comp, node, 21151));
        } else {
            CLminputch& in = s.Lm().Inputs[0];
            CLmoutputch& out = s.Lm().Outputs[0];
            strips->Add(new LmInputMeterpanel(second, &in.Level, &in.Vum, &in.Comp, node, 22150));
            strips->Add(new LmOutputMeterpanel(second, &out.Level, &out.Vum, &out.Comp, node, 22151));
        }
        second->GetSizer()->Add(strips, 0, wxALL, 2);
        s.Add(second);
        // The boxed fields take their styled sizes once shown; the columns follow them.
        EXPECT_TRUE(testkit::WaitForPaint(s.frame));
        wxTheApp->ProcessIdle();
        // The minimum sizes taken earlier are from before the fields got their styled size.
        // Computing them again from the sizer keeps the host's layout from cutting the rows off.
        for (wxWindow* c : {column, second})
            c->GetSizer()->SetSizeHints(c);
        s.host->Layout();
        Shoot(s, amp ? "setup-amplifier-rows" : "setup-processor-rows");
    }
}

// With the switch off every link shows disabled; the first column keeps what it showed.
TEST(SetupPanels, GangBoxesWithTheSwitchOff)
{
    // Works on the plain table and box list, so it needs neither a node nor a window.
    CGanging table;
    table.GangActive.value = 0;
    // Mask 7 is bits 0 to 2: all three channels are linked in the table although the switch is
    // off.
    for (int k = 0; k < 3; ++k)
        table.SetGangMask(k, 7);
    // Row by row, three boxes to a row: index 3 is row 1, column 0.
    std::vector<sonvia::GangBox> boxes(9);
    // Chosen as the opposite of what the other boxes get, hidden, not ticked and enabled, so that
    // any write to this box would be noticed.
    boxes[3] = {false, false, true};
    sonvia::RefreshChecks(table, 3, nullptr, false, boxes);
    for (int i = 0; i < 9; ++i) {
        // Skips column 0, the indexes 0, 3 and 6, which the refresh does not treat like the
        // others.
        if (i % 3 == 0)
            continue;
        // The ticks still follow the masks, so the stored links stay visible, but none of these
        // boxes can be changed.
        EXPECT_TRUE(boxes[i].ticked && !boxes[i].enabled && boxes[i].shown) << i;
    }
    EXPECT_FALSE(boxes[3].shown);
    EXPECT_FALSE(boxes[3].ticked);
    EXPECT_TRUE(boxes[3].enabled);
}

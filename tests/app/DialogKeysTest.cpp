// Enter, typed through the display's keyboard, presses each dialog's default button, also
// while a check box, a choice or a list has the focus; Escape closes every dialog with a
// Close or Cancel button.
#include "ShellFixture.h"

#include "app/WarningWindows.h"
#include "array/dlgArrayAssignSelection.h"
#include "dialogs/dlgAboutDialog.h"
#include "dialogs/dlgChangeGroup.h"
#include "dialogs/dlgDevicePrint.h"
#include "dialogs/dlgDeviceTypeSet.h"
#include "dialogs/dlgFwrUpdate.h"
#include "dialogs/dlgHelpLauncher.h"
#include "dialogs/dlgIDChange.h"
#include "dialogs/dlgLocalHostTest.h"
#include "dialogs/dlgNetworkConfig.h"
#include "dialogs/dlgSelectDaemonInterface.h"
#include "dialogs/dlgSettingsDialog.h"
#include "panels/preset/PresetPanels.h"

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

using namespace sonvia::test;

namespace {

// Ends a dialog that Enter did not end.
constexpr int kNotEnded = -2;

// Gives `focus` the keyboard focus (null: waits for the focus the dialog opens with, on a
// window of its own that is, for Enter, not another button than its default) and types
// the key.
bool TypeKey(wxDialog& dialog, wxWindow* focus, int key = WXK_RETURN)
{
    dialog.Raise();
    if (focus != nullptr)
        focus->SetFocus();
    const bool focused = RunUntil([&] {
        wxWindow* now = wxWindow::FindFocus();
        if (focus != nullptr)
            return now == focus;
        return now != nullptr && wxGetTopLevelParent(now) == &dialog &&
               (key != WXK_RETURN || dynamic_cast<wxAnyButton*>(now) == nullptr || now == dialog.GetDefaultItem());
    });
    if (!focused)
        return false;
    wxUIActionSimulator().Char(key);
    return true;
}

bool TypeEnter(wxDialog& dialog, wxWindow* focus)
{
    return TypeKey(dialog, focus);
}

// Shows the dialog modally and types the key into it; what ShowModal returned. A dialog
// that destroys itself when it closes may be gone once the key is handled.
int KeyInModal(wxDialog& dialog, int key, const std::function<wxWindow*()>& focus = {})
{
    const wxWeakRef<wxDialog> open(&dialog);
    dialog.CallAfter([open, key, focus] {
        if (!TypeKey(*open, focus ? focus() : nullptr, key) || !RunUntil([open] { return !open || !open->IsModal(); }))
            if (open)
                open->EndModal(kNotEnded);
    });
    return dialog.ShowModal();
}

int EnterInModal(wxDialog& dialog, const std::function<wxWindow*()>& focus = {})
{
    return KeyInModal(dialog, WXK_RETURN, focus);
}

wxWindow* Named(wxWindow& dialog, const char* name)
{
    return wxWindow::FindWindowByName(name, &dialog);
}

// Answers the message boxes and records "text|caption" of each, as UTF-8 so that a failure
// prints them as text; every other dialog shows.
class MessageBoxes : public wxModalDialogHook {
public:
    MessageBoxes() { Register(); }
    ~MessageBoxes() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        if (box == nullptr)
            return wxID_NONE;
        messages.push_back((box->GetMessage() + "|" + box->GetTitle()).utf8_string());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
    std::vector<std::string> messages;
};

// The main window on line with a real, connected loudspeaker.
CDeviceNode* ConnectedSpeaker(Shell& s)
{
    s.Command(MainFrame::ID_ONLINE);
    s.frame->EndProgress();
    CDeviceNode* node = s.frame->m_deviceManager.AddNode(38);
    node->SetDataState(CDeviceNode::kReal);
    node->SetState(DEVNODE_COM_ACTIVE);
    return node;
}

} // namespace

TEST(DialogKeys, EnterPressesTheDefaultButton)
{
    TempHome home;
    Shell s;
    MainFrame& f = *s.frame;

    {
        // Enter on the focused choice presses OK instead of opening the list.
        dlgChangeGroup dialog(&f, "Change Group");
        dialog.SetGroup(7);
        EXPECT_EQ(EnterInModal(dialog, [&] { return Named(dialog, "ID_PSelectionChoice"); }), wxID_OK);
        EXPECT_EQ(dialog.GetGroup(), 7);
    }
    {
        wxArrayString arrays;
        arrays.Add("Left");
        arrays.Add("Right");
        dlgArrayAssignSelection dialog(&f, "Array assign", arrays);
        dialog.SelectArray("Right");
        EXPECT_EQ(EnterInModal(dialog, [&] { return Named(dialog, "ID_PSelectionChoice"); }), wxID_OK);
        EXPECT_EQ(dialog.GetSelectedArray(), "Right");
    }
    {
        dlgHelpLauncher dialog(&f, "Help");
        EXPECT_EQ(EnterInModal(dialog), wxID_OK);
    }
    {
        dlgAboutDialog dialog(&f, "About");
        EXPECT_EQ(EnterInModal(dialog), wxID_CANCEL);
    }
    {
        // A check box keeps its tick: Enter presses OK.
        dlgSettingsDialog dialog(&f, f, "General Settings");
        auto* link = wxDynamicCast(dialog.FindWindow(dlgSettingsDialog::ID_PLinkEnable), wxCheckBox);
        ASSERT_NE(link, nullptr);
        const bool ticked = link->GetValue();
        EXPECT_EQ(EnterInModal(dialog, [link] { return link; }), wxID_OK);
        EXPECT_EQ(link->GetValue(), ticked);
    }
    {
        dlgDevicePrint dialog(&f, 0, "Print device", f.m_deviceManager, f.m_printOptions);
        auto* graph = wxDynamicCast(Named(dialog, "ID_PGraphicPrintChoose"), wxCheckBox);
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(EnterInModal(dialog, [graph] { return graph; }), wxID_OK);
        EXPECT_TRUE(graph->GetValue());
    }
    {
        dlgSelectDaemonInterface dialog(&f, "Select interface");
        wxArrayString lines;
        lines.Add("1,canal0,0,0,0");
        dialog.AddLines(lines);
        EXPECT_EQ(EnterInModal(dialog, [&] { return Named(dialog, "ID_SelectCtrlListInterfaces"); }), wxID_OK);
    }
    {
        dlgNetworkConfig dialog(&f, &f.m_netManager, "Network Interface Configuration");
        EXPECT_EQ(EnterInModal(dialog), wxID_OK);
    }
    {
        dlgLocalHostTest dialog(&f, &f.m_netManager, "Network Driver Test");
        EXPECT_EQ(EnterInModal(dialog), wxID_CLOSE);
    }
    {
        // Adds a demo device and stays open.
        dlgDeviceTypeSet dialog(&f, f.m_deviceManager, f.m_deviceTypes, "Add New Demo Device", wxDefaultPosition,
                                wxSize(400, 300));
        const int before = f.m_deviceManager.GetNodeCount();
        dialog.CallAfter([&] {
            if (TypeEnter(dialog, Named(dialog, "ID_PcmboxDevType")))
                RunUntil([&] { return f.m_deviceManager.GetNodeCount() > before; });
            dialog.EndModal(wxID_CANCEL);
        });
        dialog.ShowModal();
        EXPECT_EQ(f.m_deviceManager.GetNodeCount(), before + 1);
    }
}

TEST(DialogKeys, EnterClosesTheFirmwareDialogWithoutStartingAnUpdate)
{
    TempHome home;
    Shell s;
    CDeviceNode* node = ConnectedSpeaker(s);
    auto* dialog = new dlgFwrUpdate(node, s.frame, "Firmware Update");
    EXPECT_EQ(EnterInModal(*dialog), wxID_CANCEL);
    EXPECT_EQ(node->GetState(), DEVNODE_COM_ACTIVE);
    dialog->Destroy();
}

// Enter typed in the ID field applies a usable new ID, as the default button does.
TEST(DialogKeys, EnterInTheIdFieldAppliesTheNewId)
{
    TempHome home;
    Shell s;
    CDeviceNode* node = ConnectedSpeaker(s);
    dlgIDChange dialog(node, s.frame, "ID Change");
    EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(wxID_APPLY));
    dialog.GetIdEdit()->ChangeValue("17");
    EXPECT_EQ(EnterInModal(dialog, [&] { return dialog.GetIdEdit(); }), wxID_APPLY);
    // The main window ends the busy cursor of an applied change.
    if (wxIsBusy())
        wxEndBusyCursor();
    EXPECT_EQ(s.factory.log.nicknames, (std::vector<std::vector<int>>{{node->GetNickname(), 17}}));
}

// Enter with an unusable ID, typed in the ID field or where the dialog opens, says why and
// clears the field; nothing is sent and the dialog stays open. A click on "&Apply New ID"
// passes over the device's own ID in silence.
TEST(DialogKeys, EnterRefusesAnUnusableId)
{
    TempHome home;
    Shell s;
    CDeviceNode* node = ConnectedSpeaker(s);
    const wxString own = wxString::Format("%d", node->GetNickname());
    const struct {
        wxString typed;
        const char* box;
    } cases[] = {
        {own, "New ID value has the same value of actual ID! No changes will be made.|ID Change"},
        {wxString::Format("%d", s.frame->m_deviceManager.AddNode(38)->GetNickname()),
         "ID already assigned. Use a different ID number!|ID Change"},
        {"0", "Invalid ID number!|ID Change"},
        {"254", "Invalid ID number!|ID Change"},
    };
    for (const bool inField : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed.utf8_string() + (inField ? " in the field" : " where the dialog opens"));
            MessageBoxes boxes;
            dlgIDChange dialog(node, s.frame, "ID Change");
            dialog.GetIdEdit()->ChangeValue(c.typed);
            dialog.CallAfter([&] {
                if (TypeEnter(dialog, inField ? dialog.GetIdEdit() : nullptr))
                    RunUntil([&] { return !boxes.messages.empty() || !dialog.IsModal(); });
                if (dialog.IsModal())
                    dialog.EndModal(kNotEnded);
            });
            EXPECT_EQ(dialog.ShowModal(), kNotEnded);
            EXPECT_EQ(boxes.messages, std::vector<std::string>{c.box});
            EXPECT_TRUE(dialog.GetIdEdit()->IsEmpty());
            EXPECT_FALSE(wxIsBusy());
            EXPECT_TRUE(s.factory.log.nicknames.empty());
        }
    }
    MessageBoxes boxes;
    dlgIDChange dialog(node, s.frame, "ID Change");
    dialog.GetIdEdit()->ChangeValue(own);
    Click(&dialog, wxEVT_BUTTON, wxID_APPLY);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(dialog.GetIdEdit()->GetValue(), own);
    EXPECT_NE(dialog.GetReturnCode(), wxID_APPLY);
    EXPECT_TRUE(s.factory.log.nicknames.empty());
}

TEST(DialogKeys, EnterClosesTheWarnings)
{
    TempHome home;
    Shell s;
    MainFrame& f = *s.frame;
    s.Command(MainFrame::ID_ONLINE);
    f.EndProgress();
    f.m_deviceManager.AddNode(38);
    f.m_deviceManager.AddNode(38);
    f.m_settings.m_warnMultipleDevices = 1;

    // The several-devices warning: Enter on its check box closes it, the box stays ticked.
    f.ShowLineArrayWarning();
    auto* warning = dynamic_cast<wxDialog*>(f.FindLineArrayWarning());
    ASSERT_NE(warning, nullptr);
    auto* again = wxDynamicCast(Named(*warning, "ID_CheckWarningOpeningSettings"), wxCheckBox);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(TypeEnter(*warning, again));
    EXPECT_TRUE(RunUntil([warning] { return !warning->IsShown(); }));
    EXPECT_TRUE(again->GetValue());
    EXPECT_EQ(f.m_settings.m_warnMultipleDevices, 1);

    // The ID-conflict warning: Enter presses OFFLINE.
    f.ShowCommErrorWarning();
    auto* conflict = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(CommErrorWarning::kId));
    ASSERT_NE(conflict, nullptr);
    ASSERT_TRUE(TypeEnter(*conflict, nullptr));
    EXPECT_TRUE(RunUntil([&f] { return !f.m_online; }));
    EXPECT_TRUE(RunUntil([] { return wxWindow::FindWindowById(CommErrorWarning::kId) == nullptr; }));
}

// The driver test's close box ends it with Cancel (Escape presses its Close button: below).
TEST(DialogKeys, TheDriverTestsCloseBoxEndsItWithCancel)
{
    TempHome home;
    Shell s;
    MainFrame& f = *s.frame;
    dlgLocalHostTest dialog(&f, &f.m_netManager, "Localhost Test");
    dialog.CallAfter([&dialog] {
        // As the window manager's close box does.
        dialog.Close();
        if (!RunUntil([&dialog] { return !dialog.IsModal(); }))
            dialog.EndModal(kNotEnded);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}

// Escape typed into each dialog with a Close or Cancel button ends it as that button does;
// the several-devices warning, which is not modal, hides.
TEST(DialogKeys, EscapeClosesEveryDialogWithACloseOrCancelButton)
{
    TempHome home;
    Shell s;
    MainFrame& f = *s.frame;
    CDeviceNode* speaker = ConnectedSpeaker(s);
    CDeviceNode* brisa = f.m_deviceManager.AddNode(32);
    ASSERT_NE(brisa, nullptr);
    wxFrame host(nullptr, wxID_ANY, "Presets");
    auto* presets = new BrisaPresetDevicepanel(&host, brisa);

    const struct {
        const char* name;
        std::function<wxDialog*()> make;
        int ended;
    } cases[] = {
        {"Change Group", [&] { return new dlgChangeGroup(&f, "Change Group"); }, wxID_CANCEL},
        {"Array assign",
         [&] {
             wxArrayString arrays;
             arrays.Add("Left");
             return new dlgArrayAssignSelection(&f, "Array assign", arrays);
         },
         wxID_CANCEL},
        {"Help", [&] { return new dlgHelpLauncher(&f, "Help"); }, wxID_CANCEL},
        {"About", [&] { return new dlgAboutDialog(&f, "About"); }, wxID_CANCEL},
        {"General Settings", [&] { return new dlgSettingsDialog(&f, f, "General Settings"); }, wxID_CANCEL},
        {"Print device", [&] { return new dlgDevicePrint(&f, 0, "Print device", f.m_deviceManager, f.m_printOptions); },
         wxID_CANCEL},
        {"Select interface", [&] { return new dlgSelectDaemonInterface(&f, "Select interface"); }, wxID_CANCEL},
        {"Network Interface Configuration",
         [&] { return new dlgNetworkConfig(&f, &f.m_netManager, "Network Interface Configuration"); }, wxID_CANCEL},
        {"Localhost Test", [&] { return new dlgLocalHostTest(&f, &f.m_netManager, "Localhost Test"); }, wxID_CLOSE},
        {"Add New Demo Device",
         [&] {
             return new dlgDeviceTypeSet(&f, f.m_deviceManager, f.m_deviceTypes, "Add New Demo Device",
                                         wxDefaultPosition, wxSize(400, 300));
         },
         wxID_CANCEL},
        {"ID Change", [&] { return new dlgIDChange(speaker, &f, "ID Change"); }, wxID_CANCEL},
        {"Firmware Update", [&] { return new dlgFwrUpdate(speaker, &f, "Firmware Update"); }, wxID_CANCEL},
    };
    // Without a window manager a dialog that stays on top opens without the focus: the key
    // is typed on its default button, where the dialog has one. Escape is the dialog's
    // wherever the focus is.
    const auto onDefault = [](wxDialog* dialog) { return [dialog] { return dialog->GetDefaultItem(); }; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxDialog* dialog = c.make();
        EXPECT_EQ(KeyInModal(*dialog, WXK_ESCAPE, onDefault(dialog)), c.ended);
        dialog->Destroy();
    }

    // The preset dialogs destroy themselves when they close: they are shown without a
    // modal loop of the test's that would still hold them.
    const struct {
        const char* name;
        std::function<wxDialog*()> make;
    } closing[] = {
        {"Device Preset Recall",
         [&] { return new BrisaPresetRecalldialog(presets, brisa, "Device Preset Recall", wxSize(400, 300)); }},
        {"Device Preset Store",
         [&] { return new BrisaPresetStoredialog(presets, brisa, "Device Preset Store", wxSize(400, 300)); }},
    };
    for (const auto& c : closing) {
        SCOPED_TRACE(c.name);
        const wxWeakRef<wxDialog> dialog(c.make());
        dialog->Show();
        ASSERT_TRUE(TypeKey(*dialog, onDefault(dialog)(), WXK_ESCAPE));
        EXPECT_TRUE(RunUntil([&dialog] { return !dialog; }));
        if (dialog)
            dialog->Destroy();
    }

    f.m_deviceManager.AddNode(38);
    f.m_settings.m_warnMultipleDevices = 1;
    f.ShowLineArrayWarning();
    auto* warning = dynamic_cast<wxDialog*>(f.FindLineArrayWarning());
    ASSERT_NE(warning, nullptr);
    ASSERT_TRUE(TypeKey(*warning, nullptr, WXK_ESCAPE));
    EXPECT_TRUE(RunUntil([warning] { return !warning->IsShown(); }));
}

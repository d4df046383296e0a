/*
 * Checks the SPL manager panel, the program panel inside it and the way presets travel through
 * files and the clipboard. The fixture owns the device block, and the panels hold pointers into
 * it, so edits are seen both in the block and in the recorded writes. The switch and the program
 * choice send writes, while edits of a name stay in the block. Loading and pasting take part of a
 * foreign block, send two writes and refresh the controls. File dialogs are replaced by an answer
 * function, which has to be set before a file is loaded or stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

#include "UtilityEvents.h"
#include "UtilityKit.h"
#include "devices/processor/CLmDeviceData.h"
#include "net/CDeviceNode.h"
#include "model/PresetXml.h"
#include "panels/eq/PresetExchange.h"
#include "panels/utility/LmAsepanel.h"
#include "panels/utility/LmScenepanel.h"
#include "panels/utility/LmSingleScenepanel.h"
#include "widgets/zwxDropList.h"
#include "widgets/zwxButton.h"

using namespace sonvia;
using namespace utiltest;
using paneltest::Write;

namespace {

// Builds the panel for either device type. The output count handed to it comes from the node, so
// that panel and node agree.
struct AseFixture : LmFixture {
    explicit AseFixture(int type = 65) : LmFixture(type) {}
    CAse& Ase() { return Data().Utility.Ase; }
    LmAsepanel* Make() { return new LmAsepanel(frame->panel, &Ase(), node.get(), type64() ? 4 : 6); }
    bool type64() const { return node->GetTypeCode() == 64; }
    // The write expected for a parameter: page, register and size are taken from its own
    // descriptor, so the tests do not repeat them.
    Write W(const CBaseData& p, int value) const { return {5, p.VscpInfo.page, p.VscpInfo.reg, value, p.VscpInfo.size}; }
};

// The factory block of a type 65 processor.
CAse FactoryAse()
{
    CLmDeviceData data;
    data.LoadFactoryDefaults(65, false, 0);
    // Returned as a copy, since the device data it belongs to ends with this function.
    return data.Utility.Ase;
}

// Makes two blocks comparable through their XML text. Only what ToXml writes takes part in the
// comparison.
wxString XmlText(const CAse& block)
{
    wxXmlDocument doc;
    EXPECT_TRUE(CAse::ToXml(doc, block));
    return PresetDocumentText(doc);
}

// A temporary folder removed with the object.
struct TempDir {
    TempDir()
    {
        // CreateTempFileName makes a real file in order to reserve a unique name. It has to be
        // removed before a folder can take that name.
        path = wxFileName::CreateTempFileName("spm");
        wxRemoveFile(path);
        wxFileName::Mkdir(path);
    }
    ~TempDir()
    {
        // The answer functions set by the tests capture the folder object by reference, so the
        // last one is dropped before the path goes away.
        SetPresetFileAnswer({});
        wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
    }
    wxString path;
};

} // namespace

TEST(UtilityClasses, EveryPanelIsCreatedByName)
{
    for (const char* name : {"LmAsepanel", "LmScenepanel", "LmSingleScenepanel", "LmRtapanel", "LmGraphRtaPlotpanel"}) {
        // FindClass knows only classes registered with the wxWidgets runtime type information, and
        // CreateObject needs a default constructor. A panel that lacks either fails here.
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxPanel))) << name;
        // Made without a parent window, so nothing else would delete the object.
        std::unique_ptr<wxObject> made(info->CreateObject());
        EXPECT_NE(made, nullptr) << name;
    }
}

TEST(SplProgram, TitleNameAndAccess)
{
    AseFixture f;
    // Titles count from one while the stored index counts from zero: index 3 gives program 4.
    f.Ase().Scenes[3].ProgramIndex.value = 3;
    auto* first = new LmScenepanel(f.frame->panel, &f.Ase().Scenes[0], f.node.get(), 6);
    auto* fourth = new LmScenepanel(f.frame->panel, &f.Ase().Scenes[3], f.node.get(), 6);
    EXPECT_EQ(first->GetTitle()->GetLabel(), "SPLM Program 1");
    EXPECT_EQ(fourth->GetTitle()->GetLabel(), "SPLM Program 4");

    wxTextCtrl* name = first->GetNameField();
    // ChangeValue sends no event, so the name is stored only through the Enter event built by hand
    // below.
    name->ChangeValue("Night");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, name->GetId());
    enter.SetEventObject(name);
    name->GetEventHandler()->ProcessEvent(enter);
    // Names are filled up with blanks to 12 characters: five letters and seven blanks here, in the
    // block and in the field alike.
    EXPECT_EQ(f.Ase().Scenes[0].GetName(), "Night       ");
    EXPECT_EQ(name->GetValue(), "Night       ");
    EXPECT_TRUE(f.TakeWrites().empty());

    // A loaded program: the name cut to 12 characters, the events taken.
    CScene loaded(f.Ase().Scenes[1]);
    loaded.Name.SetName("Weekend");
    loaded.Events[4].TimeHH.value = 21;
    CScene longer(loaded);
    // ApplyScene brings the loaded values into the block, and UpdateFromDevice then refreshes the
    // controls from there before their texts are read.
    first->ApplyScene(loaded);
    first->UpdateFromDevice();
    EXPECT_EQ(name->GetValue(), "Weekend     ");
    EXPECT_EQ(first->GetRow(4)->HourField().Box()->GetValue(), "21");

    // Level 1: rows follow their own flags; above 3 everything but the titles is hidden.
    f.main.options.m_accessLevel = 1;
    f.Ase().Scenes[0].Events[5].GlobalInfo.visible = 0;
    // A changed option or flag takes effect on an existing panel when ApplyAccessState runs, so it
    // is called after each change.
    first->ApplyAccessState(f.main.options);
    EXPECT_FALSE(first->GetRow(5)->IsShown());
    EXPECT_TRUE(first->GetRow(6)->IsShown());
    f.main.options.m_accessLevel = 4;
    first->ApplyAccessState(f.main.options);
    EXPECT_FALSE(name->IsShown());
    EXPECT_FALSE(first->GetRow(0)->IsShown());
    EXPECT_TRUE(first->GetTitle()->IsShown());
}

// The rows after the first take the sizes it measured: on both output counts every row's
// columns are as wide as those of a row that measured itself.
TEST(SplProgram, RowsAreSizedAsARowMeasuredAlone)
{
    for (int type : {64, 65}) {
        AseFixture f(type);
        const int outputs = f.type64() ? 4 : 6;
        auto* program = new LmScenepanel(f.frame->panel, &f.Ase().Scenes[0], f.node.get(), outputs);
        auto* alone =
            new LmSingleScenepanel(f.frame->panel, &f.Ase().Scenes[1].Events[3], f.node.get(), 1, 3, outputs);
        // Column widths are known only after a layout pass, hence the call here and for each row
        // below.
        alone->Layout();
        const std::vector<int> widths = alone->ColumnWidths();
        ASSERT_EQ(widths.size(), 8u) << type;
        for (int i = 0; i < LmScenepanel::kRows; ++i) {
            LmSingleScenepanel* row = program->GetRow(i);
            row->Layout();
            EXPECT_EQ(row->ColumnWidths(), widths) << type << " row " << i;
        }
    }
}

// GTK draws lists and boxes no lower than their own least height: each list gets at least
// that height, each box is as tall as the lists beside it (a read-only list shows its text
// in the same kind of entry), no row reaches into the next one once the toolkit measured
// them on screen, and the scroll area has room for the header and all 16 rows.
TEST(SplProgram, RowsDoNotOverlapAndAllShow)
{
    AseFixture f;
    auto* program = new LmScenepanel(f.frame->panel, &f.Ase().Scenes[0], f.node.get(), 6);
    // The frame gets a little more room than the program needs, so that the measured heights are
    // not squeezed by the window.
    f.frame->frame->SetClientSize(program->GetSize() + wxSize(8, 8));
    testkit::Settle();
    // Standing alone the program keeps its size: it takes its least size again.
    program->SetSize(program->GetMinSize());
    f.frame->frame->SetClientSize(program->GetSize() + wxSize(8, 8));
    testkit::Settle();
    // Lower edge of the previous row's lowest control. After the loop it is that of the last row,
    // which the scroll area must still contain.
    int above = 0;
    for (int i = 0; i < LmScenepanel::kRows; ++i) {
        const LmSingleScenepanel* row = program->GetRow(i);
        int listHeight = 0;
        for (const zwxDropList* list : {row->GetDayList(), row->GetChannelList(), row->GetParameterList()}) {
            EXPECT_GE(list->GetSize().y, list->GetBestSize().y) << "row " << i;
            listHeight = std::max(listHeight, list->GetSize().y);
        }
        for (const sonvia::ValueField* field : {&row->HourField(), &row->MinuteField(), &row->ValueBox()})
            EXPECT_GE(field->BoxWindow()->GetSize().y, listHeight) << "row " << i;
        // Start values that the first control of the row replaces on both sides.
        int top = INT_MAX;
        int bottom = 0;
        for (const wxWindow* control : row->GetChildren()) {
            // Control positions are relative to their row. Adding the row's own position gives
            // coordinates that can be compared between rows.
            const int y = row->GetPosition().y + control->GetPosition().y;
            top = std::min(top, y);
            bottom = std::max(bottom, y + control->GetSize().y);
        }
        // Equality is allowed: rows may touch but not overlap.
        EXPECT_GE(top, above) << "row " << i;
        above = bottom;
    }
    const wxScrolledWindow* area = program->GetScrollArea();
    // A visible area at least as high as the virtual one means that nothing has to be scrolled to.
    EXPECT_GE(area->GetClientSize().y, area->GetVirtualSize().y);
    EXPECT_GE(area->GetClientSize().y, above);
}

TEST(SplManager, OnSwitchSendsAndClearsThePresetMark)
{
    struct Case {
        int value;
        bool pressed;
        int sent;
    };
    // Only the value 1 counts as on. An unexpected 2 shows the switch released, so a click sends 1
    // just as it does from 0.
    for (const Case& c : {Case{1, true, 0}, Case{2, false, 1}, Case{0, false, 1}}) {
        AseFixture f;
        f.Ase().AseActive.value = c.value;
        // Set to 1 so that the 0 at the end proves the click cleared it.
        f.Data().SetPresetModified(1);
        LmAsepanel* panel = f.Make();
        EXPECT_EQ(panel->GetActiveButton()->IsChecked(), c.pressed) << c.value;
        EXPECT_EQ(panel->GetWarning()->IsShown(), c.pressed) << c.value;
        Click(panel->GetActiveButton());
        EXPECT_EQ(f.TakeWrites(), std::vector<Write>{f.W(f.Ase().AseActive, c.sent)});
        EXPECT_EQ(f.Ase().AseActive.value, c.sent);
        EXPECT_EQ(panel->GetActiveButton()->IsChecked(), c.sent == 1);
        EXPECT_EQ(panel->GetWarning()->IsShown(), c.sent == 1);
        EXPECT_EQ(f.Data().GetPresetModified(), 0);
    }
}

TEST(SplManager, ProgramChoiceMovesTheSelectedMark)
{
    AseFixture f;
    f.Ase().Scenes[1].Name.SetName("Club");
    f.Ase().AseSceneActive.value = 0;
    f.Ase().Scenes[0].SceneActive.value = 1;
    LmAsepanel* panel = f.Make();
    ASSERT_EQ(panel->GetProgramList()->GetCount(), 4u);
    // Entries are the program number, a separator and the name with its filling blanks.
    EXPECT_EQ(panel->GetProgramList()->GetString(1), "2 - Club        ");
    EXPECT_EQ(panel->GetProgramList()->GetSelection(), 0);
    Select(panel->GetProgramList(), 1);
    // One write although three values change: the marks of the old and the new program are moved
    // in the block without being sent.
    EXPECT_EQ(f.TakeWrites(), std::vector<Write>{f.W(f.Ase().AseSceneActive, 1)});
    EXPECT_EQ(f.Ase().Scenes[0].SceneActive.value, 0);
    EXPECT_EQ(f.Ase().Scenes[1].SceneActive.value, 1);
    EXPECT_EQ(f.Data().GetPresetModified(), 0);
}

TEST(SplManager, ClockLine)
{
    struct Case {
        int year, month, day, hour, minute;
        bool modified, online;
        const char* line;
    };
    // Years count from 1900 and months from 0, so 116 and 0 give January 2016, and 124 and 6 give
    // July 2024. Day 2 is shown as 02, and day 0 as the first of the month. The placeholder also
    // appears while the data is marked as modified or the device is offline, even if the clock
    // values are valid.
    const Case cases[] = {
        {116, 0, 2, 0, 0, false, true, "Sat, 02-01-2016   00:00"},
        {124, 6, 0, 9, 5, false, true, "Mon, 01-07-2024   09:05"},
        {116, 0, 2, 0, 0, true, true, "dd/mm/yyyy   hh:mm"},
        {116, 0, 2, 0, 0, false, false, "dd/mm/yyyy   hh:mm"},
        // Values that name no date or time: the placeholder, never a calendar fault.
        {116, 12, 2, 0, 0, false, true, "dd/mm/yyyy   hh:mm"},
        {116, 1, 30, 0, 0, false, true, "dd/mm/yyyy   hh:mm"},
        {116, 1, 2, 24, 0, false, true, "dd/mm/yyyy   hh:mm"},
    };
    for (const Case& c : cases) {
        AseFixture f;
        f.main.online = c.online;
        CAse& a = f.Ase();
        a.ClockYear.value = c.year;
        a.ClockMonth.value = c.month;
        a.ClockDay.value = c.day;
        a.ClockHour.value = c.hour;
        a.ClockMinute.value = c.minute;
        // Set before the panel is made, because the line is read right after construction.
        f.Data().SetModifiedAll(c.modified);
        LmAsepanel* panel = f.Make();
        EXPECT_EQ(panel->GetDateText()->GetLabel(), c.line) << c.month << "/" << c.day;
    }
}

TEST(SplManager, LoadedSelectedProgramIsClampedAndOnlyRealProgramsAreMarked)
{
    struct Case {
        int descriptorMax;
        int loaded;
        int sent;
        int selection;
    };
    // The factory limit, and a limit as wide as the device's three bits.
    const int factoryMax = FactoryAse().AseSceneActive.GlobalInfo.max;
    // A loaded number is clamped to the limit in the device's descriptor, not to the four
    // programs: with a limit of 7 a loaded 6 is sent as it is. The list has no entry 6, so nothing
    // is selected and no program is marked. The factory limit is read from the block, and the
    // expected selection allows for a limit beyond the list.
    const Case cases[] = {
        {factoryMax, 40, factoryMax, factoryMax < 4 ? factoryMax : wxNOT_FOUND},
        {factoryMax, -3, 0, 0},
        {7, 6, 6, wxNOT_FOUND},
    };
    for (const Case& c : cases) {
        AseFixture f;
        TempDir dir;
        f.Ase().AseSceneActive.GlobalInfo.max = c.descriptorMax;
        f.Ase().AseSceneActive.value = 2;
        // Program 2 starts as the selected one, so the test sees both its mark being removed and
        // the new one being set.
        for (int p = 0; p < 4; ++p)
            f.Ase().Scenes[p].SceneActive.value = p == 2 ? 1 : 0;
        CAse file(f.Ase());
        file.AseSceneActive.value = c.loaded;
        file.Scenes[0].Name.SetName("Loaded");
        file.Scenes[2].Name.SetName("NotTaken");
        ASSERT_TRUE(file.SaveXmlFile(dir.path + "/a.spm"));
        LmAsepanel* panel = f.Make();
        f.TakeWrites();
        wxString asked;
        // Stands in for the file dialog and keeps the caption, which shows that the load dialog
        // was asked for.
        SetPresetFileAnswer([&](const wxString& caption) {
            asked = caption;
            return dir.path + "/a.spm";
        });
        ASSERT_TRUE(panel->LoadSplmFile());
        EXPECT_EQ(asked, "Load SPLM Preset");
        const std::vector<Write> writes = f.TakeWrites();
        ASSERT_EQ(writes.size(), 2u);
        // The order counts: the selected program is the second of the two writes.
        EXPECT_EQ(writes[1], f.W(f.Ase().AseSceneActive, c.sent)) << c.loaded;
        EXPECT_EQ(panel->GetProgramList()->GetSelection(), c.selection) << c.loaded;
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(f.Ase().Scenes[p].SceneActive.value, p == c.sent ? 1 : 0) << c.loaded << " program " << p;
        // Only part of the file is taken: the first program gets its new name, while the third
        // keeps the old one although the file holds another.
        EXPECT_EQ(f.Ase().Scenes[0].GetName(), "Loaded      ");
        // Mid(4) cuts the number and separator in front of the name, and Trim removes the filling
        // blanks.
        EXPECT_EQ(panel->GetProgramList()->GetString(2).Mid(4).Trim(), "Program");
    }
}

TEST(SplManager, FilesStoreReadBackAndRefusalsAreReported)
{
    AseFixture f;
    TempDir dir;
    CAse& a = f.Ase();
    // Changes values at both ends of the block, up to the last event of the last program, so a
    // file that drops a part of it would be noticed.
    a.AseActive.value = 1;
    a.Scenes[0].Name.SetName("Morning");
    a.Scenes[0].Events[3].Chan.value = 10;
    a.Scenes[0].Events[3].Par.value = 3;
    a.Scenes[0].Events[3].Val.value = 42;
    a.Scenes[3].Events[15].TimeMM.value = 45;
    LmAsepanel* panel = f.Make();
    // The answer has no extension. The panel adds .spm itself, as the check for the file shows.
    SetPresetFileAnswer([&](const wxString&) { return dir.path + "/store"; });
    ASSERT_TRUE(panel->StoreSplmFile());
    ASSERT_TRUE(wxFileExists(dir.path + "/store.spm"));
    // Starts from factory values, so that the changes found in it can only come from the file.
    CAse back(FactoryAse());
    ASSERT_TRUE(CAse::LoadXmlFile(dir.path + "/store.spm", back));
    EXPECT_EQ(XmlText(back), XmlText(a));

    SetPresetFileAnswer([&](const wxString&) { return dir.path + "/missing.spm"; });
    f.TakeWrites();
    EXPECT_FALSE(panel->LoadSplmFile());
    EXPECT_TRUE(f.TakeWrites().empty());
    ASSERT_EQ(f.main.messages.size(), 1u);
    EXPECT_EQ(f.main.messages[0].first, "Load SPLM Preset");
    EXPECT_EQ(f.main.messages[0].second, "Error! Can't load the processor Preset ");

    // The folder does not exist, so the file cannot be created and the store has to report it.
    SetPresetFileAnswer([&](const wxString&) { return dir.path + "/no/such/folder/x.spm"; });
    EXPECT_FALSE(panel->StoreSplmFile());
    ASSERT_EQ(f.main.messages.size(), 2u);
    EXPECT_EQ(f.main.messages[1].first, "Store SPLM Preset");
    EXPECT_EQ(f.main.messages[1].second, "Error! Can't store the processor Preset ");

    // An empty name stands for a cancelled dialog: the load returns false but adds no message to
    // the two before.
    SetPresetFileAnswer([&](const wxString&) { return wxString(); });
    EXPECT_FALSE(panel->LoadSplmFile());
    EXPECT_EQ(f.main.messages.size(), 2u);
}

TEST(SplManager, ClipboardPastesOnlyItsOwnFormat)
{
    AseFixture f;
    CAse& a = f.Ase();
    LmAsepanel* target = f.Make();
    // A copy of the block with changes in two programs. Pasting must take those of the first and
    // leave the second alone.
    CAse source(a);
    source.AseActive.value = 1;
    source.Scenes[0].Name.SetName("Pasted");
    source.Scenes[0].Events[0].Day.value = 5;
    source.Scenes[1].Name.SetName("Other");
    {
        wxXmlDocument doc;
        ASSERT_TRUE(CAse::ToXml(doc, source));
        CopyPresetText(LmAsepanel::kClipFormat, PresetDocumentText(doc));
    }
    f.TakeWrites();
    target->PasteFromClipboard();
    // As with a loaded file, a paste sends two writes. The name and the events change in the block
    // without writes of their own.
    EXPECT_EQ(f.TakeWrites().size(), 2u);
    EXPECT_EQ(a.AseActive.value, 1);
    EXPECT_TRUE(target->GetActiveButton()->IsChecked());
    EXPECT_EQ(a.Scenes[0].GetName(), "Pasted      ");
    EXPECT_EQ(a.Scenes[0].Events[0].Day.value, 5);
    // The visible row has to follow as well: day 5 is the entry Sat.
    EXPECT_EQ(target->GetProgramPanel()->GetRow(0)->GetDayList()->GetValue(), "Sat");
    EXPECT_NE(a.Scenes[1].GetName(), "Other       ");

    // The panel's own copy: this format and plain text.
    target->CopyToClipboard();
    wxString text;
    ASSERT_TRUE(PastePresetText(LmAsepanel::kClipFormat, text));
    EXPECT_EQ(text, XmlText(a));

    // Plain text without the format: nothing pasted, nothing shown.
    CopyPresetText("zwx_processor_other", text);
    target->PasteFromClipboard();
    EXPECT_TRUE(f.TakeWrites().empty());
    EXPECT_TRUE(f.main.messages.empty());

    // The format on a document that is no SPLM preset: refused with the paste error.
    CopyPresetText(LmAsepanel::kClipFormat, "<?xml version=\"1.0\"?><processor><proctype>xov</proctype></processor>");
    target->PasteFromClipboard();
    EXPECT_TRUE(f.TakeWrites().empty());
    ASSERT_EQ(f.main.messages.size(), 1u);
    EXPECT_EQ(f.main.messages[0].first, "Paste SPLM Preset");
    EXPECT_EQ(f.main.messages[0].second, "Error! Can't paste processor Preset ");
}

// Programme names are device bytes: every value goes into the file and the clipboard text,
// and both read back, into the panel too, with the same bytes.
TEST(SplManager, NamesOfEveryByteGoThroughFilesAndTheClipboard)
{
    AseFixture f;
    TempDir dir;
    CAse& a = f.Ase();
    LmAsepanel* panel = f.Make();
    SetPresetFileAnswer([&](const wxString&) { return dir.path + "/names.spm"; });
    // With 12-byte names and four programs a round covers 48 values, so six rounds starting at 0,
    // 48 and so on to 240 cover all 256. The last one runs past 255, and the cast wraps it back to
    // 0.
    constexpr int kPerRound = kNameLength * CAse::kScenes;
    for (int first = 0; first < 256; first += kPerRound) {
        SCOPED_TRACE(first);
        // The expected bytes are kept apart from the block, because the block's first name is
        // overwritten twice further down.
        uint8_t bytes[CAse::kScenes][kNameLength];
        for (int p = 0; p < CAse::kScenes; ++p)
            for (int i = 0; i < kNameLength; ++i)
                a.Scenes[static_cast<size_t>(p)].Name.text[i] = bytes[p][i] =
                    static_cast<uint8_t>(first + p * kNameLength + i);
        // Compares raw bytes over the full length. A string comparison could stop at a zero byte
        // or change bytes that are no valid text.
        const auto same = [&](const CAse& back) {
            for (int p = 0; p < CAse::kScenes; ++p)
                if (!std::equal(bytes[p], bytes[p] + kNameLength, back.Scenes[static_cast<size_t>(p)].Name.text))
                    return false;
            return true;
        };
        ASSERT_TRUE(panel->StoreSplmFile());
        CAse fromFile(FactoryAse());
        ASSERT_TRUE(CAse::LoadXmlFile(dir.path + "/names.spm", fromFile));
        EXPECT_TRUE(same(fromFile));
        panel->CopyToClipboard();
        wxString text;
        ASSERT_TRUE(PastePresetText(LmAsepanel::kClipFormat, text));
        CAse fromText(FactoryAse());
        ASSERT_TRUE(PresetXml::BlockFromText(text, fromText));
        EXPECT_TRUE(same(fromText));
        // The panel's own readers take them.
        a.Scenes[0].Name.SetName("other");
        EXPECT_TRUE(panel->LoadSplmFile());
        EXPECT_TRUE(std::equal(bytes[0], bytes[0] + kNameLength, a.Scenes[0].Name.text));
        a.Scenes[0].Name.SetName("other");
        panel->PasteFromClipboard();
        EXPECT_TRUE(std::equal(bytes[0], bytes[0] + kNameLength, a.Scenes[0].Name.text));
        EXPECT_TRUE(f.main.messages.empty());
    }
}

TEST(SplManager, AccessHidesTheSwitchTheChoiceAndTheProgram)
{
    AseFixture f;
    // At level 1 the flags of each parameter decide, which lets the switch, the choice and the
    // program be set apart from each other.
    f.main.options.m_accessLevel = 1;
    f.Ase().AseActive.value = 1;
    f.Ase().AseActive.GlobalInfo.visible = 0;
    f.Ase().AseSceneActive.GlobalInfo.visible = 1;
    f.Ase().AseSceneActive.GlobalInfo.editable = 0;
    f.Ase().Scenes[0].GlobalInfo.visible = 1;
    f.Ase().Scenes[0].GlobalInfo.editable = 1;
    LmAsepanel* panel = f.Make();
    EXPECT_FALSE(panel->GetActiveButton()->IsShown());
    // The manager is on, which would show the warning, but the warning is hidden together with its
    // switch.
    EXPECT_FALSE(panel->GetWarning()->IsShown());
    EXPECT_TRUE(panel->GetProgramList()->IsShown());
    // Visible but not editable means shown and disabled, and the manager text is disabled along
    // with the list.
    EXPECT_FALSE(panel->GetProgramList()->IsEnabled());
    EXPECT_FALSE(panel->GetManagerText()->IsEnabled());
    EXPECT_TRUE(panel->GetProgramPanel()->IsShown());
    // Level 5 overrides the flags: the list and the program disappear although both are marked
    // visible.
    f.main.options.m_accessLevel = 5;
    panel->ApplyAccessState(f.main.options);
    EXPECT_FALSE(panel->GetProgramList()->IsShown());
    EXPECT_FALSE(panel->GetProgramPanel()->IsShown());
}

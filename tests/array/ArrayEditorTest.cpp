// The array editor on a real canvas: its notebook's pages by mode and access level, the
// caption, the Setup page's name and colour, the level panel's messages and the Edit page
// handing them to the members.
#include "CanvasFixture.h"

#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/image.h>
#include <wx/tglbtn.h>

#include "array/ArrayEqPanels.h"
#include "panels/common/ColourButton.h"
#include "array/ArrayPanels.h"
#include "array/CArrayEditorNotebook.h"
#include "array/CArrayManager.h"
#include "canvas/CArrayShape.h"
#include "devices/core/CCoreDeviceData.h"
#include "editor/CEditorPanel.h"
#include "editor/PanelMessageEvent.h"
#include "panels/eq/PresetExchange.h"
#include "panels/common/ValueField.h"
#include "support/Wait.h"
#include "widgets/PanelNotify.h"
#include "widgets/zwxFader.h"

namespace canvastest {
namespace {

using Bytes = std::vector<int>;

// An editor pane that keeps every notification that reaches it: its text and message bytes.
class NotifyRecorder : public CEditorPanel {
public:
    explicit NotifyRecorder(wxWindow* parent)
    {
        Create(parent);
        SetSize(wxSize(1320, 300));
        Bind(EVT_PANEL_NOTIFY, [this](wxCommandEvent& event) {
            event.Skip();
            texts.push_back(event.GetString());
            const sonvia::PanelMessage* message = sonvia::FindPanelMessage(event);
            messages.push_back(message ? Bytes(message->bytes.begin(), message->bytes.end()) : Bytes());
        });
    }
    void Clear()
    {
        texts.clear();
        messages.clear();
    }
    std::vector<wxString> texts;
    std::vector<Bytes> messages;
};

struct ArrayEditorTest : CanvasFixture {
    void SetUp() override
    {
        CanvasFixture::SetUp();
        arrays.Init(manager.get(), canvas);
        main.arrays = &arrays;
        recorder = new NotifyRecorder(frame->frame);
        array = canvas->AddArrayShape();
        array->SetName("ARRAY0");
    }
    CArrayEditorNotebook* Open(int mode)
    {
        main.mode = mode;
        auto* notebook = new CArrayEditorNotebook;
        EXPECT_TRUE(notebook->CreateEditor(recorder, nullptr, array, wxSize(1320, 300)));
        testkit::Settle();
        return notebook;
    }
    template <class Page>
    Page* PageOf(CArrayEditorNotebook* notebook)
    {
        return dynamic_cast<Page*>(notebook->GetSlotPage(0));
    }
    void Click(wxWindow* button, wxEventType type)
    {
        wxCommandEvent event(type, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
        testkit::Settle();
    }
    void Type(sonvia::ValueField& field, const wxString& text)
    {
        field.Box()->ChangeValue(text);
        field.Enter();
        testkit::Settle();
    }

    CArrayManager arrays;
    NotifyRecorder* recorder = nullptr;
    CArrayShape* array = nullptr;
};

TEST_F(ArrayEditorTest, OnePageForTheModeAndNoneOutsideTheAccessLevels)
{
    const struct {
        int mode;
        int level;
        const char* title;
    } cases[] = {
        {sonvia::kModeSetup, 0, "Setup"}, {sonvia::kModeEdit, 3, "Edit"}, {sonvia::kModeLive, 1, "Info"},
        {sonvia::kModeEdit, 4, nullptr},
    };
    for (const auto& c : cases) {
        main.options.m_accessLevel = c.level;
        CArrayEditorNotebook* notebook = Open(c.mode);
        if (c.title) {
            ASSERT_EQ(notebook->GetPageCount(), 1u) << c.title;
            EXPECT_EQ(notebook->GetPageText(0), c.title);
        } else {
            EXPECT_EQ(notebook->GetPageCount(), 0u);
        }
        EXPECT_EQ(notebook->GetCaption(), "Array name: ARRAY0");
        notebook->Destroy();
    }
    main.options.m_accessLevel = 0;
    CArrayEditorNotebook* info = Open(sonvia::kModeLive);
    EXPECT_EQ(PageOf<ArrayLivepanel>(info)->GetInfo()->GetNameLabel()->GetLabel(), "ARRAY0");
    info->Destroy();
}

TEST_F(ArrayEditorTest, RenameAndColourReachThePaneAndADuplicateNameIsRefused)
{
    canvas->AddArrayShape()->SetName("MON");
    CArrayEditorNotebook* notebook = Open(sonvia::kModeSetup);
    ArrayPropertiespanel* properties = PageOf<ArraySetuppanel>(notebook)->GetProperties();
    wxTextCtrl* entry = properties->GetNameEntry();
    EXPECT_EQ(entry->GetValue(), "ARRAY0");

    entry->ChangeValue("FOH");
    Click(entry, wxEVT_TEXT_ENTER);
    EXPECT_EQ(array->GetName(), "FOH");
    EXPECT_EQ(recorder->texts, (std::vector<wxString>{"ARRAY_SETUP;CONFIG;DEVNAME"}));
    EXPECT_EQ(notebook->GetCaption(), "Array name: FOH");

    // Another array's name: the warning, the old name back, nothing told.
    recorder->Clear();
    entry->ChangeValue("MON");
    Click(entry, wxEVT_TEXT_ENTER);
    EXPECT_EQ(array->GetName(), "FOH");
    EXPECT_EQ(entry->GetValue(), "FOH");
    EXPECT_TRUE(recorder->texts.empty());
    ASSERT_EQ(main.rec.Texts("Message").size(), 1u);
    EXPECT_EQ(main.rec.Texts("Message")[0],
              "Properties|Warning: another array with the same name detected! Please, change this array name.");
    // The unchanged name and an empty one: silently kept.
    for (const char* text : {"FOH", ""}) {
        entry->ChangeValue(text);
        Click(entry, wxEVT_TEXT_ENTER);
        EXPECT_EQ(entry->GetValue(), "FOH");
    }
    EXPECT_TRUE(recorder->texts.empty());
    EXPECT_EQ(main.rec.Texts("Message").size(), 1u);

    wxColourPickerCtrl* picker = properties->GetColourPicker();
    picker->SetColour(wxColour(200, 30, 40));
    wxColourPickerEvent picked(picker, picker->GetId(), picker->GetColour());
    picker->GetEventHandler()->ProcessEvent(picked);
    testkit::Settle();
    EXPECT_EQ(array->m_data.m_colour, wxColour(200, 30, 40));
    EXPECT_EQ(recorder->texts, (std::vector<wxString>{"ARRAY_SETUP;CONFIG;COLOUR"}));
    notebook->Destroy();
}

// The level panel on its own, under a recording parent.
TEST_F(ArrayEditorTest, LevelPanelStoresClampsAndPostsOneMessagePerChange)
{
    CLevel& level = array->m_data.m_level;
    auto* panel = new ArrayLevelpanel(recorder, &level);
    sonvia::ValueField& field = panel->LevelField();
    EXPECT_EQ(field.Box()->GetValue(), "+0.0 dB");

    // +7 dB lies above the controls' range: the parameter's maximum.
    Type(field, "7");
    EXPECT_EQ(level.Level.value, 180);
    EXPECT_EQ(recorder->texts, (std::vector<wxString>{"INLEVEL;LEVEL"}));
    EXPECT_EQ(recorder->messages, (std::vector<Bytes>{{0x01, 0x00, 0x01, 0x01, 0xB4, 0, 0, 0}}));

    recorder->Clear();
    level.Level.value = 150;
    panel->UpdateFromDevice();
    Type(field, "abc");
    EXPECT_TRUE(recorder->texts.empty());
    EXPECT_EQ(field.Box()->GetValue(), "+0.0 dB");
    EXPECT_EQ(level.Level.value, 150);

    // The fader's value is cut to the index below.
    panel->GetFader()->SetValue(89.5f);
    Click(panel->GetFader(), wxEVT_SLIDER);
    EXPECT_EQ(level.Level.value, 89);
    EXPECT_EQ(recorder->messages, (std::vector<Bytes>{{0x01, 0x00, 0x01, 0x01, 89, 0, 0, 0}}));

    recorder->Clear();
    for (int i = 0; i < 2; ++i)
        Click(panel->GetMuteButton(), wxEVT_TOGGLEBUTTON);
    EXPECT_EQ(recorder->texts, (std::vector<wxString>{"INLEVEL;MUTE", "INLEVEL;MUTE"}));
    EXPECT_EQ(recorder->messages,
              (std::vector<Bytes>{{0x01, 0x00, 0x02, 0x01, 0x01, 0, 0, 0}, {0x01, 0x00, 0x02, 0x01, 0x00, 0, 0, 0}}));
    EXPECT_EQ(level.Mute.value, 0);
}

// The level box tells a change once: leaving it after Enter, or without a change, tells
// nothing more.
TEST_F(ArrayEditorTest, LevelBoxTellsEachChangeOnce)
{
    const struct {
        const char* name;
        bool type;
        bool enter;
        size_t told;
    } cases[] = {
        {"typed, Enter, left", true, true, 1},
        {"typed and left", true, false, 1},
        {"left unchanged", false, false, 0},
    };
    CLevel& level = array->m_data.m_level;
    for (const auto& c : cases) {
        auto* panel = new ArrayLevelpanel(recorder, &level);
        wxTextCtrl* box = panel->LevelField().Box();
        recorder->Clear();
        if (c.type) {
            box->ChangeValue("-3");
            box->MarkDirty();
        }
        if (c.enter) {
            wxCommandEvent enter(wxEVT_TEXT_ENTER, box->GetId());
            enter.SetEventObject(box);
            box->ProcessWindowEvent(enter);
        }
        wxFocusEvent lost(wxEVT_KILL_FOCUS, box->GetId());
        lost.SetEventObject(box);
        box->ProcessWindowEvent(lost);
        testkit::Settle();
        EXPECT_EQ(recorder->texts.size(), c.told) << c.name;
        panel->Destroy();
        testkit::Settle();
    }
}

// A level typed on the Edit page goes to the unlocked members and to no one else; the
// editor itself sends nothing when it opens.
TEST_F(ArrayEditorTest, EditPageHandsLevelChangesToTheMembers)
{
    CDeviceNode* member = Add(32);
    CDeviceNode* locked = Add(32);
    CDeviceNode* outside = Add(32);
    locked->GetLiveData()->SetDeviceLocked(1);
    locked->GetLiveData()->SetLockType(0);
    arrays.AssignToArray({ShapeOf(member), ShapeOf(locked)}, array);
    shell.rec.Clear();

    CArrayEditorNotebook* notebook = Open(sonvia::kModeEdit);
    EXPECT_TRUE(shell.rec.Of("WriteParameter").empty());
    ArrayMainpanel* page = PageOf<ArrayMainpanel>(notebook);
    ASSERT_NE(page, nullptr);
    Type(page->GetLevel()->LevelField(), "-3");

    std::vector<std::vector<int>> writes;
    for (const auto& r : shell.rec.Of("WriteParameter"))
        writes.push_back(r.args);
    EXPECT_EQ(writes, (std::vector<std::vector<int>>{{member->GetNickname(), 1, 0, 1, 135, 1}}));
    EXPECT_EQ(array->m_data.m_level.Level.value, 135);
    EXPECT_NE(static_cast<CCoreDeviceData*>(outside->GetLiveData())->Inputs[0].Level.Level.value, 135);
    // Level changes stay on the page: the pane hears nothing.
    EXPECT_TRUE(recorder->texts.empty());
    notebook->Destroy();
}

// The EQ rows of the Edit page: each row's controls stand inside the row, the rows apart and
// inside their section;
// a shape typed in the shown form goes to every member; ENABLE and MUTE show green and red.
TEST_F(ArrayEditorTest, EditPageEqRowsTypedShapeAndSwitchColours)
{
    CDeviceNode* satellite = Add(32);
    CDeviceNode* subwoofer = Add(33);
    arrays.AssignToArray({ShapeOf(satellite), ShapeOf(subwoofer)}, array);
    CParEqArray& band = array->m_data.m_eq.Bands[0];
    band.Type.value = 0;
    band.Enable.value = 1;
    band.Band.value = 13;
    CArrayEditorNotebook* notebook = Open(sonvia::kModeEdit);
    ArrayMainpanel* page = PageOf<ArrayMainpanel>(notebook);
    ASSERT_NE(page, nullptr);
    ArrayStaticEqpanel* eq = page->GetStaticEq();
    ASSERT_NE(eq, nullptr);
    testkit::Settle();

    // The rows take the height of their value boxes once those are shown.
    ArrayParEqpanel* last = eq->GetArrayRow(ArrayStaticEqpanel::kRows - 1);
    ASSERT_NE(last, nullptr);
    sonvia::test::WaitFor([&] { return eq->GetScreenRect().Contains(last->GetScreenRect()); });
    std::vector<wxRect> rows;
    const wxRect section = eq->GetScreenRect();
    for (int k = 0; k < ArrayStaticEqpanel::kRows; ++k) {
        ArrayParEqpanel* row = eq->GetArrayRow(k);
        ASSERT_NE(row, nullptr);
        // The last row too stands whole inside its section.
        EXPECT_TRUE(section.Contains(row->GetScreenRect()))
            << "row " << k << " at " << row->GetScreenRect().y << " height " << row->GetSize().y << " in section "
            << section.y << " height " << section.height;
        const wxRect inside(row->GetClientSize());
        for (wxWindow* control : row->GetChildren())
            EXPECT_TRUE(inside.Contains(control->GetRect()))
                << "row " << k << " " << control->GetName() << " at " << control->GetRect().y << " height "
                << control->GetRect().height << " in " << inside.height;
        const wxRect rect = row->GetRect();
        for (const wxRect& other : rows)
            EXPECT_FALSE(rect.Intersects(other)) << "row " << k;
        rows.push_back(rect);
    }

    // The shape as the row shows index 13, typed back while the band holds another.
    ArrayParEqpanel* row = eq->GetArrayRow(0);
    const wxString shown = row->BandField().Box()->GetValue();
    band.Band.value = 20;
    eq->UpdateFromDevice(256, 0, 256, 0);
    ASSERT_NE(row->BandField().Box()->GetValue(), shown);
    shell.rec.Clear();
    row->BandField().Box()->ChangeValue(shown);
    row->BandField().Box()->MarkDirty();
    row->BandField().Enter();
    testkit::Settle();
    EXPECT_EQ(band.Band.value, 13);
    EXPECT_EQ(row->BandField().Box()->GetValue(), shown);
    std::vector<int> reached;
    for (const auto& r : shell.rec.Of("WriteParameter")) {
        ASSERT_GE(r.args.size(), 5u);
        EXPECT_EQ(r.args[4], 13);
        reached.push_back(r.args[0]);
    }
    EXPECT_EQ(reached, (std::vector<int>{satellite->GetNickname(), subwoofer->GetNickname()}));

    // The switches' faces, beside their labels.
    const auto face = [](wxWindow* button, const std::string& name) {
        const wxImage shot(testkit::SaveShot(button, name));
        return shot.IsOk() ? wxColour(shot.GetRed(3, 3), shot.GetGreen(3, 3), shot.GetBlue(3, 3)) : wxColour();
    };
    EXPECT_EQ(face(row->GetEnableButton(), "array-enable-on"), wxColour(0, 255, 0));
    Click(page->GetLevel()->GetMuteButton(), wxEVT_TOGGLEBUTTON);
    EXPECT_EQ(face(page->GetLevel()->GetMuteButton(), "array-mute-on"), wxColour(255, 0, 0));
    notebook->Destroy();
}

// The array's EQ section on its own, under a recording parent: what each edit stores and
// sends, in order, as (word, value) of the messages.
struct ArrayEqTest : ArrayEditorTest {
    void SetUp() override
    {
        ArrayEditorTest::SetUp();
        bank = &array->m_data.m_eq;
        section = new ArrayStaticEqpanel(recorder, bank, &main);
        testkit::Settle();
        recorder->Clear();
    }
    void TearDown() override
    {
        sonvia::SetPresetFileAnswer({});
        ArrayEditorTest::TearDown();
    }
    using Sent = std::vector<std::pair<std::string, int>>;
    // The messages that reached the parent, with the word of their notification.
    Sent Messages()
    {
        testkit::Settle();
        Sent sent;
        for (size_t i = 0; i < recorder->texts.size(); ++i) {
            const Bytes& m = recorder->messages[i];
            if (m.empty())
                continue;
            int value = 0;
            for (int b = 0; b < m[3]; ++b)
                value = value * 256 + m[static_cast<size_t>(4 + b)];
            sent.emplace_back(recorder->texts[i].AfterFirst(';').ToStdString(), value);
        }
        recorder->Clear();
        return sent;
    }
    ArrayParEqpanel* Row(int k) { return section->GetArrayRow(k); }
    void SelectType(int k, int type)
    {
        wxComboBox* list = Row(k)->GetTypeList();
        list->SetSelection(type);
        Click(list, wxEVT_COMBOBOX);
    }
    void SetBand(int k, int type, int flat, int enable)
    {
        CParEqArray& band = bank->Bands[static_cast<size_t>(k)];
        band.Type.value = type;
        band.Flat.value = flat;
        band.Enable.value = enable;
        section->UpdateFromDevice(256, 0, 256, 0);
    }

    CStaticEqArray* bank = nullptr;
    ArrayStaticEqpanel* section = nullptr;
};

TEST_F(ArrayEqTest, RowEditsSendTheirValuesInOrder)
{
    SetBand(0, 0, 0, 1);
    SelectType(0, 1);
    EXPECT_EQ(Messages(), (Sent{{"TYPE", 1}, {"GAIN", 0}, {"BAND", 19}, {"SLOPE", 0}}));
    EXPECT_EQ(Row(0)->GainField().Box()->GetValue(), "-inf");
    EXPECT_EQ(bank->Bands[0].Gain.value, 0);

    SelectType(0, 3);
    EXPECT_EQ(Messages(), (Sent{{"TYPE", 3}, {"GAIN", 76}, {"BAND", 52}, {"SLOPE", 12}}));
    EXPECT_EQ(Row(0)->BandField().Box()->GetValue(), "0.70 (Q)");

    // "C" on a band pass in use: flat while cleared, then in use again.
    SetBand(1, 9, 0, 1);
    Click(Row(1)->GetClearButton(), wxEVT_BUTTON);
    EXPECT_EQ(Messages(), (Sent{{"FLAT", 1}, {"FREQ", 120}, {"GAIN", 76}, {"BAND", 19}, {"SLOPE", 0}, {"FLAT", 0}}));

    // ENABLE on sends the whole band with its own flat value last; off sends nothing.
    SetBand(2, 0, 0, 0);
    const CParEqArray& band = bank->Bands[2];
    // A row that is off offers nothing to edit, its shape text included.
    EXPECT_FALSE(Row(2)->GainField().Box()->IsEnabled());
    EXPECT_FALSE(Row(2)->BandField().Box()->IsEnabled());
    EXPECT_FALSE(Row(2)->SlopeField().Box()->IsEnabled());
    Click(Row(2)->GetEnableButton(), wxEVT_TOGGLEBUTTON);
    EXPECT_EQ(Messages(), (Sent{{"FLAT", 1}, {"FREQ", band.Freq.value}, {"GAIN", band.Gain.value},
                                {"BAND", band.Band.value}, {"SLOPE", band.Slope.value}, {"TYPE", 0}, {"FLAT", 0}}));
    EXPECT_EQ(band.Enable.value, 1);
    EXPECT_TRUE(Row(2)->GainField().Box()->IsEnabled());
    EXPECT_TRUE(Row(2)->BandField().Box()->IsEnabled());
    Click(Row(2)->GetEnableButton(), wxEVT_TOGGLEBUTTON);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(band.Enable.value, 0);

    // With ENABLE on, a notch's gain stays usable.
    SetBand(3, 1, 0, 1);
    EXPECT_TRUE(Row(3)->GainField().Box()->IsEnabled());
}

TEST_F(ArrayEqTest, BandsFromOutsideAreClampedAndPresetsGoThroughTheRows)
{
    CStaticEqArray source(*bank);
    source.Bands[0].Gain.value = 152;
    source.Bands[0].Type.value = 20;
    section->ApplyBands(source);
    const Sent sent = Messages();
    ASSERT_EQ(sent.size(), 35u);
    EXPECT_EQ(sent[2], (std::pair<std::string, int>{"GAIN", 151}));
    EXPECT_EQ(sent[5], (std::pair<std::string, int>{"TYPE", 13}));
    EXPECT_EQ(bank->Bands[0].Gain.value, 151);

    // A stored preset loads back through the rows: 35 messages, bands 1 to 5.
    const wxString temp = wxFileName::CreateTempFileName("arraypeq");
    const wxString path = temp + ".peq";
    sonvia::SetPresetFileAnswer([&](const wxString&) { return path; });
    ASSERT_TRUE(section->StorePreset());
    bank->Bands[4].Freq.value = 30;
    ASSERT_TRUE(section->LoadPreset());
    EXPECT_EQ(Messages().size(), 35u);
    EXPECT_EQ(bank->Bands[4].Freq.value, source.Bands[4].Freq.value);
    EXPECT_EQ(Row(4)->FreqField().Current(), source.Bands[4].Freq.value);

    // A loudspeaker's EQ preset is refused and changes nothing.
    CStaticEq speaker;
    ASSERT_TRUE(speaker.SaveXmlFile(path));
    EXPECT_FALSE(section->LoadPreset());
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(main.rec.Texts("Message").size(), 1u);
    EXPECT_EQ(main.rec.Texts("Message")[0], "Load Eq. Preset|Error! Can't load the processor Preset ");
    wxRemoveFile(path);
    wxRemoveFile(temp);
}

TEST_F(ArrayEqTest, RefreshReachesOnlyTheRowOfTheParameter)
{
    SetBand(2, 0, 0, 0);
    const int before = Row(0)->FreqField().Current();
    bank->Bands[0].Freq.value = before + 5;
    bank->Bands[2].Freq.value = 40;
    section->UpdateFromDevice(5, 0, 256, 0);
    EXPECT_NE(Row(2)->FreqField().Current(), 40);
    section->UpdateFromDevice(256, 0, 13, 0);
    EXPECT_EQ(Row(2)->FreqField().Current(), 40);
    EXPECT_EQ(Row(0)->FreqField().Current(), before);
    // A row that is off stays off.
    EXPECT_FALSE(Row(2)->GainField().Box()->IsEnabled());
    EXPECT_TRUE(Messages().empty());
}

} // namespace
} // namespace canvastest

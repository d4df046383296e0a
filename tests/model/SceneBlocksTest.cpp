/*
 * Checks that the scheduler block CAse, its four CScene programs and their sixteen CSingleScene
 * events keep their values in each form they travel in: the packed device image, the saved stream
 * and the "splm" XML document. The builders nest, Event into Program into Scheduler, and give
 * values that depend on the program and event number, so a mixed-up position shows as a wrong
 * value. Most round trips read into a second object whose fields were changed first, so a matching
 * value must have come from the data read. The expected numbers in the tests are worked out from
 * the builders' formulas, so a change to a builder means changing them too.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "BlockTestKit.h"
#include "model/CAse.h"
#include "model/PresetXml.h"
#include "support/StreamBytes.h"

using sonvia::test::Param;
using sonvia::test::Written;

namespace {

constexpr int kPage = 0xFA0D;

// The last argument of each Param is the value the tests later read back. A value above 255 is
// accepted here and is cut only by packing, which EventRecordFields uses with 300.
CSingleScene Event(int day, int hh, int mm, int chan, int par, int val, int en)
{
    const CGlobalInfo head(1, 1, 1, 3, 0, 0);
    return CSingleScene(head, CGraphInfo(0, 257, 2, 0), Param(kPage, 0, 1, 3, 8, 0, day),
                        Param(kPage, 0, 1, 3, 23, 0, hh), Param(kPage, 0, 1, 3, 59, 0, mm),
                        Param(kPage, 0, 1, 3, 255, 0, chan), Param(kPage, 0, 1, 3, 255, 0, par),
                        Param(kPage, 0, 1, 3, 255, 0, val), Param(kPage, 0, 1, 3, 3, 0, en));
}

// Program p: name "PROG p", number p, active for program 0; event e at e:e on day e % 8.
CScene Program(int p)
{
    // Event 9, for example, gets day 1, time 9:09, target p, setting 1, value 90 and flag 0. The
    // largest value is 150, so all of them fit the single byte an event value has in the image.
    std::array<CSingleScene, CScene::kEvents> events;
    for (int e = 0; e < CScene::kEvents; ++e) {
        events[static_cast<size_t>(e)] = Event(e % 8, e, e, p, e % 4, 10 * e, e % 3);
        // Positions run backwards, 15 down to 0, so that a renumbering to 0 to 15 can be told from
        // positions left as they were.
        events[static_cast<size_t>(e)].Index = 15 - e;
    }
    CBaseName name(CVscpInfo(0, 0, 4), CGlobalInfo(1, 1, 1, 3, 0, 0), "PROG        ");
    // Character 5 follows "PROG" and one blank; a single digit is enough for programs 0 to 3, and
    // the name stays 12 characters long.
    name.text[5] = static_cast<uint8_t>('0' + p);
    return CScene(CGlobalInfo(1, 1, 1, 3, 0, 0), CGraphInfo(0, 257, 0, 0), name, Param(kPage, 0, 1, 3, 8, 0, p),
                  Param(kPage, 0, 1, 3, 1, 0, p == 0 ? 1 : 0), events);
}

CAse Scheduler()
{
    std::array<CScene, CAse::kScenes> scenes = {Program(0), Program(1), Program(2), Program(3)};
    // The values in order are switch 1, running program 5, then the clock from hour 11 to year 15.
    // They differ from one another so that swapped fields show up.
    return CAse(CGlobalInfo(1, 1, 1, 3, 0, 0), CGraphInfo(0, 257, 0, 0), Param(kPage, 0, 1, 3, 8, 0, 1),
                Param(kPage, 1, 1, 3, 1, 0, 5), Param(kPage, 1, 1, 3, 8, 0, 11), Param(kPage, 1, 1, 3, 1, 0, 12),
                Param(kPage, 1, 1, 3, 8, 0, 13), Param(kPage, 1, 1, 3, 1, 0, 14), Param(kPage, 1, 1, 3, 1, 0, 15),
                scenes);
}

} // namespace

// The event record: day 0-2, hour 3-7, minute 8-13, target 14-21, setting 22-29 of word 0;
// the value in byte 4, the flag in bits 8-9 of word 1; other bits stay.
TEST(SceneBlocks, EventRecordFields)
{
    const CSingleScene e = Event(6, 23, 59, 10, 3, 300, 1);
    // Both words start with ones only in the bits the event does not own: 30-31 of word 0 and
    // 10-31 of word 1. Those ones must survive packing, while the event's own bits start at zero.
    uint32_t w0 = 0xC0000000;
    uint32_t w1 = 0xFFFFFC00;
    sonvia::test::PackOver(e, w0, w1);
    EXPECT_EQ(w0, 0xC0000000u | 6u | (23u << 3) | (59u << 8) | (10u << 14) | (3u << 22));
    EXPECT_EQ(w1 & 0xFF, 44u);  // 300 & 0xFF
    EXPECT_EQ((w1 >> 8) & 3, 1u);
    EXPECT_EQ(w1 & 0xFFFFFC00u, 0xFFFFFC00u);

    CSingleScene back = Event(0, 0, 0, 0, 0, 0, 0);
    // The value comes back as 44, not 300, because only its low byte is in the record.
    sonvia::test::UnpackFrom(back, w0, w1);
    EXPECT_EQ(back.Day.value, 6);
    EXPECT_EQ(back.TimeHH.value, 23);
    EXPECT_EQ(back.TimeMM.value, 59);
    EXPECT_EQ(back.Chan.value, 10);
    EXPECT_EQ(back.Par.value, 3);
    EXPECT_EQ(back.Val.value, 44);
    EXPECT_EQ(back.En.value, 1);
}

// Program record: name at 0, 36 bytes left alone, number and active flag at 48, events
// from 52 on; unpacking a name of length 0 takes 12 characters.
TEST(SceneBlocks, ProgramRecordLayout)
{
    const CScene program = Program(3);
    // 180 bytes are 52 before the events plus 16 events of 8 bytes each.
    std::array<uint8_t, 180> record;
    record.fill(0xEE);
    program.PackImage(record);
    EXPECT_EQ(std::memcmp(record.data(), "PROG 3      ", 12), 0);
    for (size_t i = 12; i < 48; ++i)
        ASSERT_EQ(record[i], 0xEE) << i;
    EXPECT_EQ(sonvia::GetLe32(record.data() + 48), 0xEEEEEEC0u | 3u);  // bits 6-31 stay
    for (int e = 0; e < CScene::kEvents; ++e) {
        // Each event is packed alone over the same 0xEE filling, so bits that packing leaves
        // untouched match those in the program record as well.
        std::array<uint8_t, 8> own;
        own.fill(0xEE);
        program.Events[static_cast<size_t>(e)].PackImage(own);
        EXPECT_EQ(std::memcmp(own.data(), record.data() + 52 + 8 * e, 8), 0) << e;
    }

    CScene back;
    back.Name.length = 0;
    back.UnpackImage(record);
    EXPECT_EQ(back.Name.length, 12);
    EXPECT_EQ(back.GetName(), "PROG 3      ");
    EXPECT_EQ(back.ProgramIndex.value, 3);
    EXPECT_EQ(back.SceneActive.value, 0);
    EXPECT_EQ(back.Events[9].Val.value, 90);
    // Event 9 had position 6 in the packed program, yet the default-built target still holds 0.
    EXPECT_EQ(back.Events[9].Index, 0);  // positions are not in the record
}

// Set keeps the table's positions; Copy numbers the events 0 to 15.
TEST(SceneBlocks, CopyRenumbersEvents)
{
    const CScene set = Program(1);
    EXPECT_EQ(set.Events[0].Index, 15);
    CScene copy;
    copy.Copy(set);
    for (int e = 0; e < CScene::kEvents; ++e)
        EXPECT_EQ(copy.Events[static_cast<size_t>(e)].Index, e);
    // Building the scheduler renumbers too: Program(2) gave event 4 position 11, and inside the
    // CAse it is 4.
    CAse ase = Scheduler();
    EXPECT_EQ(ase.Scenes[2].Events[4].Index, 4);
}

// Scheduler region: switch in bit 0, running program in bits 1-3, programs at 4 + 180p;
// the clock travels in no image.
TEST(SceneBlocks, SchedulerRegion)
{
    const CAse ase = Scheduler();
    // 724 bytes are the 4-byte head word plus four programs of 180. The head word is preset with
    // ones in bits 4-31, which packing must keep.
    std::array<uint8_t, 724> region{};
    sonvia::PutLe32(region.data(), 0xFFFFFFF0);
    ase.PackImage(region);
    EXPECT_EQ(sonvia::GetLe32(region.data()), 0xFFFFFFF0u | 1u | (5u << 1));
    for (size_t p = 0; p < 4; ++p)
        EXPECT_EQ(region[4 + 180 * p + 5], '0' + p) << p;

    CAse back = Scheduler();
    // Switch, running program and one name are changed first, so the values checked below can only
    // come from the region.
    back.AseActive.value = 0;
    back.AseSceneActive.value = 0;
    back.Scenes[3].Name.SetName("X");
    back.UnpackImage(region);
    EXPECT_EQ(back.AseActive.value, 1);
    EXPECT_EQ(back.AseSceneActive.value, 5);
    EXPECT_EQ(back.Scenes[3].GetName(), "PROG 3      ");
    EXPECT_EQ(back.ClockHour.value, 11);
}

TEST(SceneBlocks, ClockWordFields)
{
    CAse ase = Scheduler();
    // hour 21, minute 45, day 30, month 11, year 126
    const uint32_t word = 21u | (45u << 5) | (30u << 11) | (11u << 17) | (126u << 21) | (7u << 29);
    // Bits 29-31 are set on purpose: the year takes bits 21-28 and must read 126 without them.
    ase.SetClock(word);
    EXPECT_EQ(ase.ClockHour.value, 21);
    EXPECT_EQ(ase.ClockMinute.value, 45);
    EXPECT_EQ(ase.ClockDay.value, 30);
    EXPECT_EQ(ase.ClockMonth.value, 11);
    EXPECT_EQ(ase.ClockYear.value, 126);
}

// 364 bytes an event, 6,048 a program, 24,556 the scheduler; loading takes heads, names
// and values, never the descriptors.
TEST(SceneBlocks, StreamSizesAndLoad)
{
    const CAse ase = Scheduler();
    // The sizes add up: 16 events of 364 bytes make 5,824, and a program adds 224 of its own for
    // 6,048. Four programs make 24,192, and the scheduler adds 364 for 24,556.
    EXPECT_EQ(Written([&](wxOutputStream& o) { ase.Scenes[0].Events[0].Save(o); }).size(), 364u);
    EXPECT_EQ(Written([&](wxOutputStream& o) { ase.Scenes[0].Save(o); }).size(), 6048u);
    const std::vector<uint8_t> bytes = Written([&](wxOutputStream& o) { ase.Save(o); });
    ASSERT_EQ(bytes.size(), 24556u);

    CAse other = Scheduler();
    for (CScene& s : other.Scenes) {
        s.Name.SetName("OTHER");
        for (CSingleScene& e : s.Events) {
            e.Val.value = 0;
            // The 77 marks a descriptor that differs from the saved one; it must still be there
            // after loading, while the value beside it is replaced.
            e.Val.VscpInfo.reg = 77;
        }
    }
    other.ClockYear.value = 0;
    sonvia::test::LoadFrom(other, bytes);
    EXPECT_EQ(other.Scenes[2].GetName(), "PROG 2      ");
    EXPECT_EQ(other.Scenes[1].Events[7].Val.value, 70);
    EXPECT_EQ(other.Scenes[1].Events[7].Val.VscpInfo.reg, 77);
    EXPECT_EQ(other.ClockYear.value, 15);
}

// The "splm" document: frame, switch, running program, then per program its name, active
// flag and 16 events of seven elements.
TEST(SceneBlocks, SplmDocumentWritten)
{
    CAse ase = Scheduler();
    // The seven-character name is padded with blanks to 12, and the blanks are written into the
    // document.
    ase.Scenes[0].Name.SetName("Program");
    const wxString text = sonvia::PresetXml::BlockToText(ase);
    EXPECT_TRUE(text.Contains("<proctype>splm</proctype>"));
    EXPECT_TRUE(text.Contains("<release system=\"CORE\">001</release>"));
    EXPECT_TRUE(text.Contains("<aseactive>1</aseactive>\n  <asesceneactive>5</asesceneactive>\n  <scene number=\"0\">"));
    EXPECT_TRUE(text.Contains("<scenename>Program     </scenename>\n    <sceneactive>1</sceneactive>"));
    // Event 15 of program 3 closes the document: day 15 % 8 = 7, setting 15 % 4 = 3, value 150,
    // flag 15 % 3 = 0.
    EXPECT_TRUE(text.Contains("<event number=\"15\">\n      <day>7</day>\n      <timehh>15</timehh>\n      "
                              "<timemm>15</timemm>\n      <chan>3</chan>\n      <par>3</par>\n      <val>150</val>\n"
                              "      <en>0</en>\n    </event>\n  </scene>\n</processor>"));
    // declaration; processor, proctype, release and the two values; per program its own
    // three elements and 16 events of eight
    EXPECT_EQ(text.Freq('<'), 1 + 2 * 5 + 4 * (2 * 3 + 16 * 2 * 8));

    // Every event value is set to 1 so that the 150 read below must come from the text.
    CAse back = Scheduler();
    for (CScene& s : back.Scenes)
        for (CSingleScene& e : s.Events)
            e.Val.value = 1;
    ASSERT_TRUE(sonvia::PresetXml::BlockFromText(text, back));
    EXPECT_EQ(back.Scenes[3].Events[15].Val.value, 150);
    EXPECT_EQ(back.Scenes[0].GetName(), "Program     ");
}

TEST(SceneBlocks, SplmDocumentRead)
{
    struct Case {
        const char* body;
        bool ok;
        std::function<bool(const CAse&)> check;
    };
    // Scene numbers run from 0 to 3 and event numbers from 0 to 15; others make the whole read
    // fail, as does a value that is not a number. A fraction is dropped, so "3.7" means scene 3
    // and "9.9" event 9. Names are cut or padded to 12 characters, and an unknown element is
    // passed over.
    const Case cases[] = {
        {"<scene number=\"4\"/>", false, nullptr},
        {"<scene number=\"0\"><event number=\"16\"/></scene>", false, nullptr},
        {"<scene number=\"0\"><event number=\"-1\"/></scene>", false, nullptr},
        {"<scene number=\"3.7\"><sceneactive>1</sceneactive><event number=\"9.9\"><val>77</val></event></scene>",
         true,
         [](const CAse& a) { return a.Scenes[3].SceneActive.value == 1 && a.Scenes[3].Events[9].Val.value == 77; }},
        {"<scene number=\"1\"><scenename>ABCDEFGHIJKLMNOPQRST</scenename></scene>", true,
         [](const CAse& a) { return a.Scenes[1].GetName() == "ABCDEFGHIJKL"; }},
        {"<scene number=\"1\"><scenename>ABC</scenename></scene>", true,
         [](const CAse& a) { return a.Scenes[1].GetName() == "ABC         "; }},
        {"<aseactive>7</aseactive><asesceneactive>3</asesceneactive><other/>", true,
         [](const CAse& a) { return a.AseActive.value == 7 && a.AseSceneActive.value == 3; }},
        {"<aseactive>x</aseactive>", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // A fresh target for each case keeps one document's values from reaching the next check.
        CAse target = Scheduler();
        const bool ok = sonvia::PresetXml::BlockFromText(wxString("<processor>") + c.body + "</processor>", target);
        EXPECT_EQ(ok, c.ok);
        if (c.check) {
            EXPECT_TRUE(c.check(target));
        } else {
            EXPECT_EQ(target.Scenes[0].GetName(), "PROG 0      ");  // a failed read applies nothing
        }
    }
    // The documents above have no proctype and can still be read, but one that names another type
    // is refused and the switch stays at 1.
    CAse wrong = Scheduler();
    EXPECT_FALSE(sonvia::PresetXml::BlockFromText(
        "<processor><proctype>geq</proctype><aseactive>0</aseactive></processor>", wrong));
    EXPECT_EQ(wrong.AseActive.value, 1);
}

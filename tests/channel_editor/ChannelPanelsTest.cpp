#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "ChannelKit.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "editor/family/ColumnPage.h"
#include "panels/common/ValueField.h"
#include "panels/device/DelayCtrlPanels.h"
#include "panels/level/ChannelLevelStrips.h"

using channeltest::ChannelPages;
using panelstest::Write;

namespace {

void Type(sonvia::ValueField& field, const wxString& text)
{
    field.Box()->SetValue(text);
    field.Enter();
}

} // namespace

TEST(ChannelPanels, ClassesByNameAndWindowIds)
{
    for (const char* name : {"RuvoInputLimiterpanel", "RuvoOutputLimiterpanel", "LmInputLimiterpanel",
                             "LmOutputLimiterpanel", "RuvoDelayCtrlpanel", "LmDelayCtrlpanel"}) {
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxPanel))) << name;
        std::unique_ptr<wxObject> object(info->CreateObject());
        EXPECT_NE(object, nullptr) << name;
    }

    struct Case {
        int type;
        const char* page;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {72, "Ruvo4LevelInpanel", {21025, 21026, 21027, 21028}},
        {72, "Ruvo4LevelOutpanel", {21030, 21031, 21032, 21033}},
        {72, "Ruvo4Delaypanel", {21003, 21004, 21005, 21006, 21007, 21008, 21009, 21010}},
        {65, "LmxDelaypanel", {22004, 22005, 22006, 22007, 22008, 22009, 22010, 22011}},
    };
    for (const Case& c : cases) {
        ChannelPages t(c.type);
        sonvia::ColumnPage* page = t.Build(c.page);
        ASSERT_NE(page, nullptr);
        std::vector<int> ids;
        for (int index = 0; index < page->ColumnCount(); ++index)
            ids.push_back(page->GetColumn(index)->panel->GetId());
        EXPECT_EQ(ids, c.ids) << c.page;
    }
}

TEST(ChannelPanels, AmplifierInputLevelTyped)
{
    ChannelPages t(72);
    sonvia::ColumnPage* page = t.Build("Ruvo4LevelInpanel");
    auto* strip = page->PanelOf<RuvoInputLimiterpanel>(2);
    ASSERT_NE(strip, nullptr);
    Type(strip->Level(), "3");
    EXPECT_EQ(t.Writes(), (std::vector<Write>{{5, 3, 0, 1, 165, 1}}));
    EXPECT_EQ(strip->Level().Box()->GetValue(), "+3.0 dB");
}

// Output 2's delay control on both families' delay pages: 48 kHz, at 50 degrees.
TEST(ChannelPanels, DelayUnitsAndTypedDelays)
{
    struct Family {
        int type;
        const char* page;
        int column;
    };
    for (const Family& f : {Family{72, "Ruvo4Delaypanel", 5}, Family{65, "LmxDelaypanel", 3}}) {
        ChannelPages t(f.type);
        sonvia::ColumnPage* page = t.Build(f.page);
        auto* delay = page->PanelOf<sonvia::DelayPanel>(f.column);
        ASSERT_NE(delay, nullptr);
        CDelay& block = f.type == 65 ? t.Lm().Outputs[1].Delay : t.Ruvo().Outputs[1].Delay;
        EXPECT_EQ(delay->GetSampleRate(), 48000.0) << f.page;
        block.Temp.value = 50;
        block.Dly.value = 480;
        const char* shown[] = {"10000.0 us", "10.000 ms", "3433.2 mm", "3.43 m", "135.17 in", "11.3 ft"};
        for (int unit = 0; unit < 6; ++unit) {
            block.DUnit.value = unit;
            page->UpdatePage(256, 18, 2, 256);
            EXPECT_EQ(delay->Value().Box()->GetValue(), shown[unit]) << f.page << " " << unit;
        }

        struct Typed {
            int unit;
            const char* text;
            std::vector<Write> writes;
        };
        const Typed cases[] = {
            {1, "10", {{5, 18, 2, 0, 480, 4}}},
            {3, "3.45m", {{5, 18, 2, 0, 489, 4}}},
            // A decimal comma and a text naming another unit are refused.
            {1, "1,5", {}},
            {1, "5 m", {}},
        };
        for (const Typed& c : cases) {
            block.Dly.value = 0;
            block.DUnit.value = c.unit;
            page->UpdatePage(256, 18, 2, 256);
            t.ClearWrites();
            Type(delay->Value(), c.text);
            EXPECT_EQ(t.Writes(), c.writes) << f.page << " " << c.text;
        }
    }
}

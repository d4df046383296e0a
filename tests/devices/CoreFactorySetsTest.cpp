/*
 * Checks factory defaults from the device's side. A type code goes through BrisaSetForType or
 * MizoSetForType to a CoreSet, and LoadFactoryDefaults then fills the inputs, outputs, presets and
 * configuration that the tests read back. Other cases pin down what stays as it was when a code
 * has no set for the class, or when the new set has fewer outputs. Each test builds its own
 * devices, so order matters only inside a test, where one load may follow another on the same
 * object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <wx/object.h>

#include "devices/DeviceTypeRegistry.h"
#include "devices/core/CBrisaDeviceData.h"
#include "devices/core/CMizoDeviceData.h"
#include "devices/core/CoreFactorySets.h"

using sonvia::CoreFactorySet;
using sonvia::CoreSet;

namespace {

// Uses EXPECT throughout, so one call reports all differing fields and not just the first. A
// failure points into this helper, which is why callers in loops add SCOPED_TRACE. The eight
// numbers are plain ints, so swapping two of them still compiles.
void ExpectParam(const CBaseData& p, int page, int reg, int size, int kind, int min, int max, int value)
{
    EXPECT_EQ(p.VscpInfo.page, page);
    EXPECT_EQ(p.VscpInfo.reg, reg);
    EXPECT_EQ(p.VscpInfo.size, size);
    EXPECT_EQ(p.GlobalInfo.kind, kind);
    EXPECT_EQ(p.GlobalInfo.min, min);
    EXPECT_EQ(p.GlobalInfo.max, max);
    EXPECT_EQ(p.value, value);
}

// The empty descriptor of an unfilled entry; the modified flag is whatever was stamped.
bool IsEmptyDescriptor(const CBaseData& p)
{
    // Works on a copy with modified forced to 1, so a descriptor stamped 0 and one stamped 1
    // compare alike and the parameter itself is not changed.
    CGlobalInfo limits = p.GlobalInfo;
    limits.modified = 1;
    return p.VscpInfo == CVscpInfo() && limits == CGlobalInfo() && p.value == 0;
}

// Builds a device through the wxWidgets run-time class table. The result is null when the name is
// not registered, when no object could be created, or when the object is not a CCoreDeviceData.
// Otherwise the caller owns it.
std::unique_ptr<CCoreDeviceData> CreateByName(const wxString& className)
{
    wxClassInfo* info = wxClassInfo::FindClass(className);
    if (info == nullptr)
        return nullptr;
    std::unique_ptr<wxObject> obj(info->CreateObject());
    auto* data = dynamic_cast<CCoreDeviceData*>(obj.get());
    if (data == nullptr)
        return nullptr;
    // Released only after the cast has succeeded, so an object of the wrong class is still deleted
    // by obj.
    obj.release();
    return std::unique_ptr<CCoreDeviceData>(data);
}

} // namespace

// Runs each code through both lookups, so a code of one family is also shown to give an empty
// result in the other.
TEST(CoreFactorySets, SetChosenForEveryTypeCode)
{
    struct Case {
        int type;
        std::optional<CoreSet> brisa;
        std::optional<CoreSet> mizo;
    };
    std::vector<Case> cases;
    for (int t : {32, 34, 37, 40, 42, 43, 45})
        cases.push_back({t, CoreSet::Set1, std::nullopt});
    cases.push_back({10, CoreSet::Set2, std::nullopt});
    for (int t : {11, 33, 35, 36, 38, 39, 41})
        cases.push_back({t, CoreSet::Set3, std::nullopt});
    for (int t = 0; t <= 5; ++t)
        cases.push_back({t, std::nullopt, CoreSet::Line2Virtual});
    for (int t = 6; t <= 9; ++t)
        cases.push_back({t, std::nullopt, CoreSet::Line2Demo});
    // Covers gaps beside used codes (12, 31, 44) and values beyond one byte. Cut to its low byte,
    // 260 would become 4 and -256 would become 0, and both would wrongly find a line-2 set.
    for (int t : {-1, 12, 31, 44, 56, 64, 70, 260, 511, 4096, -256})
        cases.push_back({t, std::nullopt, std::nullopt});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(sonvia::BrisaSetForType(c.type), c.brisa);
        EXPECT_EQ(sonvia::MizoSetForType(c.type), c.mizo);
    }
}

TEST(CoreFactorySets, SetObjectsHaveTheirFamilyClass)
{
    for (CoreSet s : {CoreSet::Set1, CoreSet::Set2, CoreSet::Set3, CoreSet::CoreDemo})
        EXPECT_TRUE(CoreFactorySet(s).IsKindOf(wxCLASSINFO(CBrisaDeviceData)));
    for (CoreSet s : {CoreSet::Line2Virtual, CoreSet::Line2Demo})
        EXPECT_TRUE(CoreFactorySet(s).IsKindOf(wxCLASSINFO(CMizoDeviceData)));
}

// Every enabled loudspeaker type: the node's path of creation by the registry's class
// name, then the factory defaults of the type.
TEST(CoreFactorySets, DeviceCreatedFromItsRegistryRowLoadsItsSet)
{
    DeviceTypeTable table;
    table.LoadRegistry();
    int created = 0;
    for (const DeviceTypeEntry& row : DeviceTypeRegistry()) {
        if (!row.enabled)
            continue;
        SCOPED_TRACE(row.code);
        auto device = CreateByName(table.GetDataClassName(row.code));
        // ASSERT ends the test here, because the lines below dereference the pointer.
        ASSERT_NE(device, nullptr);
        device->LoadFactoryDefaults(row.code, true, 0);
        // Set after the load, so that the defaults cannot overwrite the 7 read back below.
        device->SetConfigValue23(7);
        ++created;

        // The dereference needs a set for the code of every enabled row. Give a new code its set
        // in BrisaSetForType before enabling its row.
        const CoreSet set = *sonvia::BrisaSetForType(row.code);
        const int inputs = set == CoreSet::Set3 ? 2 : 1;
        const int outputs = set == CoreSet::Set3 ? 1 : 2;
        EXPECT_EQ(device->InputCount, inputs);
        EXPECT_EQ(device->OutputCount, outputs);
        EXPECT_EQ(device->GetType(), row.code);
        EXPECT_EQ(device->GetConfigValue23(), 7);
        EXPECT_EQ(device->GetDeviceName(), "-----");
        EXPECT_TRUE(device->IsModified());
        EXPECT_EQ(device->Presets.FactoryCount, 3);
        EXPECT_EQ(device->Presets.UserCount, 16);
        EXPECT_EQ(device->GetLockType(), 3);

        ExpectParam(device->Inputs[0].Level.Level, 0x0100, 1, 1, 2, 0, 180, 150);
        ExpectParam(device->Inputs[0].Delay.Dly, 0x0102, 0, 4, 2, 0, 57600, 0);
        for (int o = 0; o < outputs; ++o) {
            SCOPED_TRACE(o);
            // Each output has its own page, 0x100 apart: output 0 is at 0x1100 and output 1 at
            // 0x1200.
            ExpectParam(device->Outputs[o].Level.Level, 0x1100 + 0x100 * o, 1, 1, 3, 15, 45, 30);
            // Only the first output of set 2 has a delay of kind 3; the other outputs expect 9.
            ExpectParam(device->Outputs[o].Delay.Dly, 0x1102 + 0x100 * o, 0, 4, set == CoreSet::Set2 && o == 0 ? 3 : 9,
                        0, 19200, 0);
        }
        EXPECT_FALSE(device->ClampValues());
    }
    // Guards against the loop passing with rows skipped. Enabling or disabling a registry row
    // means changing this number.
    EXPECT_EQ(created, 13);
}

// The shape of set 1 as a device; its register map is the golden table of the rows test.
TEST(CoreFactorySets, Set1AsADevice)
{
    CBrisaDeviceData d;
    d.LoadFactoryDefaults(32, false, 0);
    EXPECT_FALSE(d.IsModified());
    // Stored names are padded to twelve characters, here five dashes and seven spaces, while
    // GetDeviceName above is expected to give the dashes alone.
    EXPECT_EQ(d.Config.Name.GetName(), "-----       ");
    EXPECT_EQ(d.Config.Password.GetName(), wxString(' ', 12));
    EXPECT_EQ(d.GetName(), "------------");
    for (int i = 0; i < CCoreprst::kEntryCount; ++i) {
        EXPECT_EQ(d.Presets.Entries[i].GetName(), "------------");
        // Entries 0 to 2 are the factory presets, in line with the FactoryCount of 3 expected
        // above.
        EXPECT_EQ(d.Presets.Entries[i].kind, i < 3 ? 3 : 0);
    }

    // The second input is unfilled; the static EQs use five bands.
    EXPECT_TRUE(IsEmptyDescriptor(d.Inputs[1].Level.Gain));
    EXPECT_EQ(d.Inputs[1].StaticEq.BandCount, 0);
    for (const CStaticEq* eq : {&d.Inputs[0].StaticEq, &d.Outputs[0].StaticEq, &d.Outputs[1].StaticEq}) {
        EXPECT_EQ(eq->BandCount, 5);
        // Index 4 is the last of the five bands in use. The entries after it exist but stay empty,
        // so loops must stop at BandCount.
        EXPECT_EQ(eq->Bands[4].Gain.VscpInfo.reg, 25);
        EXPECT_TRUE(IsEmptyDescriptor(eq->Bands[5].Gain));
        EXPECT_TRUE(IsEmptyDescriptor(eq->Bands[6].Slope));
        EXPECT_EQ(eq->Bands[6].GlobalInfo.kind, 0);
    }
    EXPECT_EQ(d.Inputs[0].DynamicEq.BandCount, 3);
    EXPECT_EQ(d.Outputs[0].Xover.FilterCount, 2);
    EXPECT_EQ(d.Outputs[1].Comp.Atk.GlobalInfo.reserved, 100);
    // The second number is the channel: 129 for the second output, and 256 for blocks that belong
    // to the whole device.
    EXPECT_EQ(d.Outputs[1].GraphInfo, CGraphInfo(0, 129, 0, 0));
    EXPECT_EQ(d.Outputs[1].Level.GraphInfo, CGraphInfo(0, 129, 4, 0));
    EXPECT_EQ(d.PwrProtect.GraphInfo, CGraphInfo(0, 256, 0, 0));
    EXPECT_EQ(d.Config.GraphInfo, CGraphInfo(0, 256, 0, 0));
}

TEST(CoreFactorySets, TwoInputSetCopiesTheFirstInput)
{
    CBrisaDeviceData d;
    d.LoadFactoryDefaults(33, true, 0);
    // Both inputs share page 0x0100, unlike outputs, whose pages differ, because the set describes
    // a single input that is used twice.
    EXPECT_EQ(d.Inputs[1].Level.Pol.VscpInfo.page, 0x0100);
    EXPECT_EQ(d.Inputs[1].Routing.Routing.GlobalInfo.max, 2);
    EXPECT_EQ(d.Inputs[1].DynamicEq.Bands[1].Atk.value, 7);
    EXPECT_EQ(d.Inputs[1].Vum.GraphInfo.stage, 1);
    // The second output entry stays default-constructed.
    EXPECT_TRUE(IsEmptyDescriptor(d.Outputs[1].Level.Level));
    ExpectParam(d.Outputs[0].Level.Mute, 0x1100, 2, 1, 9, 0, 1, 0);
}

TEST(CoreFactorySets, LineTwoAndDemoSets)
{
    CMizoDeviceData demo;
    demo.LoadFactoryDefaults(6, true, 0);
    EXPECT_EQ(demo.InputCount, 2);
    EXPECT_EQ(demo.OutputCount, 1);
    EXPECT_EQ(demo.Config.Name.GetName(), "DEMO        ");
    EXPECT_EQ(demo.Config.CfgFwRelease.value, 10);
    EXPECT_EQ(demo.Outputs[0].Comp.Limiter.value, 1);

    CMizoDeviceData virt;
    // Code 5 is the last that selects the virtual set; code 6, used above, is the first that
    // selects the demo set.
    virt.LoadFactoryDefaults(5, true, 0);
    EXPECT_EQ(virt.InputCount, 1);
    EXPECT_EQ(virt.OutputCount, 2);
    EXPECT_EQ(virt.Config.Name.GetName(), "VIRTUAL     ");
    EXPECT_EQ(virt.Outputs[1].Level.Pol.value, 1);

    // A line-1 code gives a line-2 object nothing but its type.
    CMizoDeviceData other;
    other.LoadFactoryDefaults(10, false, 0);
    EXPECT_EQ(other.GetType(), 10);
    EXPECT_FALSE(other.IsModified());
    EXPECT_TRUE(IsEmptyDescriptor(other.Inputs[0].Level.Level));

    // The core class takes the demo set whatever the type.
    CCoreDeviceData core;
    // Code 70 has no set in either family, yet the core class still fills in the demo contents and
    // keeps 70 as its type.
    core.LoadFactoryDefaults(70, true, 0);
    EXPECT_EQ(core.GetType(), 70);
    EXPECT_EQ(core.Config.Name.GetName(), "DEMO        ");
    EXPECT_EQ(core.Config.CfgGroup.GlobalInfo.max, 31);
    EXPECT_EQ(core.Outputs[0].Xover.Filters[0].Freq.GlobalInfo.max, 120);
    EXPECT_EQ(core.OutputCount, 2);
}

// Every default lies within its limits: what a device reports (preset kind, release,
// limiter) is bounded by its field, and the first crossover filter keeps its default's range.
TEST(CoreFactorySets, FactoryDefaultsLieWithinTheirLimits)
{
    for (CoreSet s : {CoreSet::Set1, CoreSet::Set2, CoreSet::Set3, CoreSet::CoreDemo, CoreSet::Line2Virtual,
                      CoreSet::Line2Demo}) {
        // Clamping runs on a separate device built from the set, so each pass starts from the
        // plain defaults.
        CCoreDeviceData d(CoreFactorySet(s));
        EXPECT_FALSE(d.ClampValues());
    }
    // Data of a type without a set hold its type code within their limits.
    CBrisaDeviceData none;
    none.LoadFactoryDefaults(56, true, 0);
    EXPECT_FALSE(none.ClampValues());
    // Read after ClampValues, so it also shows that clamping left the code 56 alone.
    EXPECT_EQ(none.GetType(), 56);
}

TEST(CoreFactorySets, TypeWithoutASetKeepsTheContents)
{
    CBrisaDeviceData d;
    d.LoadFactoryDefaults(56, true, 0);
    EXPECT_EQ(d.GetType(), 56);
    EXPECT_TRUE(d.IsModified());
    EXPECT_TRUE(IsEmptyDescriptor(d.Inputs[0].Level.Level));

    // A one-output set copied over a two-output object leaves the second output as it was.
    d.LoadFactoryDefaults(32, true, 0);
    // 44 lies within the limits of 15 to 45 but differs from the default of 30, so finding it
    // later proves that the second load did not write this entry.
    d.Outputs[1].Level.Level.value = 44;
    d.LoadFactoryDefaults(33, true, 0);
    EXPECT_EQ(d.OutputCount, 1);
    EXPECT_EQ(d.Outputs[1].Level.Level.value, 44);
    // The page of set 1 also survives although OutputCount is now 1. Entries at or past
    // OutputCount may hold old data, so code that reads outputs must go by the count.
    EXPECT_EQ(d.Outputs[1].Level.Level.VscpInfo.page, 0x1200);
}

/*
 * Sends a device one message for each addressable row of its factory tree and checks that just the
 * member named by the row's path takes the value. MembersOf builds a map from row path to a
 * pointer into the device, and the Add helpers fill it block by block. The test walks the tree,
 * looks up each path, dispatches a marker value and compares all mapped members with a snapshot
 * taken before. Afterwards it checks the other direction, that each mapped member with an address
 * was visited by some row.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "FakeServices.h"
#include "ParameterMessages.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/core/CoreFactorySets.h"
#include "devices/core/CoreFactoryTables.h"

using sonvia::BlockNode;
using sonvia::CoreSet;
using sonvia::ParamNode;
using sonvia::test::ForEachRow;
using sonvia::test::Marker;
using sonvia::test::MessageTo;

// A parameter message to the page and register of each factory parameter reaches the
// member the parameter names, and that member only.
namespace {

using Members = std::map<std::string, CBaseData*>;

// Stores pointers into the device without owning them, so the map is valid only while that device
// stays in place. The prefix must end with its dot, and a path added twice keeps the later
// pointer.
void Add(Members& m, const std::string& at, std::initializer_list<std::pair<const char*, CBaseData*>> params)
{
    for (const auto& [name, param] : params)
        m[at + name] = param;
}

void AddMeter(Members& m, const std::string& at, CVum& v)
{
    Add(m, at, {{"Reading", &v.Reading}, {"VumParam1", &v.VumParam1}, {"VumParam2", &v.VumParam2}});
}

void AddLevel(Members& m, const std::string& at, CLevel& b)
{
    Add(m, at, {{"Gain", &b.Gain}, {"Level", &b.Level}, {"Mute", &b.Mute}, {"Pol", &b.Pol}});
}

void AddComp(Members& m, const std::string& at, CComp& b)
{
    Add(m, at,
        {{"Atk", &b.Atk}, {"Rel", &b.Rel}, {"Ratio", &b.Ratio}, {"MaxThresh", &b.MaxThresh}, {"Thresh", &b.Thresh},
         {"Limiter", &b.Limiter}, {"ThreshUnit", &b.ThreshUnit}});
    // The compressor has its own meter one level down, so its reading on the input is
    // "in.comp.meter.Reading".
    AddMeter(m, at + "meter.", b.Vum);
}

void AddDelay(Members& m, const std::string& at, CDelay& b)
{
    Add(m, at,
        {{"Dly", &b.Dly}, {"DUnit", &b.DUnit}, {"Temp", &b.Temp}, {"TUnit", &b.TUnit}, {"Hum", &b.Hum},
         {"MaxDly", &b.MaxDly}});
}

void AddStaticEq(Members& m, const std::string& at, CStaticEq& b)
{
    Add(m, at, {{"BankParam1", &b.BankParam1}, {"BankParam2", &b.BankParam2}});
    // Maps only the bands that have table rows, counted from 0: the first frequency of the input
    // is "in.seq.b0.Freq".
    for (size_t i = 0; i < CStaticEq::kTableBands; ++i) {
        CParEq& e = b.Bands[i];
        Add(m, at + "b" + std::to_string(i) + ".",
            {{"Type", &e.Type}, {"Freq", &e.Freq}, {"Band", &e.Band}, {"Gain", &e.Gain}, {"Flat", &e.Flat},
             {"Slope", &e.Slope}});
    }
}

// Every parameter of the device by the path of its factory row.
Members MembersOf(CCoreDeviceData& d)
{
    Members m;
    CCoreconfig& c = d.Config;
    Add(m, "cfg.",
        {{"CfgType", &c.CfgType},       {"CfgFwRelease", &c.CfgFwRelease},   {"CfgGroup", &c.CfgGroup},
         {"Cfg27", &c.Cfg27},           {"CfgLockState", &c.CfgLockState},   {"CfgLockLevel", &c.CfgLockLevel},
         {"Cfg30", &c.Cfg30},           {"Cfg31", &c.Cfg31},                 {"Cfg32", &c.Cfg32},
         {"Cfg33", &c.Cfg33},           {"CfgPwrProt", &c.CfgPwrProt},       {"CfgAmpTemp", &c.CfgAmpTemp},
         {"CfgOverload", &c.CfgOverload}, {"CfgSupply", &c.CfgSupply},       {"Cfg39", &c.Cfg39},
         {"Cfg40", &c.Cfg40},           {"CfgAirTemp", &c.CfgAirTemp},       {"CfgAirTempUnit", &c.CfgAirTempUnit},
         {"Cfg43", &c.Cfg43},           {"Cfg44", &c.Cfg44},                 {"CfgPresetNumber", &c.CfgPresetNumber},
         {"CfgUserPreset", &c.CfgUserPreset}, {"CfgDeviceId", &c.CfgDeviceId}});
    // The row is called PresetModified but its member is PresetStatus; keys must follow the row
    // names or the lookup fails.
    Add(m, "dev.", {{"PresetModified", &d.PresetStatus}, {"PresetKind", &d.PresetKind}});
    CPwrprotect& p = d.PwrProtect;
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        // The temporary strings behind c_str() live until the end of this call, and Add has copied
        // the names into its keys by then.
        Add(m, "pwr.",
            {{("ReductThresh" + n).c_str(), &p.ReductThresh[i]}, {("Reduction" + n).c_str(), &p.Reduction[i]},
             {("MaxCntr" + n).c_str(), &p.MaxCntr[i]}, {("Byp" + n).c_str(), &p.Byp[i]}});
    }

    // Only the first input is mapped, under "in." without a number, whereas outputs are numbered
    // from 1.
    CCoreinputch& in = d.Inputs[0];
    AddLevel(m, "in.level.", in.Level);
    Add(m, "in.routing.", {{"Routing", &in.Routing.Routing}});
    AddMeter(m, "in.meter.", in.Vum);
    AddComp(m, "in.comp.", in.Comp);
    AddStaticEq(m, "in.seq.", in.StaticEq);
    // Another difference in names: the rows say BlockParam where the members say BankParam.
    Add(m, "in.deq.", {{"BlockParam1", &in.DynamicEq.BankParam1}, {"BlockParam2", &in.DynamicEq.BankParam2}});
    for (size_t i = 0; i < CDynamicEq::kBands; ++i) {
        CDynEq& e = in.DynamicEq.Bands[i];
        const std::string at = "in.deq.b" + std::to_string(i) + ".";
        Add(m, at,
            {{"Type", &e.Type}, {"Freq", &e.Freq}, {"Band", &e.Band}, {"Gain", &e.Gain}, {"Atk", &e.Atk},
             {"Rel", &e.Rel}, {"Thr", &e.Thr}, {"Inv", &e.Inv}, {"Side", &e.Side}, {"Byp", &e.Byp}});
        AddMeter(m, at + "inmeter.", e.InputVum);
        AddMeter(m, at + "gainmeter.", e.GainVum);
    }
    AddDelay(m, "in.delay.", in.Delay);

    // Outputs the set does not use are left out, so with one used output no "out2." path exists
    // and the test accepts its rows as unmatched.
    for (int j = 0; j < d.UsedOutputs(); ++j) {
        CCoreoutputch& out = d.Outputs[j];
        const std::string at = "out" + std::to_string(j + 1) + ".";
        Add(m, at + "routing.", {{"Routing", &out.Routing.Routing}});
        AddDelay(m, at + "delay.", out.Delay);
        Add(m, at + "xover.", {{"BankParam1", &out.Xover.BankParam1}, {"BankParam2", &out.Xover.BankParam2}});
        for (size_t i = 0; i < CXover::kFilters; ++i) {
            CXovEq& f = out.Xover.Filters[i];
            Add(m, at + "xover.f" + std::to_string(i) + ".", {{"Type", &f.Type}, {"Freq", &f.Freq}, {"Byp", &f.Byp}});
        }
        AddStaticEq(m, at + "seq.", out.StaticEq);
        AddLevel(m, at + "level.", out.Level);
        AddMeter(m, at + "meter.", out.Vum);
        AddComp(m, at + "comp.", out.Comp);
    }
    return m;
}

} // namespace

TEST(FactoryParameterMessages, EachReachesTheMemberItsRowNames)
{
    // The firmware release is set by the configuration record only; the outputs' routing
    // takes no message.
    const std::set<std::string> noMessage = {"cfg.CfgFwRelease", "out1.routing.Routing", "out2.routing.Routing"};
    for (CoreSet set : {CoreSet::Set1, CoreSet::Set2, CoreSet::Set3, CoreSet::CoreDemo, CoreSet::Line2Virtual,
                        CoreSet::Line2Demo}) {
        // Each set gets a device of its own, so values written for one set cannot reach the next.
        CCoreDeviceData device(sonvia::CoreFactorySet(set));
        Members members = MembersOf(device);
        sonvia::test::FakeShell shell;
        std::set<std::string> reached;
        ForEachRow(sonvia::CoreFactoryTree(set).tree, [&](const std::string& path, const ParamNode& row) {
            // Page 0 means the row has no message address. Names and the password are text that
            // arrives in several words, so a single marker cannot test them. The return leaves
            // only the lambda, and the walk goes on with the next row.
            if (row.data.VscpInfo.page == 0 || path.rfind("cfg.Name", 0) == 0 || path == "cfg.Password" ||
                path == "dev.PresetName")
                return;
            const auto it = members.find(path);
            if (it == members.end()) {
                // Only a second output the set does not fill has no member.
                EXPECT_EQ(path.rfind("out2.", 0), 0u) << path;
                return;
            }
            SCOPED_TRACE(path);
            CBaseData& member = *it->second;
            // Guards the map itself: a pointer filed under the wrong path would carry another
            // address. A failure ends this row only, and the path then also counts as not reached.
            ASSERT_EQ(member.VscpInfo, row.data.VscpInfo);

            // All members are recorded, not just the target, because a wrong dispatch could write
            // to any of them.
            std::map<std::string, int32_t> before;
            for (const auto& [name, p] : members)
                before[name] = p->value;
            const int32_t marker = Marker(member);
            device.DispatchMessage(MessageTo(member.VscpInfo, marker), 9, shell);
            reached.insert(path);
            for (const auto& [name, p] : members) {
                // For a path in noMessage there is no target, so even the named member must keep
                // its old value after the dispatch.
                const bool target = name == path && noMessage.count(path) == 0;
                EXPECT_EQ(p->value, target ? marker : before[name]) << "member " << name;
            }
            // Puts the factory value back so that the next row starts from the same state; the
            // other members were just checked to be unchanged.
            member.value = before[path];
        });
        // Without this check, a row missing from the tree would go unnoticed, since the walk above
        // tests only rows that exist. Paths in noMessage count as reached too, because they are
        // recorded after any dispatch.
        for (const auto& [name, p] : members) {
            if (p->VscpInfo.page != 0) {
                EXPECT_EQ(reached.count(name), 1u) << "no row addresses " << name;
            }
        }
        // An incoming message must neither be written back to the network nor refresh an editor;
        // the shell's log would show both.
        EXPECT_TRUE(shell.calls.empty());
    }
}

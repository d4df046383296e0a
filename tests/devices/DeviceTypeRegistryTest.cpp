/*
 * Checks the fixed list of device type rows against a literal copy of its contents, then the
 * lookup table loaded from that list. Rows are read by position in the list but by code in the
 * table, so gaps between codes and codes outside the table must both read as empty slots. A
 * default-constructed table finds no types, so the tests that need filled slots get one with the
 * registry already loaded. The last tests cover the list of demo types and a scoped object that
 * enables further rows for tables loaded while it lives.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "devices/DeviceTypeRegistry.h"

namespace {

// Loads anew on each call, so the result reflects the rows enabled at that moment;
// RowsEnabledForTheProcess depends on this.
DeviceTypeTable LoadedTable()
{
    DeviceTypeTable t;
    t.LoadRegistry();
    return t;
}

} // namespace

TEST(DeviceTypeRegistry, RowsAndEnabledTypes)
{
    const auto& rows = DeviceTypeRegistry();
    // A fatal check, because the fixed indexes below, up to 32, would run past the end of a
    // shorter list.
    ASSERT_EQ(rows.size(), 33u);
    std::set<int> enabled;
    std::set<int> codes;
    for (const auto& r : rows) {
        codes.insert(r.code);
        if (r.enabled)
            enabled.insert(r.code);
    }
    // The set drops duplicates, so 33 codes from 33 rows prove that no code occurs twice.
    EXPECT_EQ(codes.size(), 33u);
    EXPECT_EQ(enabled, (std::set<int>{10, 11, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 45}));
    EXPECT_EQ(rows[11].code, 32);  // 32 to 41 follow code 10, then 11
    // Codes 0 to 10 take positions 0 to 10 and the ten codes 32 to 41 take 11 to 20, which puts
    // code 11 at 21.
    EXPECT_EQ(rows[21].code, 11);
    EXPECT_EQ(rows[32].code, 260);

    // Model names are distinct apart from the three reserved slots.
    std::set<wxString> names;
    int notUsed = 0;
    for (const auto& r : rows) {
        if (r.modelName == "NotUsed") {
            ++notUsed;
        } else {
            EXPECT_TRUE(names.insert(r.modelName).second) << r.modelName;
        }
    }
    EXPECT_EQ(notUsed, 3);
}

// Every row in table order: code, enabled flag and the four class names.
TEST(DeviceTypeRegistry, EveryRowInTableOrder)
{
    struct Expected {
        int code;
        bool enabled;
        const char *data, *print, *shape, *editor;
    };
    const char* mizo = "CMizoDeviceData";
    const char* brisa = "CBrisaDeviceData";
    std::vector<Expected> expected;
    // Rows are compared by index, so the order of these push_back calls is the order under test,
    // not just the content.
    for (int code = 0; code <= 9; ++code)
        expected.push_back({code, false, mizo, "CoreDataPrint", "CMizoShape", ""});
    for (int code : {10, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 11})
        expected.push_back({code, true, brisa, "CoreDataPrint", "CBrisaShape", "CBrisaEditorNotebook"});
    for (int code : {42, 43, 56})
        expected.push_back({code, false, brisa, "CoreDataPrint", "CBrisaShape", "CBrisaEditorNotebook"});
    // Code 45 stands after 56 in the table, at position 25, so it cannot join the enabled group
    // above.
    expected.push_back({45, true, brisa, "CoreDataPrint", "CBrisaShape", "CBrisaEditorNotebook"});
    expected.push_back({64, false, "CLmDeviceData", "LmDataPrint", "CLmShape", ""});
    expected.push_back({65, false, "CLmDeviceData", "LmDataPrint", "CLmShape", "CLmxEditorNotebook"});
    expected.push_back({66, false, "CLmDeviceData", "LmDataPrint", "CLmShape", ""});
    expected.push_back({70, false, "CRuvoDeviceData", "RuvoDataPrint", "CRuvoShape", "CRuvo2EditorNotebook"});
    expected.push_back({71, false, "CRuvoDeviceData", "RuvoDataPrint", "CRuvoShape", "CRuvo4EditorNotebook"});
    expected.push_back({72, false, "CRuvoDeviceData", "RuvoDataPrint", "CRuvoShape", "CRuvo4EditorNotebook"});
    expected.push_back({260, false, "", "", "CArrayShape", "CArrayEditorNotebook"});

    const auto& rows = DeviceTypeRegistry();
    ASSERT_EQ(expected.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const Expected& e = expected[i];
        EXPECT_EQ(rows[i].code, e.code);
        EXPECT_EQ(rows[i].enabled, e.enabled);
        EXPECT_EQ(rows[i].dataClassName, e.data);
        EXPECT_EQ(rows[i].printClassName, e.print);
        EXPECT_EQ(rows[i].shapeClassName, e.shape);
        EXPECT_EQ(rows[i].editorClassName, e.editor);
        // Reserved slots still carry their family's class names; only the model name marks them.
        const bool reserved = e.code == 5 || e.code == 6 || e.code == 66;
        if (reserved)
            EXPECT_EQ(rows[i].modelName, "NotUsed");
        else if (e.code == 260)
            EXPECT_EQ(rows[i].modelName, "Group Control");
        else
            EXPECT_FALSE(rows[i].modelName.empty());
    }
}

TEST(DeviceTypeRegistry, TableSlotsByCode)
{
    const DeviceTypeTable t = LoadedTable();
    struct Case {
        int code;
        bool enabled;
        const char *data, *print, *shape, *editor;
    };
    // Samples from each class family, plus 44, which has no row although it lies between 43 and 45
    // and so must read as disabled with empty names.
    const Case cases[] = {
        {0, false, "CMizoDeviceData", "CoreDataPrint", "CMizoShape", ""},
        {10, true, "CBrisaDeviceData", "CoreDataPrint", "CBrisaShape", "CBrisaEditorNotebook"},
        {56, false, "CBrisaDeviceData", "CoreDataPrint", "CBrisaShape", "CBrisaEditorNotebook"},
        {64, false, "CLmDeviceData", "LmDataPrint", "CLmShape", ""},
        {65, false, "CLmDeviceData", "LmDataPrint", "CLmShape", "CLmxEditorNotebook"},
        {71, false, "CRuvoDeviceData", "RuvoDataPrint", "CRuvoShape", "CRuvo4EditorNotebook"},
        {260, false, "", "", "CArrayShape", "CArrayEditorNotebook"},
        {44, false, "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(t.IsEnabled(c.code), c.enabled);
        EXPECT_EQ(t.GetDataClassName(c.code), c.data);
        EXPECT_EQ(t.GetPrintClassName(c.code), c.print);
        EXPECT_EQ(t.GetShapeClassName(c.code), c.shape);
        EXPECT_EQ(t.GetEditorClassName(c.code), c.editor);
    }
    EXPECT_EQ(t.GetTypeName(44), "");
    EXPECT_EQ(t.GetTypeName(260), "Group Control");
}

TEST(DeviceTypeRegistry, CodesOutsideTheTableAreEmptySlots)
{
    const DeviceTypeTable t = LoadedTable();
    // The getters accept any int, so a caller need not check the range first.
    for (int code : {-1, 512, 100000, -100000}) {
        EXPECT_FALSE(t.IsEnabled(code));
        EXPECT_EQ(t.GetTypeName(code), "");
        EXPECT_EQ(t.GetDataClassName(code), "");
        EXPECT_EQ(t.GetEditorClassName(code), "");
    }
}

TEST(DeviceTypeRegistry, FindTypeByName)
{
    const DeviceTypeTable t = LoadedTable();
    EXPECT_EQ(t.FindTypeByName("Group Control"), 260);
    // Codes 5, 6 and 66 share this name, and the lowest one is returned.
    EXPECT_EQ(t.FindTypeByName("NotUsed"), 5);
    EXPECT_EQ(t.FindTypeByName("group control"), -1);
    EXPECT_EQ(t.FindTypeByName("Group Control "), -1);
    EXPECT_EQ(t.FindTypeByName("No such model"), -1);
    // Gaps such as 44 have an empty name too, so an empty search string must not match one of
    // them.
    EXPECT_EQ(t.FindTypeByName(""), -1);
    for (const auto& r : DeviceTypeRegistry()) {
        // Codes 6 and 66 cannot be found by name, since the search stops at 5.
        if (r.modelName != "NotUsed") {
            EXPECT_EQ(t.FindTypeByName(r.modelName), r.code);
        }
    }
    EXPECT_EQ(DeviceTypeTable().FindTypeByName("Group Control"), -1);
}

TEST(DeviceTypeRegistry, DemoListHoldsTheEnabledTypesInDialogOrder)
{
    // Comparing vectors fixes the order as well as the content: the 13 enabled types, sorted
    // neither by code nor by row.
    EXPECT_EQ(sonvia::DemoTypeCodes(LoadedTable()),
              (std::vector<int>{32, 34, 40, 35, 33, 36, 38, 39, 41, 11, 37, 10, 45}));
    EXPECT_TRUE(sonvia::DemoTypeCodes(DeviceTypeTable()).empty());
}

// A test process enables disabled rows for itself: tables loaded while the rows are
// enabled take those types and offer them for demo devices; tables loaded before and
// after, and the registry's rows, keep the registry's flags.
TEST(DeviceTypeRegistry, RowsEnabledForTheProcess)
{
    const DeviceTypeTable before = LoadedTable();
    std::vector<int> demo;
    {
        // Mixes two disabled rows (70, 64), a code without a row (44) and a row that is enabled
        // anyway (38).
        const sonvia::EnabledTypeRows rows({70, 64, 44, 38});
        const DeviceTypeTable during = LoadedTable();
        for (int code : {70, 64, 38})
            EXPECT_TRUE(during.IsEnabled(code)) << code;
        // 71, 65 and 0 were not asked for; 44 was, but without a row there is nothing to enable.
        for (int code : {71, 65, 0, 44})
            EXPECT_FALSE(during.IsEnabled(code)) << code;
        EXPECT_EQ(during.GetDataClassName(70), "CRuvoDeviceData");
        {
            // 70 is named by both scopes, so the end of the inner one must drop 71 yet leave 70
            // enabled.
            const sonvia::EnabledTypeRows nested({70, 71});
            EXPECT_TRUE(LoadedTable().IsEnabled(71));
        }
        EXPECT_TRUE(LoadedTable().IsEnabled(70));
        EXPECT_FALSE(LoadedTable().IsEnabled(71));
        demo = sonvia::DemoTypeCodes(during);
        // Enabling takes effect when a table loads; the shared rows themselves stay unchanged even
        // inside the scope.
        for (const auto& r : DeviceTypeRegistry())
            EXPECT_FALSE(r.enabled && (r.code == 70 || r.code == 64)) << r.code;
    }
    // The added types follow the usual 13 by code, 64 before 70 although 70 was named first, and
    // 38 is not listed twice.
    EXPECT_EQ(demo, (std::vector<int>{32, 34, 40, 35, 33, 36, 38, 39, 41, 11, 37, 10, 45, 64, 70}));
    for (int code : {70, 64})
        EXPECT_FALSE(before.IsEnabled(code) || LoadedTable().IsEnabled(code)) << code;
    // Leaving the scope must not switch off a type that the registry itself enables.
    EXPECT_TRUE(LoadedTable().IsEnabled(38));
}

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <wx/object.h>

#include "devices/CDeviceData.h"
#include "devices/DeviceTypeRegistry.h"

namespace {
// Our classes: every registered class outside wxWidgets' own.
bool IsOurs(const wxClassInfo& info)
{
    return !wxString(info.GetClassName()).StartsWith("wx");
}
} // namespace

// Every class registered for creation by name, walked from wxWidgets' class list, is
// created by it and reports its own name; only the abstract bases cannot be created.
TEST(DevicesRegistration, EveryRegisteredClassIsCreatedByName)
{
    const std::set<wxString> abstractBases = {"CDeviceData"};
    std::set<wxString> seen;
    for (const wxClassInfo* info = wxClassInfo::GetFirst(); info != nullptr; info = info->GetNext()) {
        if (!IsOurs(*info))
            continue;
        const wxString name = info->GetClassName();
        SCOPED_TRACE(name.utf8_string());
        seen.insert(name);
        EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxObject)));
        if (abstractBases.count(name) != 0) {
            EXPECT_FALSE(info->IsDynamic());
            EXPECT_EQ(info->CreateObject(), nullptr);
            continue;
        }
        ASSERT_TRUE(info->IsDynamic());
        std::unique_ptr<wxObject> obj(info->CreateObject());
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->GetClassInfo(), info);
        EXPECT_EQ(wxClassInfo::FindClass(name), info);
    }
    for (const wxString& name : abstractBases)
        EXPECT_EQ(seen.count(name), 1u) << name;
}

// The data class of every enabled registry row is registered and is device data.
TEST(DevicesRegistration, RegistryDataClassesAreRegisteredDeviceData)
{
    for (const DeviceTypeEntry& row : DeviceTypeRegistry()) {
        if (!row.enabled)
            continue;
        SCOPED_TRACE(row.code);
        const wxClassInfo* info = wxClassInfo::FindClass(row.dataClassName);
        ASSERT_NE(info, nullptr) << row.dataClassName;
        EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(CDeviceData)));
    }
}

#include <gtest/gtest.h>

#include <memory>

#include <wx/object.h>

#include "FakeServices.h"
#include "devices/CDeviceData.h"

// Every device class registered for creation by name can be created by it. Add each new
// class to the list.
TEST(DevicesRegistration, EveryClassIsCreatedByName)
{
    const char* names[] = {"CCoreconfig", "CCoreprst", "CCoreinputch", "CCoreoutputch", "CCoreCtrlData",
                           "CCoreDeviceData", "CBrisaDeviceData", "CMizoDeviceData"};
    for (const char* name : names) {
        wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr) << name;
        std::unique_ptr<wxObject> obj(info->CreateObject());
        ASSERT_NE(obj, nullptr) << name;
        EXPECT_TRUE(obj->IsKindOf(info)) << name;
        EXPECT_STREQ(wxString(obj->GetClassInfo()->GetClassName()).utf8_str(), name);
    }
}

TEST(DevicesRegistration, DeviceDataIsAnAbstractBase)
{
    wxClassInfo* info = wxClassInfo::FindClass("CDeviceData");
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->IsDynamic());
    EXPECT_EQ(info->CreateObject(), nullptr);
}

#include <gtest/gtest.h>

#include <memory>

#include <wx/object.h>

// Every class of the model can be created by name (the device data and the factory
// tables rely on it). Add each new class to the list.
TEST(Registration, EveryModelClassIsCreatedByName)
{
    const char* names[] = {"CVscpInfo", "CGlobalInfo", "CGraphInfo", "CBaseData", "CBaseName", "CBasePwd",
                           "CSinglePrst", "CLevel", "CRouting", "CVum", "CDelay", "CComp", "CCompbig",
                           "CParEq", "CStaticEq", "CDynEq", "CDynamicEq", "CXovEq", "CXover", "CGeqln",
                           "CGeq28", "CRtaln", "CRta", "CMute", "CGanging", "CPwrprotect", "CHumCanc",
                           "CNoise"};
    for (const char* name : names) {
        wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->GetBaseClass1(), wxCLASSINFO(wxObject)) << name;
        std::unique_ptr<wxObject> obj(info->CreateObject());
        ASSERT_NE(obj, nullptr) << name;
        EXPECT_TRUE(obj->IsKindOf(info)) << name;
        EXPECT_TRUE(obj->IsKindOf(wxCLASSINFO(wxObject))) << name;
        EXPECT_STREQ(wxString(obj->GetClassInfo()->GetClassName()).utf8_str(), name);
    }
}

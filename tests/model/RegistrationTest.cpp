#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include <wx/object.h>

// Every class registered by name outside wxWidgets (here: the model's) is created by name,
// derives from wxObject and names itself; the device data and the factory tables rely on it.
TEST(Registration, EveryRegisteredClassIsCreatedByName)
{
    std::set<std::string> found;
    for (const wxClassInfo* info = wxClassInfo::GetFirst(); info; info = info->GetNext()) {
        const wxString name = info->GetClassName();
        if (name.StartsWith("wx"))
            continue;
        found.insert(name.utf8_string());
        EXPECT_EQ(info->GetBaseClass1(), wxCLASSINFO(wxObject)) << name;
        std::unique_ptr<wxObject> obj(info->CreateObject());
        ASSERT_NE(obj, nullptr) << name;
        EXPECT_TRUE(obj->IsKindOf(info)) << name;
        EXPECT_EQ(wxString(obj->GetClassInfo()->GetClassName()), name);
    }

    // A class the linker left out is not registered at all.
    for (const char* name : {"CVscpInfo", "CGlobalInfo", "CGraphInfo", "CBaseData", "CBaseName", "CBasePwd",
                             "CSinglePrst", "CLevel", "CRouting", "CVum", "CDelay", "CComp", "CCompbig", "CParEq",
                             "CStaticEq", "CDynEq", "CDynamicEq", "CXovEq", "CXover", "CGeqln", "CGeq28", "CRtaln",
                             "CRta", "CMute", "CGanging", "CPwrprotect", "CHumCanc", "CNoise", "CParEqArray", "CStaticEqArray"})
        EXPECT_TRUE(found.count(name)) << name << " is not registered";
}

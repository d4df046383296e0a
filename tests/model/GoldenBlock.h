#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/object.h>

#include "model/CBaseData.h"
#include "model/CGraphInfo.h"

namespace sonvia::test {

// Expected stream bytes, spelled out field by field from the documented layout.
struct Golden {
    std::vector<uint8_t> bytes;

    Golden& U8(uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    Golden& I32(int32_t v)
    {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
        return *this;
    }
    // CGlobalInfo: three flag bytes, kind, max, min, reserved.
    Golden& Limits(const CGlobalInfo& g)
    {
        return U8(g.modified).U8(g.visible).U8(g.editable).I32(g.kind).I32(g.max).I32(g.min).I32(g.reserved);
    }
    Golden& Head(const CGlobalInfo& g, const CGraphInfo& d)
    {
        return Limits(g).I32(d.reserved).I32(d.channel).I32(d.stage).I32(d.index);
    }
    // CBaseData: the six address ints, the limits, the value.
    Golden& Param(const CBaseData& p)
    {
        I32(p.VscpInfo.page).I32(p.VscpInfo.reg).I32(p.VscpInfo.size);
        I32(p.VscpInfo.reserved1).I32(p.VscpInfo.reserved2).I32(p.VscpInfo.reserved3);
        return Limits(p.GlobalInfo).I32(p.value);
    }
};

inline void ExpectCreatedByName(const char* name)
{
    wxClassInfo* info = wxClassInfo::FindClass(name);
    ASSERT_NE(info, nullptr) << name;
    std::unique_ptr<wxObject> obj(info->CreateObject());
    ASSERT_NE(obj, nullptr) << name;
    EXPECT_TRUE(obj->IsKindOf(info)) << name;
    EXPECT_STREQ(wxString(obj->GetClassInfo()->GetClassName()).utf8_str(), name);
}

} // namespace sonvia::test

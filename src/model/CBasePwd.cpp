#include "model/CBasePwd.h"

#include <cstring>

wxIMPLEMENT_DYNAMIC_CLASS(CBasePwd, wxObject);

CBasePwd::CBasePwd(const CVscpInfo& vscp, const CGlobalInfo& global) : VscpInfo(vscp), GlobalInfo(global)
{
    std::memset(text, ' ', sizeof text);
}

void CBasePwd::Copy(const CBasePwd& other)
{
    VscpInfo = other.VscpInfo;
    GlobalInfo = other.GlobalInfo;
    length = sonvia::ClampNameLength(other.length);
    std::memmove(text, other.text, sizeof text);
}

void CBasePwd::Save(wxOutputStream& out) const
{
    sonvia::SaveNameRecord(out, VscpInfo, GlobalInfo, text, length);
}

void CBasePwd::Load(wxInputStream& in)
{
    sonvia::LoadNameRecord(in, VscpInfo, GlobalInfo, text, length);
}

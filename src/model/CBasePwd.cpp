#include "model/CBasePwd.h"

#include <cstring>

#include "util/LeStream.h"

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
    std::memcpy(text, other.text, sizeof text);
}

void CBasePwd::Save(wxOutputStream& out) const
{
    VscpInfo.Save(out);
    GlobalInfo.Save(out);
    sonvia::LeWriter w(out);
    sonvia::WriteNameCells(w, text);
    w.I32(length);
}

void CBasePwd::Load(wxInputStream& in)
{
    VscpInfo.Load(in);
    GlobalInfo.Load(in);
    sonvia::LeReader r(in);
    sonvia::ReadNameCells(r, text);
    length = sonvia::ClampNameLength(r.I32());
}

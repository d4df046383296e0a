/*
 * Copies, streams and limits one parameter value, which travels as 47 bytes together with its
 * address and limits.
 */
#include "model/CBaseData.h"

#include "util/LeStream.h"

wxIMPLEMENT_DYNAMIC_CLASS(CBaseData, wxObject);

CBaseData::CBaseData(const CVscpInfo& vscp, const CGlobalInfo& global, int value_)
    : VscpInfo(vscp), GlobalInfo(global), value(value_)
{
}

void CBaseData::Copy(const CBaseData& other)
{
    VscpInfo = other.VscpInfo;
    GlobalInfo = other.GlobalInfo;
    value = other.value;
}

void CBaseData::Save(wxOutputStream& out) const
{
    VscpInfo.Save(out);
    GlobalInfo.Save(out);
    sonvia::LeWriter(out).I32(value);
}

void CBaseData::Load(wxInputStream& in)
{
    // Both records are read only to move the stream on to the value; this object keeps its own
    // address and limits.
    CVscpInfo discardAddress;
    CGlobalInfo discardLimits;
    discardAddress.Load(in);
    discardLimits.Load(in);
    value = sonvia::LeReader(in).I32();
}

bool CBaseData::Clamp()
{
    bool changed = false;
    if (value > GlobalInfo.max) {
        value = GlobalInfo.max;
        changed = true;
    }
    // Min is tested last, so it wins when the limits cross: with max 10 and min 20, a value of 20
    // goes to 10 and back to 20, and still counts as changed.
    if (value < GlobalInfo.min) {
        value = GlobalInfo.min;
        changed = true;
    }
    return changed;
}

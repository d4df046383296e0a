#include "model/CGeqln.h"

wxIMPLEMENT_DYNAMIC_CLASS(CGeqln, wxObject);

CGeqln::CGeqln(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& freq,
               const CBaseData& gain, const CBaseData& active)
{
    Set(header, display, type, freq, gain, active);
}

void CGeqln::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type,
                 const CBaseData& freq, const CBaseData& gain, const CBaseData& active)
{
    GlobalInfo = header;
    GraphInfo = display;
    Type.Copy(type);
    Freq.Copy(freq);
    Gain.Copy(gain);
    Active.Copy(active);
}

void CGeqln::Copy(const CGeqln& other)
{
    Set(other.GlobalInfo, other.GraphInfo, other.Type, other.Freq, other.Gain, other.Active);
}

void CGeqln::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    Type.Save(out);
    Freq.Save(out);
    Gain.Save(out);
    Active.Save(out);
}

void CGeqln::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    Type.Load(in);
    Freq.Load(in);
    Gain.Load(in);
    Active.Load(in);
}

void CGeqln::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    const int reg = msg.Reg();
    if (reg == 0)
        Type.value = msg.Byte();
    else if (reg >= 3 && reg <= 30)
        Gain.value = msg.Byte();
}

bool CGeqln::ClampValues()
{
    return sonvia::ClampAll(Type, Freq, Gain, Active);
}

#include "model/CLevel.h"

#include <wx/txtstrm.h>

#include "util/Bits.h"

using sonvia::PackInto;
using sonvia::UnpackBits;

wxIMPLEMENT_DYNAMIC_CLASS(CLevel, wxObject);

CLevel::CLevel(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& gain, const CBaseData& level,
               const CBaseData& mute, const CBaseData& pol)
{
    Set(header, display, gain, level, mute, pol);
}

void CLevel::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& gain,
                 const CBaseData& level, const CBaseData& mute, const CBaseData& pol)
{
    GlobalInfo = header;
    GraphInfo = display;
    Gain.Copy(gain);
    Level.Copy(level);
    Mute.Copy(mute);
    Pol.Copy(pol);
}

void CLevel::Copy(const CLevel& other)
{
    Set(other.GlobalInfo, other.GraphInfo, other.Gain, other.Level, other.Mute, other.Pol);
}

void CLevel::SetModified(uint8_t flag)
{
    GlobalInfo.modified = flag;
    sonvia::SetModifiedAll(flag, Gain, Level, Mute, Pol);
}

void CLevel::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    Gain.Save(out);
    Level.Save(out);
    Mute.Save(out);
    Pol.Save(out);
}

void CLevel::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    Gain.Load(in);
    Level.Load(in);
    Mute.Load(in);
    Pol.Load(in);
}

void CLevel::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    switch (msg.Reg()) {
    case 0: Gain.value = msg.Byte(); break;
    case 1: Level.value = msg.Byte(); break;
    case 2: Mute.value = msg.Byte(); break;
    case 3: Pol.value = msg.Byte(); break;
    default: break;
    }
}

bool CLevel::ClampValues()
{
    return sonvia::ClampAll(Gain, Level, Mute, Pol);
}

void CLevel::ExportSource(wxTextOutputStream& out, int mode) const
{
    if (mode == 0) {
        sonvia::SourceList(out) << Gain << Level << Mute << Pol;
    } else if (mode == 1) {
        sonvia::SourceList(out, false) << Mute << Pol << Gain << Level;
    } else {
        sonvia::SourceList(out, false) << Pol << Gain << Level;
    }
}

void CLevel::PackWord(uint32_t& word) const
{
    PackInto(word, 0, 8, Gain.value);
    PackInto(word, 8, 8, Level.value);
    PackInto(word, 16, 2, Mute.value);
    PackInto(word, 18, 2, Pol.value);
}

void CLevel::UnpackWord(uint32_t word)
{
    Gain.value = static_cast<int32_t>(UnpackBits(word, 0, 8));
    Level.value = static_cast<int32_t>(UnpackBits(word, 8, 8));
    Mute.value = static_cast<int32_t>(UnpackBits(word, 16, 2));
    Pol.value = static_cast<int32_t>(UnpackBits(word, 18, 2));
}

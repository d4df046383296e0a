#include "model/CGeq28.h"

#include "util/Bits.h"

using sonvia::GetLe32;
using sonvia::PackInto;
using sonvia::PutLe32;
using sonvia::UnpackBits;

wxIMPLEMENT_DYNAMIC_CLASS(CGeq28, wxObject);

namespace {
int32_t Field(uint32_t word, int pos, int width)
{
    return static_cast<int32_t>(UnpackBits(word, pos, width));
}
} // namespace

CGeq28::CGeq28(const CGlobalInfo& header, const CGraphInfo& display, int /*unused*/, const CBaseData& type,
               const CBaseData& bypass, const CBaseData& flat, const CGeqln* bands)
{
    Set(header, display, type, bypass, flat, bands);
}

void CGeq28::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type,
                 const CBaseData& bypass, const CBaseData& flat, const CGeqln* bands)
{
    GlobalInfo = header;
    GraphInfo = display;
    BandCount = kBands;
    Type.Copy(type);
    Bypass.Copy(bypass);
    Flat.Copy(flat);
    if (bands) {
        for (int i = 0; i < kBands; ++i)
            Bands[i].Copy(bands[i]);
    }
}

void CGeq28::Copy(const CGeq28& other)
{
    GlobalInfo = other.GlobalInfo;
    GraphInfo = other.GraphInfo;
    BandCount = other.BandCount;
    Type.Copy(other.Type);
    Bypass.Copy(other.Bypass);
    Flat.Copy(other.Flat);
    Bands = other.Bands;
}

void CGeq28::CopyValues(const CGeq28& other)
{
    Type.value = other.Type.value;
    Bypass.value = other.Bypass.value;
    Flat.value = other.Flat.value;
    for (int i = 0; i < kBands; ++i) {
        CGeqln& to = Bands[i];
        const CGeqln& from = other.Bands[i];
        to.Type.value = from.Type.value;
        to.Freq.value = from.Freq.value;
        to.Gain.value = from.Gain.value;
        to.Active.value = from.Active.value;
    }
}

void CGeq28::SetModified(uint8_t flag)
{
    GlobalInfo.modified = flag;
    sonvia::SetModifiedAll(flag, Type, Bypass, Flat);
    for (CGeqln& band : Bands) {
        band.GlobalInfo.modified = flag;
        sonvia::SetModifiedAll(flag, band.Type, band.Freq, band.Gain, band.Active);
    }
}

void CGeq28::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    sonvia::SaveInt(out, BandCount);
    Type.Save(out);
    Bypass.Save(out);
    Flat.Save(out);
    for (const CGeqln& band : Bands)
        band.Save(out);
}

void CGeq28::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    BandCount = sonvia::LoadInt(in);
    Type.Load(in);
    Bypass.Load(in);
    Flat.Load(in);
    for (CGeqln& band : Bands)
        band.Load(in);
}

void CGeq28::PackSetup(uint8_t* region) const
{
    uint32_t word = GetLe32(region);
    PackInto(word, 0, 3, Type.value);
    PackInto(word, 3, 2, Bypass.value);
    PutLe32(region, word);
    for (int i = 0; i < kBands; ++i) {
        const CGeqln& band = Bands[i];
        uint8_t* at = region + 4 + 4 * i;
        word = GetLe32(at);
        PackInto(word, 0, 3, band.Type.value);
        PackInto(word, 3, 5, band.Freq.value);
        PackInto(word, 8, 8, band.Gain.value);
        PackInto(word, 16, 2, band.Active.value);
        PutLe32(at, word);
    }
}

void CGeq28::UnpackSetup(const uint8_t* region)
{
    uint32_t word = GetLe32(region);
    Type.value = Field(word, 0, 3);
    Bypass.value = Field(word, 3, 2);
    Flat.value = 0;
    for (int i = 0; i < kBands; ++i) {
        CGeqln& band = Bands[i];
        word = GetLe32(region + 4 + 4 * i);
        band.Type.value = Field(word, 0, 3);
        band.Freq.value = Field(word, 3, 5);
        band.Gain.value = Field(word, 8, 8);
        band.Active.value = Field(word, 16, 2);
    }
}

void CGeq28::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    const int reg = msg.Reg();
    switch (reg) {
    case 0:
        Type.value = msg.Byte();
        for (CGeqln& band : Bands)
            band.ApplyMessage(msg);
        break;
    case 1: Bypass.value = msg.Byte(); break;
    case 2: Flat.value = msg.Byte(); break;
    default:
        if (reg >= 3 && reg < 3 + kBands)
            Bands[reg - 3].ApplyMessage(msg);
        break;
    }
}

bool CGeq28::ClampValues()
{
    bool changed = sonvia::ClampAll(Type, Bypass, Flat);
    for (CGeqln& band : Bands)
        changed = band.ClampValues() || changed;
    return changed;
}

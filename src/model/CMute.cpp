#include "model/CMute.h"

#include "util/Bits.h"

wxIMPLEMENT_DYNAMIC_CLASS(CMute, wxObject);

namespace {
constexpr CBaseData CMute::* kMembers[CMute::kParams] = {&CMute::MuteSelect, &CMute::Mute1, &CMute::Mute2,
                                                        &CMute::Mute3,      &CMute::Mute4, &CMute::Mute5,
                                                        &CMute::Mute6,      &CMute::Mute7, &CMute::Mute8};
} // namespace

CMute::CMute(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& muteSelect,
             const CBaseData& mute1, const CBaseData& mute2, const CBaseData& mute3, const CBaseData& mute4,
             const CBaseData& mute5, const CBaseData& mute6, const CBaseData& mute7, const CBaseData& mute8)
{
    Set(header, display, muteSelect, mute1, mute2, mute3, mute4, mute5, mute6, mute7, mute8);
}

void CMute::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& muteSelect,
                const CBaseData& mute1, const CBaseData& mute2, const CBaseData& mute3, const CBaseData& mute4,
                const CBaseData& mute5, const CBaseData& mute6, const CBaseData& mute7, const CBaseData& mute8)
{
    GlobalInfo = header;
    GraphInfo = display;
    MuteSelect.Copy(muteSelect);
    Mute1.Copy(mute1);
    Mute2.Copy(mute2);
    Mute3.Copy(mute3);
    Mute4.Copy(mute4);
    Mute5.Copy(mute5);
    Mute6.Copy(mute6);
    Mute7.Copy(mute7);
    Mute8.Copy(mute8);
}

void CMute::Copy(const CMute& other)
{
    GlobalInfo = other.GlobalInfo;
    GraphInfo = other.GraphInfo;
    for (auto member : kMembers)
        (this->*member).Copy(other.*member);
}

CBaseData* CMute::Param(int k)
{
    return k >= 0 && k < kParams ? &(this->*kMembers[k]) : nullptr;
}

const CBaseData* CMute::Param(int k) const
{
    return k >= 0 && k < kParams ? &(this->*kMembers[k]) : nullptr;
}

void CMute::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    for (auto member : kMembers)
        (this->*member).Save(out);
}

void CMute::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    for (auto member : kMembers)
        (this->*member).Load(in);
}

void CMute::PackUtility(uint8_t* word) const
{
    uint32_t w = sonvia::GetLe32(word);
    for (int k = 0; k < kParams; ++k)
        sonvia::PackInto(w, k, 1, (this->*kMembers[k]).value);
    sonvia::PutLe32(word, w);
}

void CMute::UnpackUtility(const uint8_t* word)
{
    const uint32_t w = sonvia::GetLe32(word);
    for (int k = 0; k < kParams; ++k)
        (this->*kMembers[k]).value = static_cast<int32_t>(sonvia::UnpackBits(w, k, 1));
}

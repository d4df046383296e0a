#include "model/CMute.h"

#include <array>

#include "model/BlockFields.h"

wxIMPLEMENT_DYNAMIC_CLASS(CMute, wxObject);

namespace {
// Member order; parameter k is bit k of the utility word and no message reaches it.
constexpr std::array<sonvia::ParamField<CMute>, CMute::kParams> kFields{{
    {&CMute::MuteSelect, -1, 1, 0, 0, 1},
    {&CMute::Mute1, -1, 1, 0, 1, 1},
    {&CMute::Mute2, -1, 1, 0, 2, 1},
    {&CMute::Mute3, -1, 1, 0, 3, 1},
    {&CMute::Mute4, -1, 1, 0, 4, 1},
    {&CMute::Mute5, -1, 1, 0, 5, 1},
    {&CMute::Mute6, -1, 1, 0, 6, 1},
    {&CMute::Mute7, -1, 1, 0, 7, 1},
    {&CMute::Mute8, -1, 1, 0, 8, 1},
}};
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
    sonvia::CopyBlock(*this, other, kFields);
}

CBaseData* CMute::Param(int k)
{
    return k >= 0 && k < kParams ? &(this->*kFields[k].member) : nullptr;
}

const CBaseData* CMute::Param(int k) const
{
    return k >= 0 && k < kParams ? &(this->*kFields[k].member) : nullptr;
}

void CMute::Save(wxOutputStream& out) const
{
    sonvia::SaveBlock(*this, kFields, out);
}

void CMute::Load(wxInputStream& in)
{
    sonvia::LoadBlock(*this, kFields, in);
}

void CMute::PackUtility(uint8_t* word) const
{
    sonvia::PackRecord<1>(*this, kFields, word);
}

void CMute::UnpackUtility(const uint8_t* word)
{
    sonvia::UnpackRecord<1>(*this, kFields, word);
}

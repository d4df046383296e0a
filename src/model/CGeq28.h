#pragma once

#include <array>
#include <span>

#include "model/CGeqln.h"
#include "model/PresetBlock.h"


// The 28-band graphic equaliser of a processor input: curve type, bypass switch, flat
// command and the bands. Its image is the equaliser's 29 words in the processor's input
// record: its own word, then one word a band. Its preset document is "geq".
class CGeq28 : public sonvia::TableBlock<CGeq28, 116>, public sonvia::PresetBlock<CGeq28> {
public:
    static constexpr int kBands = 28;

    CGeq28() = default;
    // The integer is not used; the count always becomes 28. Bands come from the first 28
    // entries of `bands`.
    CGeq28(const CGlobalInfo& header, const CGraphInfo& display, int unused, const CBaseData& type,
           const CBaseData& bypass, const CBaseData& flat, std::span<const CGeqln> bands);

    // The flat command has no place in the image and becomes 0.
    void UnpackImage(ConstImage at);
    void ApplyMessage(const sonvia::RegisterMessage& msg);


    int32_t BandCount = 0;
    CBaseData Type;
    CBaseData Bypass;
    CBaseData Flat;
    std::array<CGeqln, kBands> Bands;

    static constexpr int kStreamSize = 6424;
    static constexpr int kSetupSize = kImageBytes;

private:
    wxDECLARE_DYNAMIC_CLASS(CGeq28);
};

// The flat command is carried in streams and messages but has no place in the image.
template <>
struct sonvia::BlockTable<CGeq28> {
    static constexpr std::array<ParamField<CGeq28>, 3> kFields{{
        {&CGeq28::Type, 0, 1, 0, 0, 3},
        {&CGeq28::Bypass, 1, 1, 0, 3, 2},
        {&CGeq28::Flat, 2, 1, -1, 0, 0},
    }};
    static constexpr auto kCount = &CGeq28::BandCount;
    static constexpr std::tuple kParts{Bands<CGeq28, CGeqln, CGeq28::kBands>{&CGeq28::Bands, 4}};
};

extern template class sonvia::PresetBlock<CGeq28>;

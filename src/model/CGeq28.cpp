/*
 * Builds the 28-band equaliser, unpacks its image and routes register messages between its own
 * parameters and the bands. A band register reaches one band, while the curve type reaches this
 * object and all the bands. The preset table names the values and band members that PresetBlock
 * works with.
 */
#include "model/CGeq28.h"

#include <algorithm>

#include "model/PresetXml.h"

wxIMPLEMENT_DYNAMIC_CLASS(CGeq28, wxObject);

namespace {
constexpr int kFirstBandRegister = 3;
} // namespace

CGeq28::CGeq28(const CGlobalInfo& header, const CGraphInfo& display, int /*unused*/, const CBaseData& type,
               const CBaseData& bypass, const CBaseData& flat, std::span<const CGeqln> bands)
{
    Assign(header, display, {&type, &bypass, &flat});
    BandCount = kBands;
    // A shorter span leaves the remaining bands at their defaults, though BandCount is still 28.
    std::copy_n(bands.begin(), std::min<size_t>(bands.size(), kBands), Bands.begin());
}

void CGeq28::UnpackImage(ConstImage at)
{
    TableBlock::UnpackImage(at);
    // Without this, a flat command set earlier would outlive the new image, which has no field to
    // overwrite it.
    Flat.value = 0;
}

void CGeq28::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    const int reg = msg.Reg();
    // Registers 3..30 map to bands 0..27, so register 5 goes to Bands[2] and no further.
    if (reg >= kFirstBandRegister && reg < kFirstBandRegister + kBands) {
        Bands[reg - kFirstBandRegister].ApplyMessage(msg);
        return;
    }
    ApplyRegister(reg, msg);
    // Each band holds a Type of its own, so a change of curve is passed on to all 28.
    if (reg == 0) {
        for (CGeqln& band : Bands)
            band.ApplyMessage(msg);
    }
}

// The curve type and the bypass switch, then a cell a band.
template <>
struct sonvia::PresetTable<CGeq28> {
    static constexpr const char* kProcType = "geq";
    static constexpr PresetXml::Member<CGeq28> kValues[] = {
        {"type", &CGeq28::Type},
        {"bypass", &CGeq28::Bypass},
    };
    static constexpr auto kCells = &CGeq28::Bands;
    static constexpr PresetXml::Member<CGeqln> kCellMembers[] = {
        {"type", &CGeqln::Type},
        {"freq", &CGeqln::Freq},
        {"gain", &CGeqln::Gain},
        {"active", &CGeqln::Active},
    };
};
// Comes after the PresetTable specialisation, which the instantiated members need.
template class sonvia::PresetBlock<CGeq28>;

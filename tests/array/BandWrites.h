#pragma once
// The parameter messages an array EQ row posts when it writes a whole band (a paste, a
// preset load, switching the row on): Flat 1, Freq, Gain, Band, Slope, Type, then Flat.
#include <vector>

#include "model/CParEqArray.h"
#include "net/Msg4Vscp.h"

namespace sonvia::test {

inline std::vector<ParameterMessage> BandWrites(const CParEqArray& band)
{
    auto message = [](const CBaseData& p, int value) {
        return ParameterMessage::Make(p.VscpInfo.page, p.VscpInfo.reg, p.VscpInfo.size, value);
    };
    return {message(band.Flat, 1),           message(band.Freq, band.Freq.value),   message(band.Gain, band.Gain.value),
            message(band.Band, band.Band.value), message(band.Slope, band.Slope.value), message(band.Type, band.Type.value),
            message(band.Flat, band.Flat.value)};
}

// Bands 1 to 5 of the bank, in row order: 35 messages.
inline std::vector<ParameterMessage> BankWrites(const CStaticEqArray& bank)
{
    std::vector<ParameterMessage> all;
    for (int k = 0; k < 5; ++k) {
        const std::vector<ParameterMessage> band = BandWrites(bank.Bands[static_cast<size_t>(k)]);
        all.insert(all.end(), band.begin(), band.end());
    }
    return all;
}

} // namespace sonvia::test

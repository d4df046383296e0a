/*
 * Models a level block as two cascaded sections that carry nothing but a gain, then lets the
 * response engine draw them. The first section holds gain and polarity, the second level and mute.
 */
#include "widgets/response/zwxGraphicLevel.h"

#include "model/CLevel.h"
#include "widgets/response/ResponseEngine.h"
#include "widgets/response/ResponseTables.h"

wxIMPLEMENT_DYNAMIC_CLASS(zwxGraphicLevel, wxObject);

namespace {
// The second level parameter reads the table from this entry on (-6 dB).
constexpr int kLevelOffset = 120;
// Equals -100 dB; being above zero, it keeps the logarithm of a muted curve finite.
constexpr double kMuteGain = 1e-5;
} // namespace

void zwxGraphicLevel::CalcResponse(zwxGraphicDataArray& magnitude, zwxGraphicDataArray& phase, double sampleRate)
{
    sonvia::Biquad stages[2];
    if (m_block) {
        const bool known = sampleRate == 96000.0 || sampleRate == 48000.0;
        const double g1 = known ? LevelTable(m_block->Gain.value) : 0.0;
        // A Level value of 30 reads entry 150, which is 0 dB.
        const double g2 = known ? LevelTable(kLevelOffset + m_block->Level.value) : 0.0;
        stages[0].b0 = g1 * (m_block->Pol.value != 0 ? -1.0 : 1.0);
        stages[1].b0 = g2 * (m_block->Mute.value == 1 ? kMuteGain : 1.0);
    }
    sonvia::FillCascadeResponse(magnitude, phase, stages, 2, sampleRate);
}

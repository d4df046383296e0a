/*
 * Turns one parametric EQ band into a biquad and samples it into both curves, following the same
 * two steps as the dynamic-EQ calculator.
 */
#include "widgets/response/zwxGraphicEq.h"

#include "model/CParEq.h"
#include "widgets/response/EqDesign.h"

wxIMPLEMENT_DYNAMIC_CLASS(zwxGraphicEq, wxObject);

int zwxGraphicEq::CalcResponse(zwxGraphicDataArray& magnitude, zwxGraphicDataArray& phase, double sampleRate,
                               bool force)
{
    const sonvia::Biquad q = sonvia::EqBandBiquad(m_block, sampleRate, force);
    sonvia::FillCascadeResponse(magnitude, phase, &q, 1, sampleRate);
    return m_block ? m_block->Flat.value : 0;
}

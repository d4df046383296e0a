/*
 * Turns one dynamic-EQ band into a single biquad and has the response engine fill both curves from
 * it, as a cascade of one section.
 */
#include "widgets/response/zwxGraphicDynEq.h"

#include "model/CDynEq.h"
#include "widgets/response/EqDesign.h"

wxIMPLEMENT_DYNAMIC_CLASS(zwxGraphicDynEq, wxObject);

int zwxGraphicDynEq::CalcResponse(zwxGraphicDataArray& magnitude, zwxGraphicDataArray& phase, double sampleRate,
                                  bool force)
{
    // A null block is passed on as it is; only the return below tests for it.
    const sonvia::Biquad q = sonvia::DynEqBandBiquad(m_block, sampleRate, force);
    sonvia::FillCascadeResponse(magnitude, phase, &q, 1, sampleRate);
    return m_block ? m_block->Byp.value : 0;
}

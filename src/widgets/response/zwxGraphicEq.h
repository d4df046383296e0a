#pragma once

#include <wx/object.h>

#include "widgets/response/zwxGraphicData.h"

class CParEq;

// Response of one parametric EQ band.
class zwxGraphicEq : public wxObject {
public:
    zwxGraphicEq() = default;
    explicit zwxGraphicEq(CParEq* block) : m_block(block) {}

    void SetBlock(CParEq* block) { m_block = block; }
    CParEq* GetBlock() const { return m_block; }

    // Replaces both curves with the band's 233-point response. A flat band gives the flat
    // curve unless `force` asks for its own filter. Returns the band's Flat value (0 for a
    // missing block).
    int CalcResponse(zwxGraphicDataArray& magnitude, zwxGraphicDataArray& phase, double sampleRate, bool force);

private:
    CParEq* m_block = nullptr;

    wxDECLARE_DYNAMIC_CLASS(zwxGraphicEq);
};

#pragma once

#include <wx/object.h>

#include "widgets/response/zwxGraphicData.h"

class CDynEq;

// Response of one dynamic-EQ band at its static gain.
class zwxGraphicDynEq : public wxObject {
public:
    zwxGraphicDynEq() = default;
    explicit zwxGraphicDynEq(CDynEq* block) : m_block(block) {}

    void SetBlock(CDynEq* block) { m_block = block; }
    CDynEq* GetBlock() const { return m_block; }

    // Replaces both curves; a bypassed band gives the flat curve unless forced. Returns
    // the band's Byp value (1 while active; 0 for a missing block).
    int CalcResponse(zwxGraphicDataArray& magnitude, zwxGraphicDataArray& phase, double sampleRate, bool force);

private:
    CDynEq* m_block = nullptr;

    wxDECLARE_DYNAMIC_CLASS(zwxGraphicDynEq);
};

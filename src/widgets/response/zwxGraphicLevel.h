#pragma once

#include <wx/object.h>

#include "widgets/response/zwxGraphicData.h"

class CLevel;

// Response of a level block: a flat gain with polarity and mute.
class zwxGraphicLevel : public wxObject {
public:
    zwxGraphicLevel() = default;
    explicit zwxGraphicLevel(CLevel* block) : m_block(block) {}

    void SetBlock(CLevel* block) { m_block = block; }
    CLevel* GetBlock() const { return m_block; }

    // Replaces both curves: 20 log10 of the two gains (100 dB lower while muted), phase 0
    // or -180 degrees with inverted polarity. A missing block gives the flat curve.
    void CalcResponse(zwxGraphicDataArray& magnitude, zwxGraphicDataArray& phase, double sampleRate);

private:
    CLevel* m_block = nullptr;

    wxDECLARE_DYNAMIC_CLASS(zwxGraphicLevel);
};

#pragma once

#include <wx/object.h>

#include "widgets/response/ResponseEngine.h"

class CXovEq;

// Response of one crossover filter: one or two stages of up to two sections each.
class zwxGraphicXover : public wxObject {
public:
    // One design pass: internal type 0..30 at a frequency index, low or high pass.
    struct Stage {
        int type = 0;
        int freq = 0;
        int highPass = 0;
        bool active = false;
    };

    zwxGraphicXover() = default;
    explicit zwxGraphicXover(CXovEq* block) : m_block(block) {}

    void SetBlock(CXovEq* block) { m_block = block; }
    CXovEq* GetBlock() const { return m_block; }

    // Replaces both curves with the filter's response. Type 0 is flat; a type above 24
    // (or below 0) leaves both curves empty. A missing block gives the flat curve.
    void CalcResponse(zwxGraphicDataArray& magnitude, zwxGraphicDataArray& phase, double sampleRate);

    // Designs sections A and B of internal type 0..30 from the crossover tables; the
    // high-pass flag picks the high-pass columns. A type outside 0..30 writes nothing.
    static void CalcSections(int type, int freq, int highPass, sonvia::Biquad& sectionA, sonvia::Biquad& sectionB,
                             double sampleRate);

    // Working storage of the last calculation.
    Stage m_stage1;
    Stage m_stage2;
    sonvia::Biquad m_sectionA;
    sonvia::Biquad m_sectionB;

private:
    CXovEq* m_block = nullptr;

    wxDECLARE_DYNAMIC_CLASS(zwxGraphicXover);
};

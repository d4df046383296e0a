#pragma once

#include <cstdint>

#include <wx/object.h>

// The lamp flags of a processor as its control word reports them: in member order the
// first flags of inputs A and B, their second flags, the first flags of outputs 1 to 6
// and their second flags; then a spare flag and an integer nothing in the family writes.
class CLmCtrlData : public wxObject {
public:
    static constexpr int kFlags = 16;

    // Bits 0-3 the inputs (A first, A second, B first, B second), then per output its
    // first and its second flag; bits 16-31 are ignored. Returns output 6's second flag.
    uint8_t DecodeFlags(uint32_t word);

    uint8_t InFirst[2] = {};
    uint8_t InSecond[2] = {};
    uint8_t OutFirst[6] = {};
    uint8_t OutSecond[6] = {};
    uint8_t Spare = 0;
    int32_t CtrlWord = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(CLmCtrlData);
};

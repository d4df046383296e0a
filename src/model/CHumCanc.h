/*
 * Takes its behaviour from the SpareBlock template and adds only run-time class information.
 */
#pragma once

#include "model/SpareBlock.h"

// Hum canceller.
class CHumCanc : public sonvia::SpareBlock<CHumCanc> {
public:
    CHumCanc() = default;

private:
    wxDECLARE_DYNAMIC_CLASS(CHumCanc);
};

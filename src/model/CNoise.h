/*
 * Takes its behaviour from the SpareBlock template and adds only run-time class information.
 */
#pragma once

#include "model/SpareBlock.h"

// Noise stage.
class CNoise : public sonvia::SpareBlock<CNoise> {
public:
    CNoise() = default;

private:
    wxDECLARE_DYNAMIC_CLASS(CNoise);
};

#pragma once

#include "model/CVum.h"

namespace sonvia {

// A block declared with the common head, five parameters and a meter, held by no device;
// such a block exists to be created by name.
template <typename B>
class SpareBlock : public wxObject {
public:
    SpareBlock(const SpareBlock&) = delete;
    SpareBlock& operator=(const SpareBlock&) = delete;

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CBaseData Param1;
    CBaseData Param2;
    CBaseData Param3;
    CBaseData Param4;
    CBaseData Param5;
    CVum Vum;

protected:
    SpareBlock() = default;
};

} // namespace sonvia

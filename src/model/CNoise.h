#pragma once

#include "model/CVum.h"

// Noise stage: declared with the common head, five parameters and a meter, held by no
// device; it exists to be created by name.
class CNoise : public wxObject {
public:
    CNoise() = default;
    CNoise(const CNoise&) = delete;
    CNoise& operator=(const CNoise&) = delete;

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CBaseData Param1;
    CBaseData Param2;
    CBaseData Param3;
    CBaseData Param4;
    CBaseData Param5;
    CVum Vum;

private:
    wxDECLARE_DYNAMIC_CLASS(CNoise);
};

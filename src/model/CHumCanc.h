#pragma once

#include "model/CVum.h"

// Hum canceller: declared with the common head, five parameters and a meter, held by no
// device; it exists to be created by name.
class CHumCanc : public wxObject {
public:
    CHumCanc() = default;
    CHumCanc(const CHumCanc&) = delete;
    CHumCanc& operator=(const CHumCanc&) = delete;

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CBaseData Param1;
    CBaseData Param2;
    CBaseData Param3;
    CBaseData Param4;
    CBaseData Param5;
    CVum Vum;

private:
    wxDECLARE_DYNAMIC_CLASS(CHumCanc);
};

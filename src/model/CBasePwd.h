#pragma once

#include "model/CBaseName.h"

// The device lock password: the fields and stream form of a name; a copy takes all twelve
// cells.
class CBasePwd : public sonvia::NameRecord<CBasePwd> {
public:
    static constexpr bool kCopiesAllCells = true;

    CBasePwd() = default;
    // Twelve blanks.
    CBasePwd(const CVscpInfo& vscp, const CGlobalInfo& global);

private:
    wxDECLARE_DYNAMIC_CLASS(CBasePwd);
};

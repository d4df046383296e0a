/*
 * Builds a password as twelve blanks in place of the record's default zero bytes.
 */
#include "model/CBasePwd.h"

#include <cstring>

wxIMPLEMENT_DYNAMIC_CLASS(CBasePwd, wxObject);

CBasePwd::CBasePwd(const CVscpInfo& vscp, const CGlobalInfo& global) : NameRecord(vscp, global)
{
    std::memset(text, ' ', sizeof text);
}

#pragma once

#include <cstdint>

#include "model/CGlobalInfo.h"
#include "model/CVscpInfo.h"

// One device parameter: its address, its limits and flags, and its raw value.
class CBaseData : public wxObject {
public:
    CBaseData() = default;
    CBaseData(const CVscpInfo& vscp, const CGlobalInfo& global, int value_);
    CBaseData(const CBaseData& other) : wxObject() { Copy(other); }
    CBaseData& operator=(const CBaseData& other)
    {
        Copy(other);
        return *this;
    }

    void Copy(const CBaseData& other);

    // Writes the 47-byte form: address, limits, value.
    void Save(wxOutputStream& out) const;
    // Reads the 47-byte form but keeps only the value.
    void Load(wxInputStream& in);

    // Above max becomes max, then below min becomes min; true when either step assigned.
    bool Clamp();

    CVscpInfo VscpInfo;
    CGlobalInfo GlobalInfo;
    int32_t value = 0;

    static constexpr int kStreamSize = 47;

private:
    wxDECLARE_DYNAMIC_CLASS(CBaseData);
};

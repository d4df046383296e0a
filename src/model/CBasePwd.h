#pragma once

#include "model/CBaseName.h"

// The device lock password: the fields and stream form of a name.
class CBasePwd : public wxObject {
public:
    CBasePwd() = default;
    CBasePwd(const CVscpInfo& vscp, const CGlobalInfo& global);
    CBasePwd(const CBasePwd& other) : wxObject() { Copy(other); }
    CBasePwd& operator=(const CBasePwd& other)
    {
        Copy(other);
        return *this;
    }

    void Copy(const CBasePwd& other);
    void SetName(const wxString& name) { sonvia::EncodeName(name, text); }
    wxString GetName() const { return sonvia::DecodeName(text); }

    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);

    CVscpInfo VscpInfo;
    CGlobalInfo GlobalInfo;
    uint8_t text[sonvia::kNameLength] = {};
    int32_t length = sonvia::kNameLength;

    static constexpr int kStreamSize = 95;

private:
    wxDECLARE_DYNAMIC_CLASS(CBasePwd);
};

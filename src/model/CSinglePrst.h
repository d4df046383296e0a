#pragma once

#include <cstdint>

#include "model/CBaseName.h"

// One entry of a device's preset table.
class CSinglePrst : public wxObject {
public:
    CSinglePrst() = default;
    CSinglePrst(const char* twelve, int32_t status_, int32_t kind_);
    CSinglePrst(const CSinglePrst& other);
    CSinglePrst& operator=(const CSinglePrst& other);

    // A text longer than 12 characters leaves the name unchanged.
    void SetName(const wxString& text);
    wxString GetName() const { return sonvia::DecodeName(name); }

    // 56-byte form: status, kind, 12 character cells.
    void Save(wxOutputStream& out) const;

    uint8_t name[sonvia::kNameLength] = {};
    int32_t status = 0;
    int32_t kind = 0;

    static constexpr int kStreamSize = 56;

private:
    wxDECLARE_DYNAMIC_CLASS(CSinglePrst);
};

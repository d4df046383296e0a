#pragma once

#include <cstdint>
#include <tuple>

#include <wx/object.h>

class wxInputStream;
class wxOutputStream;

// Where a parameter lives on the device: register page (channel << 8 | block),
// register and byte count on the wire.
class CVscpInfo : public wxObject {
public:
    CVscpInfo() = default;
    CVscpInfo(int32_t page_, int32_t reg_, int32_t size_) : page(page_), reg(reg_), size(size_) {}

    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);

    bool operator==(const CVscpInfo& o) const;

    int32_t page = 0;
    int32_t reg = 0;
    int32_t size = 0;
    int32_t reserved1 = 0;
    int32_t reserved2 = 0;
    int32_t reserved3 = 0;

    static constexpr int kStreamSize = 24;

private:
    // The fields in stream order.
    auto Tie() { return std::tie(page, reg, size, reserved1, reserved2, reserved3); }
    auto Tie() const { return std::tie(page, reg, size, reserved1, reserved2, reserved3); }

    wxDECLARE_DYNAMIC_CLASS(CVscpInfo);
};

inline bool CVscpInfo::operator==(const CVscpInfo& o) const
{
    return Tie() == o.Tie();
}

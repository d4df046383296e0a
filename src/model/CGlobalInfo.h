/*
 * Keeps a parameter's flags and limits as plain fields, with one private tuple deciding both their
 * stream order and what equality compares.
 */
#pragma once

#include <cstdint>
#include <tuple>

#include <wx/object.h>

class wxInputStream;
class wxOutputStream;

// Limits and flags of a parameter; also the header of every block and channel.
class CGlobalInfo : public wxObject {
public:
    CGlobalInfo() = default;
    CGlobalInfo(uint8_t modified_, uint8_t visible_, uint8_t editable_, int32_t kind_, int32_t max_,
                int32_t min_, int32_t reserved_ = 0)
        : modified(modified_), visible(visible_), editable(editable_), kind(kind_), max(max_), min(min_),
          reserved(reserved_)
    {
    }

    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);

    bool operator==(const CGlobalInfo& o) const;

    uint8_t modified = 1;
    uint8_t visible = 1;
    uint8_t editable = 1;
    int32_t kind = 0;
    int32_t max = 0;
    int32_t min = 0;
    int32_t reserved = 0;

    // Three one-byte flags and four 32-bit integers: 3 * 1 + 4 * 4 = 19 bytes.
    static constexpr int kStreamSize = 19;

private:
    // The fields in stream order.
    auto Tie() { return std::tie(modified, visible, editable, kind, max, min, reserved); }
    // Must list the same members in the same order as the overload above: Save and operator== use
    // this one, Load writes through the other.
    auto Tie() const { return std::tie(modified, visible, editable, kind, max, min, reserved); }

    wxDECLARE_DYNAMIC_CLASS(CGlobalInfo);
};

inline bool CGlobalInfo::operator==(const CGlobalInfo& o) const
{
    // The modified flag takes part too, so two headers that differ only in it compare unequal.
    return Tie() == o.Tie();
}

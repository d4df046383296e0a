#pragma once

#include <cstdint>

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

    bool operator==(const CGlobalInfo& o) const
    {
        return modified == o.modified && visible == o.visible && editable == o.editable && kind == o.kind &&
               max == o.max && min == o.min && reserved == o.reserved;
    }

    uint8_t modified = 1;
    uint8_t visible = 1;
    uint8_t editable = 1;
    int32_t kind = 0;
    int32_t max = 0;
    int32_t min = 0;
    int32_t reserved = 0;

    static constexpr int kStreamSize = 19;

private:
    wxDECLARE_DYNAMIC_CLASS(CGlobalInfo);
};

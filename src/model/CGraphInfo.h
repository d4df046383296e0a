/*
 * Keeps a block's place as four plain integers that are streamed and compared through one private
 * tuple.
 */
#pragma once

#include <cstdint>
#include <tuple>

#include <wx/object.h>

class wxInputStream;
class wxOutputStream;

// Display record after every block header: channel, stage in the chain, band index.
class CGraphInfo : public wxObject {
public:
    CGraphInfo() = default;
    CGraphInfo(int32_t reserved_, int32_t channel_, int32_t stage_, int32_t index_)
        : reserved(reserved_), channel(channel_), stage(stage_), index(index_)
    {
    }

    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);

    bool operator==(const CGraphInfo& o) const;

    int32_t reserved = 0;
    int32_t channel = 0;
    int32_t stage = 0;
    int32_t index = 0;

    // Four 32-bit integers: 4 * 4 = 16 bytes.
    static constexpr int kStreamSize = 16;

private:
    // The fields in stream order.
    auto Tie() { return std::tie(reserved, channel, stage, index); }
    // Used by Save and operator==, while Load fills the fields through the overload above; a
    // reordering in one alone would make stored records load into the wrong fields.
    auto Tie() const { return std::tie(reserved, channel, stage, index); }

    wxDECLARE_DYNAMIC_CLASS(CGraphInfo);
};

inline bool CGraphInfo::operator==(const CGraphInfo& o) const
{
    return Tie() == o.Tie();
}

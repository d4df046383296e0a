#pragma once

#include <cstdint>

#include <wx/string.h>

#include "model/CGlobalInfo.h"
#include "model/CVscpInfo.h"

namespace sonvia {
class LeReader;
class LeWriter;

inline constexpr int kNameLength = 12;

// Fills 12 bytes from text: at most 12 characters in the 8-bit code page, blank padded.
void EncodeName(const wxString& text, uint8_t (&cells)[kNameLength]);
// All 12 bytes as text, trailing blanks and NULs included.
wxString DecodeName(const uint8_t (&cells)[kNameLength]);

void WriteNameCells(LeWriter& w, const uint8_t (&cells)[kNameLength]);
void ReadNameCells(LeReader& r, uint8_t (&cells)[kNameLength]);

// The 95-byte form of a name or a password: address, limits, 12 character cells, length
// (a loaded length is clamped into 0..12).
void SaveNameRecord(wxOutputStream& out, const CVscpInfo& vscp, const CGlobalInfo& global,
                    const uint8_t (&cells)[kNameLength], int32_t length);
void LoadNameRecord(wxInputStream& in, CVscpInfo& vscp, CGlobalInfo& global, uint8_t (&cells)[kNameLength],
                    int32_t& length);

// A stored text length is trusted only within 0..12.
inline int32_t ClampNameLength(int32_t length)
{
    return length < 0 ? 0 : (length > kNameLength ? kNameLength : length);
}
} // namespace sonvia

// A twelve-character text parameter (device, preset or scene name).
class CBaseName : public wxObject {
public:
    CBaseName() = default;
    CBaseName(const CVscpInfo& vscp, const CGlobalInfo& global, const char* twelve);
    CBaseName(const CBaseName& other) : wxObject() { Copy(other); }
    CBaseName& operator=(const CBaseName& other)
    {
        Copy(other);
        return *this;
    }

    void Copy(const CBaseName& other);
    void CopyText(const CBaseName& other);
    void SetName(const wxString& name);
    wxString GetName() const;

    // 95-byte form: address, limits, 12 character cells, length.
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);

    CVscpInfo VscpInfo;
    CGlobalInfo GlobalInfo;
    uint8_t text[sonvia::kNameLength] = {};
    int32_t length = sonvia::kNameLength;

    static constexpr int kStreamSize = 95;

private:
    wxDECLARE_DYNAMIC_CLASS(CBaseName);
};

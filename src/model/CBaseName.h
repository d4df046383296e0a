#pragma once

#include <cstdint>
#include <cstring>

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

namespace sonvia {

// The fields and 95-byte stream form shared by names and the password. A copy takes the
// address, the limits, the length clamped into 0..12 and the first `length` cells, or
// all twelve where Text::kCopiesAllCells.
template <typename Text>
class NameRecord : public wxObject {
public:
    NameRecord(const NameRecord& other) : wxObject() { CopyFrom(other); }
    NameRecord& operator=(const NameRecord& other)
    {
        CopyFrom(other);
        return *this;
    }
    void Copy(const Text& other) { CopyFrom(other); }

    void SetName(const wxString& name) { EncodeName(name, text); }
    wxString GetName() const { return DecodeName(text); }

    // 95-byte form: address, limits, 12 character cells, length.
    void Save(wxOutputStream& out) const { SaveNameRecord(out, VscpInfo, GlobalInfo, text, length); }
    void Load(wxInputStream& in) { LoadNameRecord(in, VscpInfo, GlobalInfo, text, length); }

    CVscpInfo VscpInfo;
    CGlobalInfo GlobalInfo;
    uint8_t text[kNameLength] = {};
    int32_t length = kNameLength;

    static constexpr int kStreamSize = 95;

protected:
    NameRecord() = default;
    NameRecord(const CVscpInfo& vscp, const CGlobalInfo& global) : VscpInfo(vscp), GlobalInfo(global) {}

    // The length and the cells it covers; memmove: a name may be copied onto itself.
    void CopyCells(const NameRecord& other)
    {
        length = ClampNameLength(other.length);
        std::memmove(text, other.text, Text::kCopiesAllCells ? sizeof text : static_cast<size_t>(length));
    }

private:
    void CopyFrom(const NameRecord& other)
    {
        VscpInfo = other.VscpInfo;
        GlobalInfo = other.GlobalInfo;
        CopyCells(other);
    }
};

} // namespace sonvia

// A twelve-character text parameter (device, preset or scene name).
class CBaseName : public sonvia::NameRecord<CBaseName> {
public:
    static constexpr bool kCopiesAllCells = false;

    CBaseName() = default;
    CBaseName(const CVscpInfo& vscp, const CGlobalInfo& global, const char* twelve);

    // The length and the cells it covers; address and limits stay.
    void CopyText(const CBaseName& other) { CopyCells(other); }

private:
    wxDECLARE_DYNAMIC_CLASS(CBaseName);
};

#pragma once

#include <cstdint>

#include <wx/colour.h>
#include <wx/object.h>
#include <wx/string.h>

#include "model/CLevel.h"
#include "model/CParEqArray.h"

class wxInputStream;
class wxOutputStream;

// What a loudspeaker array owns itself: type, name, colour, its input level block and its
// EQ bank. Embedded in the array shape; the array editor works on the members directly.
class CArrayDeviceData : public wxObject {
public:
    static constexpr int32_t kType = 260;
    static constexpr int32_t kMagic = 0x020ECC22;
    static constexpr int32_t kVersion = 1010;
    static constexpr int kNameBytes = 12;
    // Magic, version, type, name, colour, then the level block and the EQ bank.
    static constexpr int kFileSize = 28 + CLevel::kStreamSize + CStaticEqArray::kStreamSize;

    // Type 260, "ARRAY", light grey, blocks of zeros; new arrays copy Defaults() instead.
    CArrayDeviceData();
    CArrayDeviceData(const wxString& name, const wxColour& colour, const CLevel& level, const CStaticEqArray& eq);

    // The data every new array starts from: "Array", (180, 180, 180), the level block and
    // EQ bank on the member loudspeakers' input 1 registers.
    static const CArrayDeviceData& Defaults();

    void Set(int32_t type, const wxString& name, const wxColour& colour, const CLevel& level, const CStaticEqArray& eq);

    // The array data file; false when the stream took less than the whole file.
    bool Save(wxOutputStream& out) const;
    // Reads what Save wrote, magic and version unchecked; of every parameter only the value
    // is taken, held to its limits. A file shorter than kFileSize, a type other than 260 or
    // a band count outside 0 to 7 changes nothing and gives -1, else 0.
    int Load(wxInputStream& in);

    int32_t m_type = kType;
    wxString m_name;
    wxColour m_colour;
    CLevel m_level;
    CStaticEqArray m_eq;

private:
    wxDECLARE_DYNAMIC_CLASS(CArrayDeviceData);
};

/*
 * Holds a loudspeaker array's own data, supplies the defaults for new arrays, and writes and reads
 * it as a file of fixed size. The helpers at the top build the default level block and EQ bank,
 * which Defaults keeps in one shared object. Save writes the header fields and then the two
 * blocks, and Load reads them in the same order. Load works on local copies and assigns the
 * members at the very end, so a rejected file leaves the array untouched.
 */
#include "devices/array/CArrayDeviceData.h"

#include <array>
#include <vector>

#include <wx/mstream.h>
#include <wx/stream.h>

#include "util/CodePage.h"
#include "util/LeStream.h"
#include "util/NameText.h"

wxIMPLEMENT_DYNAMIC_CLASS(CArrayDeviceData, wxObject);

namespace {

// Strips spaces only, at both ends; a name made up of nothing but spaces becomes empty.
wxString TrimBlanks(const wxString& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == wxString::npos)
        return wxString();
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Input 1 of the member loudspeakers: level on page 0x0100, static EQ on page 0x0108.
constexpr int kLevelPage = 0x0100;
constexpr int kEqPage = 0x0108;

CBaseData Param(int page, int reg, int kind, int min, int max, int value, uint8_t flags)
{
    // CGlobalInfo takes the maximum before the minimum, the reverse of this function's own order,
    // and the one flags value fills two of its arguments.
    return CBaseData(CVscpInfo(page, reg, 1), CGlobalInfo(1, flags, flags, kind, max, min), value);
}

CLevel DefaultLevel()
{
    return CLevel(CGlobalInfo(1, 1, 1, 1, 0, 0), CGraphInfo(0, 0, 0, 0), Param(kLevelPage, 0, 2, 0, 150, 150, 0),
                  Param(kLevelPage, 1, 2, 0, 180, 150, 1), Param(kLevelPage, 2, 1, 0, 1, 0, 1),
                  Param(kLevelPage, 3, 2, 0, 1, 0, 0));
}

CStaticEqArray DefaultEq()
{
    std::array<CParEqArray, CStaticEqArray::kTableBands> bands;
    for (int k = 0; k < CStaticEqArray::kTableBands; ++k) {
        // A band has a stride of six registers, so band 2 starts at register 12. The arguments
        // below follow the constructor's order and not the register order: the second one uses r +
        // 3, the fourth r + 1.
        const int r = 6 * k;
        bands[static_cast<size_t>(k)] =
            CParEqArray(CGlobalInfo(1, 1, 1, 2, 0, 0), CGraphInfo(0, 0, 4, k), Param(kEqPage, r, 2, 0, 13, 0, 1),
                        Param(kEqPage, r + 3, 2, 0, 220, 120, 1), Param(kEqPage, r + 2, 2, 0, 59, 19, 1),
                        Param(kEqPage, r + 1, 2, 1, 152, 76, 1), Param(kEqPage, r + 4, 2, 0, 1, 1, 1),
                        Param(kEqPage, r + 5, 2, 0, 12, 0, 1), Param(kEqPage, 4, 2, 0, 1, 0, 1));
    }
    // Registers 42 and 43 come right after those of a seventh band, 36 to 41. Minimum and maximum
    // are both 0, so clamping always brings these two parameters back to 0.
    return CStaticEqArray(CGlobalInfo(1, 1, 1, 2, 0, 0), CGraphInfo(0, 0, 4, 0), Param(kEqPage, 42, 1, 0, 0, 0, 1),
                          Param(kEqPage, 43, 1, 0, 0, 0, 1), bands);
}

} // namespace

CArrayDeviceData::CArrayDeviceData() : m_name("ARRAY"), m_colour(192, 192, 192) {}

CArrayDeviceData::CArrayDeviceData(const wxString& name, const wxColour& colour, const CLevel& level,
                                   const CStaticEqArray& eq)
{
    Set(kType, name, colour, level, eq);
}

const CArrayDeviceData& CArrayDeviceData::Defaults()
{
    // Built on the first call and shared by all callers after that, so a new array has to copy it.
    static const CArrayDeviceData defaults("Array", wxColour(180, 180, 180, 255), DefaultLevel(), DefaultEq());
    return defaults;
}

void CArrayDeviceData::Set(int32_t type, const wxString& name, const wxColour& colour, const CLevel& level,
                           const CStaticEqArray& eq)
{
    // The type is stored unchecked, but Load accepts only kType, so an array saved with another
    // type cannot be read back.
    m_type = type;
    m_name = name;
    m_colour = colour;
    m_level.Copy(level);
    m_eq.Copy(eq);
}

bool CArrayDeviceData::Save(wxOutputStream& out) const
{
    sonvia::LeWriter w(out);
    w.I32(kMagic);
    w.I32(kVersion);
    w.I32(m_type);
    // Windows-1252, one byte a character: twelve characters are twelve bytes.
    const std::string name = sonvia::ToCp1252(sonvia::PadName12(TrimBlanks(m_name)));
    w.Bytes(std::span(reinterpret_cast<const uint8_t*>(name.data()), kNameBytes));
    w.U8(m_colour.Red());
    w.U8(m_colour.Green());
    w.U8(m_colour.Blue());
    w.U8(m_colour.Alpha());
    // Stops before the blocks if the header could not be written; the final IsOk covers the blocks
    // themselves.
    if (!w.Ok())
        return false;
    m_level.Save(out);
    m_eq.Save(out);
    return out.IsOk();
}

int CArrayDeviceData::Load(wxInputStream& in)
{
    // Reading the full size up front catches a short file before anything is decoded. Bytes beyond
    // kFileSize stay in the stream.
    std::vector<uint8_t> bytes(kFileSize);
    if (!in.ReadAll(bytes.data(), bytes.size()))
        return -1;
    wxMemoryInputStream file(bytes.data(), bytes.size());
    sonvia::LeReader r(file);
    // Magic and version are read just to move on to the type.
    r.I32();
    r.I32();
    const int32_t type = r.I32();
    std::array<uint8_t, kNameBytes> name{};
    r.Bytes(name);
    const uint8_t red = r.U8(), green = r.U8(), blue = r.U8(), alpha = r.U8();
    // The locals begin as copies of the members because loading replaces only the parameter
    // values; the limits that Clamp applies below are those the array already has.
    CLevel level(m_level);
    level.Load(file);
    CStaticEqArray eq(m_eq);
    eq.Load(file);

    // Another type or more bands than the bank holds: not an array file this program can use.
    if (type != kType || eq.BandCount < 0 || eq.BandCount > CStaticEqArray::kBandSlots)
        return -1;
    // With the limits of DefaultLevel, a stored 200 for the first level parameter becomes 150.
    for (CBaseData* p : {&level.Gain, &level.Level, &level.Mute, &level.Pol, &eq.BankParam1, &eq.BankParam2})
        p->Clamp();
    for (CParEqArray& band : eq.Bands)
        for (CBaseData* p : {&band.Type, &band.Freq, &band.Band, &band.Gain, &band.Flat, &band.Slope, &band.Enable})
            p->Clamp();

    // From here on nothing can reject the file, so the members change together or not at all.
    m_type = type;
    m_name = TrimBlanks(sonvia::FromCp1252(reinterpret_cast<const char*>(name.data()), name.size()));
    m_colour.Set(red, green, blue, alpha);
    m_level = level;
    m_eq = eq;
    return 0;
}

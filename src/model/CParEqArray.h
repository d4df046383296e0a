#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/PresetBlock.h"
#include "model/TableBlock.h"

// One band of a loudspeaker array's equaliser: the six members of a channel's EQ band and
// the editor's own Enable mark. The array's bands never go to a device themselves, so the
// block has no image, messages or clamping: it copies and streams only.
class CParEqArray : public sonvia::TableBlock<CParEqArray, 0> {
public:
    static constexpr int kStreamSize = 364;

    CParEqArray() = default;
    CParEqArray(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& freq,
                const CBaseData& band, const CBaseData& gain, const CBaseData& flat, const CBaseData& slope,
                const CBaseData& enable)
    {
        Assign(header, display, {&type, &freq, &band, &gain, &flat, &slope, &enable});
    }

    // The head and the values of the parameters; false on a short stream, which changes nothing.
    bool Load(wxInputStream& in) { return LoadWhole(in); }

    CBaseData Type;
    CBaseData Freq;
    CBaseData Band;
    CBaseData Gain;
    CBaseData Flat;
    CBaseData Slope;
    CBaseData Enable;

private:
    wxDECLARE_DYNAMIC_CLASS(CParEqArray);
};

template <>
struct sonvia::BlockTable<CParEqArray> {
    static constexpr std::array<ParamField<CParEqArray>, 7> kFields{{
        {&CParEqArray::Type, -1, 1, -1, 0, 0},
        {&CParEqArray::Freq, -1, 1, -1, 0, 0},
        {&CParEqArray::Band, -1, 1, -1, 0, 0},
        {&CParEqArray::Gain, -1, 1, -1, 0, 0},
        {&CParEqArray::Flat, -1, 1, -1, 0, 0},
        {&CParEqArray::Slope, -1, 1, -1, 0, 0},
        {&CParEqArray::Enable, -1, 1, -1, 0, 0},
    }};
};

// The EQ bank of a loudspeaker array: the count of bands in use, two bank parameters and
// seven band slots, of which the array editor uses bands 1 to 5. Its stream is the EQ part
// of the array data file; its preset document is "peqarray", which leaves Enable alone.
class CStaticEqArray : public sonvia::TableBlock<CStaticEqArray, 0>, public sonvia::PresetBlock<CStaticEqArray> {
public:
    static constexpr int kBandSlots = 7;
    static constexpr int kTableBands = 5;
    static constexpr int kStreamSize = 2681;
    static constexpr const char* kProcType = "peqarray";
    // The clipboard's custom format for the document text.
    static constexpr const char* kClipboardFormat = "zwx_processor_arraypeq";

    CStaticEqArray() = default;
    // Bands 1 to 5 come from the first five table entries; slots 6 and 7 stay default.
    CStaticEqArray(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bankParam1,
                   const CBaseData& bankParam2, std::span<const CParEqArray> bands);

    // Head, count and values as stored; false on a short stream, which changes nothing.
    bool Load(wxInputStream& in) { return LoadWhole(in); }

    int32_t BandCount = 0;
    CBaseData BankParam1;
    CBaseData BankParam2;
    std::array<CParEqArray, kBandSlots> Bands;

private:
    wxDECLARE_DYNAMIC_CLASS(CStaticEqArray);
};

template <>
struct sonvia::BlockTable<CStaticEqArray> {
    static constexpr std::array<ParamField<CStaticEqArray>, 2> kFields{{
        {&CStaticEqArray::BankParam1, -1, 1, -1, 0, 0},
        {&CStaticEqArray::BankParam2, -1, 1, -1, 0, 0},
    }};
    static constexpr auto kCount = &CStaticEqArray::BandCount;
    static constexpr std::tuple kParts{
        Bands<CStaticEqArray, CParEqArray, CStaticEqArray::kBandSlots>{&CStaticEqArray::Bands, 0, false}};
};

extern template class sonvia::PresetBlock<CStaticEqArray>;

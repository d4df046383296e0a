#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "model/BlockIo.h"
#include "util/Bits.h"
#include "util/LeStream.h"

namespace sonvia {

// One parameter of a block as a row of its table: the member, its register and wire
// width, and its bit field in the block's packed words. A block's rows stand in member
// order, so the same table drives streaming, copying, clamping, messages and packing.
template <typename B>
struct ParamField {
    CBaseData B::*member;
    int reg;    // register inside the block's page; -1: no message reaches it
    int bytes;  // value bytes on the wire (1 or 4)
    int word;   // packed word index; -1: not packed
    int pos;
    int width;
};

template <typename B>
using ParamFields = std::span<const ParamField<B>>;

// The same, where the block alone names the type (a table converts to it).
template <typename B>
using Fields = std::type_identity_t<ParamFields<B>>;

struct NoRecordParts {
    void operator()(const uint32_t*) const {}
};

template <typename B>
void CopyParams(B& to, const B& from, ParamFields<B> fields)
{
    for (const auto& f : fields)
        (to.*f.member).Copy(from.*f.member);
}

template <typename B>
void CopyParamValues(B& to, const B& from, ParamFields<B> fields)
{
    for (const auto& f : fields)
        (to.*f.member).value = (from.*f.member).value;
}

template <typename B>
void SetParamsModified(B& block, ParamFields<B> fields, uint8_t flag)
{
    for (const auto& f : fields)
        (block.*f.member).GlobalInfo.modified = flag;
}

template <typename B>
void SaveParams(const B& block, ParamFields<B> fields, wxOutputStream& out)
{
    for (const auto& f : fields)
        (block.*f.member).Save(out);
}

template <typename B>
void LoadParams(B& block, ParamFields<B> fields, wxInputStream& in)
{
    for (const auto& f : fields)
        (block.*f.member).Load(in);
}

template <typename B>
bool ClampParams(B& block, ParamFields<B> fields)
{
    bool changed = false;
    for (const auto& f : fields)
        changed |= (block.*f.member).Clamp();
    return changed;
}

// Stores the message value in the parameter at register `reg`; false when none is there.
template <typename B>
bool ApplyParam(B& block, ParamFields<B> fields, int reg, const RegisterMessage& msg)
{
    for (const auto& f : fields) {
        if (f.reg >= 0 && f.reg == reg) {
            (block.*f.member).value = msg.Value(f.bytes);
            return true;
        }
    }
    return false;
}

template <typename B>
void PackParams(const B& block, ParamFields<B> fields, uint32_t* words)
{
    for (const auto& f : fields) {
        if (f.word >= 0)
            PackInto(words[f.word], f.pos, f.width, (block.*f.member).value);
    }
}

template <typename B>
void UnpackParams(B& block, ParamFields<B> fields, const uint32_t* words)
{
    for (const auto& f : fields) {
        if (f.word >= 0)
            (block.*f.member).value = static_cast<int32_t>(UnpackBits(words[f.word], f.pos, f.width));
    }
}

// The common bodies of a block that is a head, its table and then nested parts (meters)
// named by member pointer; each part has Copy, CopyValues, SetModified, Save and Load.
template <typename B, typename... P>
void CopyBlock(B& to, const B& from, Fields<B> fields, P B::*... parts)
{
    to.GlobalInfo = from.GlobalInfo;
    to.GraphInfo = from.GraphInfo;
    CopyParams(to, from, fields);
    ((to.*parts).Copy(from.*parts), ...);
}

template <typename B, typename... P>
void CopyBlockValues(B& to, const B& from, Fields<B> fields, P B::*... parts)
{
    CopyParamValues(to, from, fields);
    ((to.*parts).CopyValues(from.*parts), ...);
}

template <typename B, typename... P>
void SetBlockModified(B& block, Fields<B> fields, uint8_t flag, P B::*... parts)
{
    block.GlobalInfo.modified = flag;
    SetParamsModified(block, fields, flag);
    ((block.*parts).SetModified(flag), ...);
}

template <typename B, typename... P>
void SaveBlock(const B& block, Fields<B> fields, wxOutputStream& out, P B::*... parts)
{
    SaveHead(out, block.GlobalInfo, block.GraphInfo);
    SaveParams(block, fields, out);
    ((block.*parts).Save(out), ...);
}

template <typename B, typename... P>
void LoadBlock(B& block, Fields<B> fields, wxInputStream& in, P B::*... parts)
{
    LoadHead(in, block.GlobalInfo, block.GraphInfo);
    LoadParams(block, fields, in);
    ((block.*parts).Load(in), ...);
}

// Little-endian words of an image region, in and out.
template <size_t N>
void ReadWords(const uint8_t* region, uint32_t (&words)[N])
{
    for (size_t i = 0; i < N; ++i)
        words[i] = GetLe32(region + 4 * i);
}

template <size_t N>
void WriteWords(uint8_t* region, const uint32_t (&words)[N])
{
    for (size_t i = 0; i < N; ++i)
        PutLe32(region + 4 * i, words[i]);
}

// Packs the table into an image record of N little-endian words; `more` may add fields of
// nested parts to the words before they are written back. Unowned bits keep their contents.
template <size_t N, typename B, typename F = NoRecordParts>
void PackRecord(const B& block, Fields<B> fields, uint8_t* record, F&& more = {})
{
    uint32_t words[N];
    ReadWords(record, words);
    PackParams(block, fields, words);
    more(words);
    WriteWords(record, words);
}

template <size_t N, typename B, typename F = NoRecordParts>
void UnpackRecord(B& block, Fields<B> fields, const uint8_t* record, F&& more = {})
{
    uint32_t words[N];
    ReadWords(record, words);
    UnpackParams(block, fields, words);
    more(words);
}

// A bank: the head, a count of bands in use, the bank's own parameters and an array of
// bands. The bands are always all copied and streamed, whatever the count says.
template <typename B, typename Band, size_t N>
struct BankLayout {
    int32_t B::*count;
    ParamFields<B> params;
    std::array<Band, N> B::*bands;
};

template <typename B, typename Band, size_t N>
void CopyBank(B& to, const B& from, const BankLayout<B, Band, N>& bank)
{
    to.GlobalInfo = from.GlobalInfo;
    to.GraphInfo = from.GraphInfo;
    to.*bank.count = from.*bank.count;
    CopyParams(to, from, bank.params);
    for (size_t i = 0; i < N; ++i)
        (to.*bank.bands)[i].Copy((from.*bank.bands)[i]);
}

// Values only; the count, headers and descriptors stay. The bands need CopyValues.
template <typename B, typename Band, size_t N>
void CopyBankValues(B& to, const B& from, const BankLayout<B, Band, N>& bank)
{
    CopyParamValues(to, from, bank.params);
    for (size_t i = 0; i < N; ++i)
        (to.*bank.bands)[i].CopyValues((from.*bank.bands)[i]);
}

// The bands need SetModified.
template <typename B, typename Band, size_t N>
void SetBankModified(B& block, const BankLayout<B, Band, N>& bank, uint8_t flag)
{
    block.GlobalInfo.modified = flag;
    SetParamsModified(block, bank.params, flag);
    for (Band& band : block.*bank.bands)
        band.SetModified(flag);
}

template <typename B, typename Band, size_t N>
void SaveBank(const B& block, const BankLayout<B, Band, N>& bank, wxOutputStream& out)
{
    SaveHead(out, block.GlobalInfo, block.GraphInfo);
    SaveInt(out, block.*bank.count);
    SaveParams(block, bank.params, out);
    for (const Band& band : block.*bank.bands)
        band.Save(out);
}

template <typename B, typename Band, size_t N>
void LoadBank(B& block, const BankLayout<B, Band, N>& bank, wxInputStream& in)
{
    LoadHead(in, block.GlobalInfo, block.GraphInfo);
    block.*bank.count = LoadInt(in);
    LoadParams(block, bank.params, in);
    for (Band& band : block.*bank.bands)
        band.Load(in);
}

// The bank's parameters and every band; the count is left as it is.
template <typename B, typename Band, size_t N>
bool ClampBank(B& block, const BankLayout<B, Band, N>& bank)
{
    bool changed = ClampParams(block, bank.params);
    for (Band& band : block.*bank.bands)
        changed |= band.ClampValues();
    return changed;
}

// A bank's image region: one word with the bank's fields, then each band's record
// (Band::kSetupSize bytes, through the band's PackSetup). Unowned bits are kept.
template <typename B, typename Band, size_t N>
void PackBankRegion(const B& block, const BankLayout<B, Band, N>& bank, uint8_t* region)
{
    PackRecord<1>(block, bank.params, region);
    for (size_t i = 0; i < N; ++i)
        (block.*bank.bands)[i].PackSetup(region + 4 + Band::kSetupSize * i);
}

template <typename B, typename Band, size_t N>
void UnpackBankRegion(B& block, const BankLayout<B, Band, N>& bank, const uint8_t* region)
{
    UnpackRecord<1>(block, bank.params, region);
    for (size_t i = 0; i < N; ++i)
        (block.*bank.bands)[i].UnpackSetup(region + 4 + Band::kSetupSize * i);
}

} // namespace sonvia

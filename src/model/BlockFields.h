#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "model/BlockIo.h"
#include "util/Bits.h"
#include "util/LeStream.h"

namespace sonvia {

// Names one parameter of a block: a member, or one element of a member pair.
template <typename B>
struct ParamRef {
    constexpr ParamRef(CBaseData B::*one) : single(one) {}
    constexpr ParamRef(CBaseData (B::*both)[2], int index) : pair(both), slot(index) {}

    CBaseData& Of(B& block) const { return single ? block.*single : (block.*pair)[slot]; }
    const CBaseData& Of(const B& block) const { return single ? block.*single : (block.*pair)[slot]; }

    CBaseData B::*single = nullptr;
    CBaseData (B::*pair)[2] = nullptr;
    int slot = 0;
};

// One parameter of a block as a row of its table: the member, its register and wire
// width, and its bit field in the block's image words. A block's rows stand in stream
// order, so the same table drives streaming, copying, clamping, messages and packing.
template <typename B>
struct ParamField {
    ParamRef<B> member;
    int reg;    // register inside the block's page; -1: no message reaches it
    int bytes;  // value bytes on the wire (1 or 4)
    int word;   // image word index; -1: not packed
    int pos;
    int width;
};

template <typename B>
using ParamFields = std::span<const ParamField<B>>;

// The same, where the block alone names the type (a table converts to it).
template <typename B>
using Fields = std::type_identity_t<ParamFields<B>>;

template <typename B>
void CopyParamValues(B& to, const B& from, Fields<B> fields)
{
    for (const auto& f : fields)
        f.member.Of(to).value = f.member.Of(from).value;
}

template <typename B>
void SetParamsModified(B& block, Fields<B> fields, uint8_t flag)
{
    for (const auto& f : fields)
        f.member.Of(block).GlobalInfo.modified = flag;
}

template <typename B>
void SaveParams(const B& block, Fields<B> fields, wxOutputStream& out)
{
    for (const auto& f : fields)
        f.member.Of(block).Save(out);
}

template <typename B>
void LoadParams(B& block, Fields<B> fields, wxInputStream& in)
{
    for (const auto& f : fields)
        f.member.Of(block).Load(in);
}

template <typename B>
bool ClampParams(B& block, Fields<B> fields)
{
    bool changed = false;
    for (const auto& f : fields)
        changed |= f.member.Of(block).Clamp();
    return changed;
}

// Stores the message value in the parameter at register `reg`; false when none is there.
template <typename B>
bool ApplyParam(B& block, Fields<B> fields, int reg, const RegisterMessage& msg)
{
    for (const auto& f : fields) {
        if (f.reg >= 0 && f.reg == reg) {
            f.member.Of(block).value = msg.Value(f.bytes);
            return true;
        }
    }
    return false;
}

// The table's fields into the little-endian words of `image`; other bits keep their contents.
template <typename B>
void PackParams(const B& block, Fields<B> fields, std::span<uint8_t> image)
{
    for (const auto& f : fields) {
        if (f.word < 0)
            continue;
        uint8_t* at = image.subspan(4 * static_cast<size_t>(f.word), 4).data();
        uint32_t word = GetLe32(at);
        PackInto(word, f.pos, f.width, f.member.Of(block).value);
        PutLe32(at, word);
    }
}

template <typename B>
void UnpackParams(B& block, Fields<B> fields, std::span<const uint8_t> image)
{
    for (const auto& f : fields) {
        if (f.word < 0)
            continue;
        const uint32_t word = GetLe32(image.subspan(4 * static_cast<size_t>(f.word), 4).data());
        f.member.Of(block).value = static_cast<int32_t>(UnpackBits(word, f.pos, f.width));
    }
}

} // namespace sonvia

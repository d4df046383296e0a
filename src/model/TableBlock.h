#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <tuple>
#include <vector>

#include <wx/mstream.h>

#include "model/BlockFields.h"

namespace sonvia {

// A nested block of B at `offset` of B's image. With `firstRegister` >= 0 the registers of
// B from there on are the nested block's, counted from its register 0.
template <typename B, typename P>
struct Nested {
    P B::*member;
    size_t offset;
    int firstRegister = -1;
    bool clamped = false;
};

// Bands of one kind, packed one after another from `offset`.
template <typename B, typename P, size_t N>
struct Bands {
    std::array<P, N> B::*member;
    size_t offset;
    bool clamped = true;
};

// What block B is made of, given by a specialisation next to the block:
//   kFields  the parameter rows in stream order (required);
//   kParts   a tuple of Nested and Bands rows in stream order, after the parameters;
//   kCount   an int32_t member streamed between the head and the parameters.
template <typename B>
struct BlockTable;

namespace detail {

template <typename B, typename P>
constexpr size_t Count(const Nested<B, P>&)
{
    return 1;
}
template <typename B, typename P, size_t N>
constexpr size_t Count(const Bands<B, P, N>&)
{
    return N;
}

template <typename Blk, typename B, typename P>
auto& At(Blk& block, const Nested<B, P>& part, size_t)
{
    return block.*part.member;
}
template <typename Blk, typename B, typename P, size_t N>
auto& At(Blk& block, const Bands<B, P, N>& part, size_t i)
{
    return (block.*part.member)[i];
}

template <typename B, typename P>
constexpr size_t OffsetOf(const Nested<B, P>& part, size_t)
{
    return part.offset;
}
template <typename B, typename P, size_t N>
constexpr size_t OffsetOf(const Bands<B, P, N>& part, size_t i)
{
    return part.offset + i * P::kImageBytes;
}

template <typename B, typename P>
constexpr size_t EndOf(const Nested<B, P>& part)
{
    return part.offset + P::kImageBytes;
}
template <typename B, typename P, size_t N>
constexpr size_t EndOf(const Bands<B, P, N>& part)
{
    return part.offset + N * P::kImageBytes;
}

template <typename B>
constexpr bool HasParts = requires { BlockTable<B>::kParts; };
template <typename B>
constexpr bool HasCount = requires { BlockTable<B>::kCount; };

// f(part) for each row of kParts.
template <typename B, typename F>
void ForEachPart(F&& f)
{
    if constexpr (HasParts<B>)
        std::apply([&](const auto&... part) { (f(part), ...); }, BlockTable<B>::kParts);
}

// Every field and nested block lies inside an image of `bytes`.
template <typename B>
consteval bool FitsImage(size_t bytes)
{
    for (const auto& f : BlockTable<B>::kFields) {
        if (f.word >= 0 && 4 * static_cast<size_t>(f.word) + 4 > bytes)
            return false;
    }
    if constexpr (HasParts<B>) {
        return std::apply([&](const auto&... part) { return ((EndOf(part) <= bytes) && ...); },
                          BlockTable<B>::kParts);
    }
    return true;
}

} // namespace detail

// Base of a block whose parameters are described by its BlockTable: gives the operations
// that only walk the table. A block with other rules hides the operation with its own. A
// block of no image bytes lives in files only: it takes no messages and is not clamped.
// Copying a block copies everything: head, parameters with descriptors, nested blocks.
template <typename B, size_t ImageBytes>
class TableBlock : public wxObject {
public:
    static constexpr size_t kImageBytes = ImageBytes;
    using Image = std::span<uint8_t, ImageBytes>;
    using ConstImage = std::span<const uint8_t, ImageBytes>;

    void Copy(const B& other) { Self() = other; }

    // Values only; heads, descriptors and any count stay.
    void CopyValues(const B& other)
    {
        CopyParamValues(Self(), other, Table::kFields);
        detail::ForEachPart<B>([&](const auto& part) {
            for (size_t i = 0; i < detail::Count(part); ++i)
                detail::At(Self(), part, i).CopyValues(detail::At(other, part, i));
        });
    }

    void SetModified(uint8_t flag)
    {
        GlobalInfo.modified = flag;
        SetParamsModified(Self(), Table::kFields, flag);
        EachNested([flag](auto& nested) { nested.SetModified(flag); });
    }

    void Save(wxOutputStream& out) const
    {
        SaveHead(out, GlobalInfo, GraphInfo);
        if constexpr (detail::HasCount<B>)
            SaveInt(out, Self().*Table::kCount);
        SaveParams(Self(), Table::kFields, out);
        detail::ForEachPart<B>([&](const auto& part) {
            for (size_t i = 0; i < detail::Count(part); ++i)
                detail::At(Self(), part, i).Save(out);
        });
    }

    // Takes the head and the count as streamed, and only the values of the parameters.
    void Load(wxInputStream& in)
    {
        LoadHead(in, GlobalInfo, GraphInfo);
        if constexpr (detail::HasCount<B>)
            Self().*Table::kCount = LoadInt(in);
        LoadParams(Self(), Table::kFields, in);
        EachNested([&in](auto& nested) { nested.Load(in); });
    }

    // The parameters and the nested blocks marked clamped; true when any value changed.
    bool ClampValues()
        requires(ImageBytes > 0)
    {
        bool changed = ClampParams(Self(), Table::kFields);
        detail::ForEachPart<B>([&](const auto& part) {
            for (size_t i = 0; part.clamped && i < detail::Count(part); ++i)
                changed |= detail::At(Self(), part, i).ClampValues();
        });
        return changed;
    }

    // The parameter at register `reg` (or a nested block's, from its first register on)
    // takes the message value; false when none is there.
    bool ApplyRegister(int reg, const RegisterMessage& msg)
        requires(ImageBytes > 0)
    {
        if (ApplyParam(Self(), Table::kFields, reg, msg))
            return true;
        bool applied = false;
        detail::ForEachPart<B>([&](const auto& part) {
            if constexpr (requires { part.firstRegister; }) {
                if (!applied && part.firstRegister >= 0 && reg >= part.firstRegister)
                    applied = (Self().*part.member).ApplyRegister(reg - part.firstRegister, msg);
            }
        });
        return applied;
    }

    void ApplyMessage(const RegisterMessage& msg)
        requires(ImageBytes > 0)
    {
        ApplyRegister(msg.Reg(), msg);
    }

    // The block's fields into its image at `at`; bits that no field owns keep their contents.
    void PackImage(Image at) const
        requires(ImageBytes > 0)
    {
        static_assert(detail::FitsImage<B>(ImageBytes));
        PackParams(Self(), Table::kFields, at);
        detail::ForEachPart<B>([&](const auto& part) {
            for (size_t i = 0; i < detail::Count(part); ++i) {
                const auto& nested = detail::At(Self(), part, i);
                nested.PackImage(Slice<std::remove_cvref_t<decltype(nested)>>(at, detail::OffsetOf(part, i)));
            }
        });
    }

    void UnpackImage(ConstImage at)
        requires(ImageBytes > 0)
    {
        static_assert(detail::FitsImage<B>(ImageBytes));
        UnpackParams(Self(), Table::kFields, at);
        detail::ForEachPart<B>([&](const auto& part) {
            for (size_t i = 0; i < detail::Count(part); ++i) {
                auto& nested = detail::At(Self(), part, i);
                nested.UnpackImage(Slice<std::remove_cvref_t<decltype(nested)>>(at, detail::OffsetOf(part, i)));
            }
        });
    }

    // f(CBaseData&) for every parameter in stream order, those of nested blocks included.
    template <typename F>
    void ForEachParam(F&& f)
    {
        for (const auto& row : Table::kFields)
            f(row.member.Of(Self()));
        EachNested([&f](auto& nested) { nested.ForEachParam(f); });
    }

    // Row k of the table; nullptr outside it.
    CBaseData* Param(int k)
    {
        return k >= 0 && static_cast<size_t>(k) < Table::kFields.size() ? &Table::kFields[k].member.Of(Self())
                                                                           : nullptr;
    }
    const CBaseData* Param(int k) const { return const_cast<TableBlock*>(this)->Param(k); }

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;

protected:
    TableBlock() = default;

    // Load for a stream that may end early: B::kStreamSize bytes are read first, and only a
    // whole record is taken; on a short stream the block stays as it was and the result is false.
    bool LoadWhole(wxInputStream& in)
    {
        std::vector<uint8_t> bytes(B::kStreamSize);
        if (!in.ReadAll(bytes.data(), bytes.size()))
            return false;
        wxMemoryInputStream record(bytes.data(), bytes.size());
        B read(Self());
        read.TableBlock::Load(record);
        Self() = read;
        return true;
    }

    // The head, then the parameters in row order.
    void Assign(const CGlobalInfo& header, const CGraphInfo& display, std::initializer_list<const CBaseData*> params)
    {
        GlobalInfo = header;
        GraphInfo = display;
        int k = 0;
        for (const CBaseData* p : params)
            Param(k++)->Copy(*p);
    }

    // A message to a bank of bands: band reg / P::kRegisters takes it when below `addressed`.
    template <typename P, size_t N>
    static bool RouteToBand(std::array<P, N>& bands, int addressed, const RegisterMessage& msg)
    {
        const int band = msg.Reg() / P::kRegisters;
        if (band >= addressed || band >= static_cast<int>(N))
            return false;
        bands[band].ApplyMessage(msg);
        return true;
    }

private:
    using Table = BlockTable<B>;

    B& Self() { return static_cast<B&>(*this); }
    const B& Self() const { return static_cast<const B&>(*this); }

    template <typename F>
    void EachNested(F&& f)
    {
        detail::ForEachPart<B>([&](const auto& part) {
            for (size_t i = 0; i < detail::Count(part); ++i)
                f(detail::At(Self(), part, i));
        });
    }

    template <typename P, typename T>
    static auto Slice(std::span<T, ImageBytes> at, size_t offset)
    {
        return std::span<T, P::kImageBytes>(at.subspan(offset, P::kImageBytes));
    }
};

} // namespace sonvia

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <tuple>

#include "model/BlockIo.h"
#include "model/CComp.h"
#include "model/CDelay.h"
#include "model/CDynamicEq.h"
#include "model/CLevel.h"
#include "model/CRouting.h"
#include "model/CStaticEq.h"
#include "model/CVum.h"
#include "model/CXover.h"
#include "util/LeStream.h"

// What the channels of every family share. A channel is a list of member blocks that
// differ in kind and order; ChannelLayout walks such a list for the operations whose logic
// is the same in all of them (copies, flags, message routing, record packing, streams).
namespace sonvia {

// Bytes a block owns in a channel record.
template <typename B>
inline constexpr size_t kBlockRecordBytes = 0;
template <>
inline constexpr size_t kBlockRecordBytes<CRouting> = 4;
template <>
inline constexpr size_t kBlockRecordBytes<CLevel> = 4;
template <>
inline constexpr size_t kBlockRecordBytes<CVum> = 4;
template <>
inline constexpr size_t kBlockRecordBytes<CComp> = CComp::kRecordSize;
template <>
inline constexpr size_t kBlockRecordBytes<CStaticEq> = CStaticEq::kSetupSize;
template <>
inline constexpr size_t kBlockRecordBytes<CDynamicEq> = CDynamicEq::kRegionSize;
template <>
inline constexpr size_t kBlockRecordBytes<CDelay> = 12;
template <>
inline constexpr size_t kBlockRecordBytes<CXover> = 4 * CXover::kFilters;

// Packs into the word at `at`, keeping the bits the packer does not own.
template <typename F>
void PackWordAt(std::span<uint8_t, 4> at, F&& pack)
{
    uint32_t word = GetLe32(at.data());
    pack(word);
    PutLe32(at.data(), word);
}

// Value copies; the descriptors stay.
inline void CopyBlockValues(CLevel& to, const CLevel& from)
{
    to.Gain.value = from.Gain.value;
    to.Level.value = from.Level.value;
    to.Mute.value = from.Mute.value;
    to.Pol.value = from.Pol.value;
}
inline void CopyBlockValues(CRouting& to, const CRouting& from)
{
    to.Routing.value = from.Routing.value;
}
inline void CopyBlockValues(CDelay& to, const CDelay& from)
{
    to.Dly.value = from.Dly.value;
    to.DUnit.value = from.DUnit.value;
    to.Temp.value = from.Temp.value;
    to.TUnit.value = from.TUnit.value;
    to.Hum.value = from.Hum.value;
    to.MaxDly.value = from.MaxDly.value;
}
template <typename B>
void CopyBlockValues(B& to, const B& from)
{
    to.CopyValues(from);
}

// A block's fields in its part of a channel record; packing keeps the bits of the record
// that the block does not own.
inline void PackBlock(const CRouting& b, std::span<uint8_t, 4> at)
{
    PackWordAt(at, [&](uint32_t& w) { b.PackWord(w); });
}
inline void PackBlock(const CLevel& b, std::span<uint8_t, 4> at)
{
    PackWordAt(at, [&](uint32_t& w) { b.PackWord(w); });
}
inline void PackBlock(const CVum& b, std::span<uint8_t, 4> at)
{
    PackWordAt(at, [&](uint32_t& w) { b.PackWord(w); });
}
inline void PackBlock(const CComp& b, std::span<uint8_t, kBlockRecordBytes<CComp>> at)
{
    b.PackSetup(at.data());
}
inline void PackBlock(const CStaticEq& b, std::span<uint8_t, kBlockRecordBytes<CStaticEq>> at)
{
    b.PackSetup(at.data());
}
inline void PackBlock(const CDynamicEq& b, std::span<uint8_t, kBlockRecordBytes<CDynamicEq>> at)
{
    b.PackRegion(at.data());
}
inline void PackBlock(const CDelay& b, std::span<uint8_t, kBlockRecordBytes<CDelay>> at)
{
    uint32_t w[3] = {GetLe32(at.data()), GetLe32(at.data() + 4), GetLe32(at.data() + 8)};
    b.PackWords(w[0], w[1], w[2]);
    for (size_t i = 0; i < 3; ++i)
        PutLe32(at.data() + 4 * i, w[i]);
}
inline void PackBlock(const CXover& b, std::span<uint8_t, kBlockRecordBytes<CXover>> at)
{
    for (size_t i = 0; i < CXover::kFilters; ++i)
        PackWordAt(at.subspan(4 * i).first<4>(), [&](uint32_t& w) { b.Filters[i].PackWord(w); });
}

inline void UnpackBlock(CRouting& b, std::span<const uint8_t, 4> at)
{
    b.UnpackWord(GetLe32(at.data()));
}
inline void UnpackBlock(CLevel& b, std::span<const uint8_t, 4> at)
{
    b.UnpackWord(GetLe32(at.data()));
}
inline void UnpackBlock(CVum& b, std::span<const uint8_t, 4> at)
{
    b.UnpackWord(GetLe32(at.data()));
}
inline void UnpackBlock(CComp& b, std::span<const uint8_t, kBlockRecordBytes<CComp>> at)
{
    b.UnpackSetup(at.data());
}
inline void UnpackBlock(CStaticEq& b, std::span<const uint8_t, kBlockRecordBytes<CStaticEq>> at)
{
    b.UnpackSetup(at.data());
}
inline void UnpackBlock(CDynamicEq& b, std::span<const uint8_t, kBlockRecordBytes<CDynamicEq>> at)
{
    b.UnpackRegion(at.data());
}
inline void UnpackBlock(CDelay& b, std::span<const uint8_t, kBlockRecordBytes<CDelay>> at)
{
    b.UnpackWords(GetLe32(at.data()), GetLe32(at.data() + 4), GetLe32(at.data() + 8));
}
inline void UnpackBlock(CXover& b, std::span<const uint8_t, kBlockRecordBytes<CXover>> at)
{
    for (size_t i = 0; i < CXover::kFilters; ++i)
        b.Filters[i].UnpackWord(GetLe32(at.data() + 4 * i));
}

// No parameter message addresses the block.
inline constexpr int kNoMessages = -1;

// One member block of a channel: the member, the block number of the messages it takes
// and where its fields start in the channel's setup record.
template <typename Channel, typename Block>
struct BlockSlot {
    Block Channel::*member;
    int messageBlock;
    size_t recordOffset;
};

template <typename Channel, typename Block>
constexpr BlockSlot<Channel, Block> Slot(Block Channel::*member, int messageBlock, size_t recordOffset)
{
    return {member, messageBlock, recordOffset};
}

// The member blocks of a channel in member order, which is also their stream order. The
// channel has a `GlobalInfo` and a `GraphInfo` head of its own and a setup record of
// `Channel::kRecordSize` bytes.
template <typename Channel, typename... Blocks>
class ChannelLayout {
public:
    using Record = std::span<uint8_t, Channel::kRecordSize>;
    using ConstRecord = std::span<const uint8_t, Channel::kRecordSize>;

    // A block that does not fit in the record stops the constant evaluation of the layout.
    constexpr explicit ChannelLayout(BlockSlot<Channel, Blocks>... slots) : m_slots(slots...)
    {
        ((slots.recordOffset + kBlockRecordBytes<Blocks> <= Channel::kRecordSize
              ? void()
              : throw std::out_of_range("block outside the channel record")),
         ...);
    }

    // The head, then every member from the block given for it, in member order.
    void Set(Channel& ch, const CGlobalInfo& head, const CGraphInfo& graph, const Blocks&... blocks) const
    {
        ch.GlobalInfo = head;
        ch.GraphInfo = graph;
        std::apply([&](const auto&... s) { ((ch.*s.member).Copy(blocks), ...); }, m_slots);
    }
    void Copy(Channel& to, const Channel& from) const
    {
        to.GlobalInfo = from.GlobalInfo;
        to.GraphInfo = from.GraphInfo;
        ForEach([&](const auto& s) { (to.*s.member).Copy(from.*s.member); });
    }
    void CopyValues(Channel& to, const Channel& from) const
    {
        ForEach([&](const auto& s) { CopyBlockValues(to.*s.member, from.*s.member); });
    }
    void SetModified(Channel& ch, uint8_t flag) const
    {
        ch.GlobalInfo.modified = flag;
        ForEach([&](const auto& s) { (ch.*s.member).SetModified(flag); });
    }
    // To the block the message's block byte names; a block no member takes is ignored.
    void ApplyMessage(Channel& ch, const RegisterMessage& msg) const
    {
        ForEach([&](const auto& s) {
            if (s.messageBlock != kNoMessages && s.messageBlock == msg.Block())
                (ch.*s.member).ApplyMessage(msg);
        });
    }
    void PackSetup(const Channel& ch, Record record) const
    {
        ForEach([&](const auto& s) { PackBlock(ch.*s.member, Part(record, s)); });
    }
    void UnpackSetup(Channel& ch, ConstRecord record) const
    {
        ForEach([&](const auto& s) { UnpackBlock(ch.*s.member, Part(record, s)); });
    }
    void Save(const Channel& ch, wxOutputStream& out) const
    {
        SaveHead(out, ch.GlobalInfo, ch.GraphInfo);
        ForEach([&](const auto& s) { (ch.*s.member).Save(out); });
    }
    // `loadBlock` (block&) reads one block from `in`, in member order, after the head.
    template <typename LoadBlock>
    void Load(Channel& ch, wxInputStream& in, LoadBlock&& loadBlock) const
    {
        LoadHead(in, ch.GlobalInfo, ch.GraphInfo);
        ForEach([&](const auto& s) { loadBlock(ch.*s.member); });
    }
    void Load(Channel& ch, wxInputStream& in) const
    {
        Load(ch, in, [&](auto& block) { block.Load(in); });
    }

    // Each member block of the channel in member order, for a family whose stream puts
    // more than the head before the blocks.
    template <typename Ch, typename F>
    void ForEachBlock(Ch& ch, F&& f) const
    {
        ForEach([&](const auto& s) { f(ch.*s.member); });
    }

private:
    // The block's own bytes of the record.
    template <typename Byte, typename Block>
    static auto Part(std::span<Byte, Channel::kRecordSize> record, const BlockSlot<Channel, Block>& s)
    {
        return record.subspan(s.recordOffset).template first<kBlockRecordBytes<Block>>();
    }

    template <typename F>
    void ForEach(F&& f) const
    {
        std::apply([&](const auto&... s) { (f(s), ...); }, m_slots);
    }

    std::tuple<BlockSlot<Channel, Blocks>...> m_slots;
};

// A channel of any family whose member blocks its layout lists: `Channel::Layout()`
// returns the channel's ChannelLayout. The channel adds its own limits check, its export
// and, where it reads a block differently, its own Load.
template <typename Channel, size_t RecordSize>
class LayoutChannel : public wxObject {
public:
    static constexpr size_t kRecordSize = RecordSize;
    using Record = std::span<uint8_t, kRecordSize>;
    using ConstRecord = std::span<const uint8_t, kRecordSize>;

    void Copy(const Channel& other)
    {
        if (&other != &Self())
            Channel::Layout().Copy(Self(), other);
    }
    // Values only; headers and descriptors stay.
    void CopyValues(const Channel& other) { Channel::Layout().CopyValues(Self(), other); }
    void SetModified(uint8_t flag) { Channel::Layout().SetModified(Self(), flag); }
    // Routes by the block byte of the message.
    void ApplyMessage(const RegisterMessage& msg) { Channel::Layout().ApplyMessage(Self(), msg); }

    // The channel's record of the setup image.
    void PackSetup(Record record) const { Channel::Layout().PackSetup(Self(), record); }
    void UnpackSetup(ConstRecord record) { Channel::Layout().UnpackSetup(Self(), record); }

    void Save(wxOutputStream& out) const { Channel::Layout().Save(Self(), out); }
    void Load(wxInputStream& in) { Channel::Layout().Load(Self(), in); }

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;

protected:
    LayoutChannel() = default;
    LayoutChannel(const LayoutChannel&) : wxObject() {}
    LayoutChannel& operator=(const LayoutChannel&) { return *this; }

private:
    Channel& Self() { return static_cast<Channel&>(*this); }
    const Channel& Self() const { return static_cast<const Channel&>(*this); }
};

} // namespace sonvia

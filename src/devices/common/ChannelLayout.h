#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <tuple>

#include "devices/common/NameWords.h"
#include "model/BlockIo.h"
#include "model/CGlobalInfo.h"
#include "model/CGraphInfo.h"

// What the channels of every family share. A channel is a list of member blocks that
// differ in kind and order; ChannelLayout walks such a list for the operations whose logic
// is the same in all of them (copies, flags, message routing, record packing, streams).
namespace sonvia {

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
// `Channel::kRecordSize` bytes; each block packs its `kImageBytes` at its offset.
template <typename Channel, typename... Blocks>
class ChannelLayout {
public:
    using Record = std::span<uint8_t, Channel::kRecordSize>;
    using ConstRecord = std::span<const uint8_t, Channel::kRecordSize>;

    // A block that does not fit in the record stops the constant evaluation of the layout.
    constexpr explicit ChannelLayout(BlockSlot<Channel, Blocks>... slots) : m_slots(slots...)
    {
        ((slots.recordOffset + Blocks::kImageBytes <= Channel::kRecordSize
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
        ForEach([&](const auto& s) { (to.*s.member).CopyValues(from.*s.member); });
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
        ForEach([&](const auto& s) { (ch.*s.member).PackImage(Part(record, s)); });
    }
    void UnpackSetup(Channel& ch, ConstRecord record) const
    {
        ForEach([&](const auto& s) { (ch.*s.member).UnpackImage(Part(record, s)); });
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
        return record.subspan(s.recordOffset).template first<Block::kImageBytes>();
    }

    template <typename F>
    void ForEach(F&& f) const
    {
        std::apply([&](const auto&... s) { (f(s), ...); }, m_slots);
    }

    std::tuple<BlockSlot<Channel, Blocks>...> m_slots;
};

// How a channel's setup record holds the channel's `Name`: not at all, or its twelve
// characters at the start, taken back as they are or as SetNameChars takes them (a length
// of 0 becomes 12).
enum class RecordName { None, Chars, CharsFillLength };

// A channel of any family whose member blocks its layout lists: `Channel::Layout()`
// returns the channel's ChannelLayout. A channel with a name keeps it in `Name`, saved
// after the head and before the blocks. The channel adds its own limits check, its export
// and, where it reads a block differently, its own Load.
template <typename Channel, size_t RecordSize, RecordName kRecordName = RecordName::None>
class LayoutChannel : public wxObject {
public:
    static constexpr size_t kRecordSize = RecordSize;
    using Record = std::span<uint8_t, kRecordSize>;
    using ConstRecord = std::span<const uint8_t, kRecordSize>;

    void Copy(const Channel& other)
    {
        if (&other == &Self())
            return;
        if constexpr (kNamed)
            Self().Name.Copy(other.Name);
        Channel::Layout().Copy(Self(), other);
    }
    // Values only; headers, names and descriptors stay.
    void CopyValues(const Channel& other) { Channel::Layout().CopyValues(Self(), other); }
    void SetModified(uint8_t flag)
    {
        if constexpr (kNamed)
            Self().Name.GlobalInfo.modified = flag;
        Channel::Layout().SetModified(Self(), flag);
    }
    // Routes by the block byte of the message; no message reaches the name.
    void ApplyMessage(const RegisterMessage& msg) { Channel::Layout().ApplyMessage(Self(), msg); }

    // The channel's record of the setup image.
    void PackSetup(Record record) const
    {
        if constexpr (kNamed)
            std::memcpy(record.data(), Self().Name.text, kNameLength);
        Channel::Layout().PackSetup(Self(), record);
    }
    void UnpackSetup(ConstRecord record)
    {
        if constexpr (kRecordName == RecordName::CharsFillLength)
            SetNameChars(Self().Name, record.template first<kNameLength>());
        else if constexpr (kNamed)
            std::memcpy(Self().Name.text, record.data(), kNameLength);
        Channel::Layout().UnpackSetup(Self(), record);
    }

    void Save(wxOutputStream& out) const
    {
        if constexpr (kNamed) {
            SaveHead(out, GlobalInfo, GraphInfo);
            Self().Name.Save(out);
            Channel::Layout().ForEachBlock(Self(), [&](const auto& block) { block.Save(out); });
        } else {
            Channel::Layout().Save(Self(), out);
        }
    }
    // Takes the heads and the values; every parameter keeps its descriptor.
    void Load(wxInputStream& in)
    {
        if constexpr (kNamed) {
            LoadHead(in, GlobalInfo, GraphInfo);
            Self().Name.Load(in);
            Channel::Layout().ForEachBlock(Self(), [&](auto& block) { block.Load(in); });
        } else {
            Channel::Layout().Load(Self(), in);
        }
    }

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;

protected:
    static constexpr bool kNamed = kRecordName != RecordName::None;

    LayoutChannel() = default;
    LayoutChannel(const LayoutChannel&) : wxObject() {}
    LayoutChannel& operator=(const LayoutChannel&) { return *this; }

private:
    Channel& Self() { return static_cast<Channel&>(*this); }
    const Channel& Self() const { return static_cast<const Channel&>(*this); }
};

} // namespace sonvia

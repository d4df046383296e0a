#pragma once

#include <cstddef>
#include <cstdint>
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

// What the core's input and output channels share. Both are a list of member blocks that
// differ in kind and order; ChannelLayout walks such a list for the operations whose logic
// is the same in both (copies, flags, message routing, record packing, streams).
namespace sonvia::core {

// Packs into the word at `at`, keeping the bits the packer does not own.
template <typename F>
void PackWordAt(uint8_t* at, F&& pack)
{
    uint32_t word = GetLe32(at);
    pack(word);
    PutLe32(at, word);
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

// A block's fields in a channel record starting at `at`; packing keeps the bits of the
// record that the block does not own.
inline void PackBlock(const CRouting& b, uint8_t* at)
{
    PackWordAt(at, [&](uint32_t& w) { b.PackWord(w); });
}
inline void PackBlock(const CLevel& b, uint8_t* at)
{
    PackWordAt(at, [&](uint32_t& w) { b.PackWord(w); });
}
inline void PackBlock(const CVum& b, uint8_t* at)
{
    PackWordAt(at, [&](uint32_t& w) { b.PackWord(w); });
}
inline void PackBlock(const CComp& b, uint8_t* at)
{
    b.PackSetup(at);
}
inline void PackBlock(const CStaticEq& b, uint8_t* at)
{
    b.PackSetup(at);
}
inline void PackBlock(const CDynamicEq& b, uint8_t* at)
{
    b.PackRegion(at);
}
inline void PackBlock(const CDelay& b, uint8_t* at)
{
    uint32_t w[3] = {GetLe32(at), GetLe32(at + 4), GetLe32(at + 8)};
    b.PackWords(w[0], w[1], w[2]);
    for (int i = 0; i < 3; ++i)
        PutLe32(at + 4 * i, w[i]);
}
inline void PackBlock(const CXover& b, uint8_t* at)
{
    for (int i = 0; i < CXover::kFilters; ++i)
        PackWordAt(at + 4 * i, [&](uint32_t& w) { b.Filters[i].PackWord(w); });
}

inline void UnpackBlock(CRouting& b, const uint8_t* at)
{
    b.UnpackWord(GetLe32(at));
}
inline void UnpackBlock(CLevel& b, const uint8_t* at)
{
    b.UnpackWord(GetLe32(at));
}
inline void UnpackBlock(CVum& b, const uint8_t* at)
{
    b.UnpackWord(GetLe32(at));
}
inline void UnpackBlock(CComp& b, const uint8_t* at)
{
    b.UnpackSetup(at);
}
inline void UnpackBlock(CStaticEq& b, const uint8_t* at)
{
    b.UnpackSetup(at);
}
inline void UnpackBlock(CDynamicEq& b, const uint8_t* at)
{
    b.UnpackRegion(at);
}
inline void UnpackBlock(CDelay& b, const uint8_t* at)
{
    b.UnpackWords(GetLe32(at), GetLe32(at + 4), GetLe32(at + 8));
}
inline void UnpackBlock(CXover& b, const uint8_t* at)
{
    for (int i = 0; i < CXover::kFilters; ++i)
        b.Filters[i].UnpackWord(GetLe32(at + 4 * i));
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
// channel has a `GlobalInfo` and a `GraphInfo` head of its own.
template <typename Channel, typename... Blocks>
class ChannelLayout {
public:
    constexpr explicit ChannelLayout(BlockSlot<Channel, Blocks>... slots) : m_slots(slots...) {}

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
    void PackSetup(const Channel& ch, uint8_t* record) const
    {
        ForEach([&](const auto& s) { PackBlock(ch.*s.member, record + s.recordOffset); });
    }
    void UnpackSetup(Channel& ch, const uint8_t* record) const
    {
        ForEach([&](const auto& s) { UnpackBlock(ch.*s.member, record + s.recordOffset); });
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

    // Each member block of the channel in member order.
    template <typename Ch, typename F>
    void ForEachBlock(Ch& ch, F&& f) const
    {
        ForEach([&](const auto& s) { f(ch.*s.member); });
    }

private:
    template <typename F>
    void ForEach(F&& f) const
    {
        std::apply([&](const auto&... s) { (f(s), ...); }, m_slots);
    }

    std::tuple<BlockSlot<Channel, Blocks>...> m_slots;
};

} // namespace sonvia::core

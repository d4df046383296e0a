#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <wx/stream.h>

#include "devices/DeviceCodes.h"
#include "util/LeStream.h"

namespace sonvia {

// Whether a loaded band or filter count indexes an array of `slots` entries.
inline bool CountWithin(int32_t count, size_t slots)
{
    return count >= 0 && static_cast<size_t>(count) <= slots;
}

// The body of a preset stream, read whole before anything is applied: the fixed head up
// to and including the two channel counts, then what the counts say follows.
class StreamBody {
public:
    // The channel counts the family can hold.
    struct Limits {
        int32_t maxInputs;
        int32_t maxOutputs;
    };

    explicit StreamBody(Limits limits) : m_limits(limits) {}

    // Reads `head` bytes, takes the counts at `countsOffset` (input count, then output
    // count), then the rest that `tail(inputs, outputs)` sizes. A sonvia::LoadResult:
    // kLoadOk, or the reason the body is unusable.
    template <typename Tail>
    int Read(wxInputStream& in, size_t head, size_t countsOffset, Tail tail)
    {
        if (!Append(in, head))
            return kLoadEndedEarly;
        inputs = static_cast<int32_t>(GetLe32(bytes.data() + countsOffset));
        outputs = static_cast<int32_t>(GetLe32(bytes.data() + countsOffset + 4));
        if (!CountOk(inputs, m_limits.maxInputs) || !CountOk(outputs, m_limits.maxOutputs))
            return kLoadCorrupt;
        return Append(in, tail(inputs, outputs)) ? kLoadOk : kLoadEndedEarly;
    }

    std::vector<uint8_t> bytes;
    int inputs = 0;
    int outputs = 0;

private:
    static bool CountOk(int32_t count, int32_t max) { return count >= 1 && count <= max; }

    bool Append(wxInputStream& in, size_t n)
    {
        const size_t start = bytes.size();
        bytes.resize(start + n);
        return in.ReadAll(bytes.data() + start, n);
    }

    Limits m_limits;
};

} // namespace sonvia

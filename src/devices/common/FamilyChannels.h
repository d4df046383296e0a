#pragma once

#include <algorithm>
#include <cstdint>

// What the device data of every family with a configuration block and input and output
// channels does the same way. `D` has `Modified`, `Config`, `InputCount`, `OutputCount`,
// `Inputs`, `Outputs`, `kMaxChannels` and `UsedInputs`/`UsedOutputs`.
namespace sonvia {

// A channel count as loops may use it: within 0 and the family's channel count.
template <typename D>
int UsedChannels(int32_t count)
{
    return static_cast<int>(std::clamp<int32_t>(count, 0, D::kMaxChannels));
}

template <typename D>
void ResetChannelCounts(D& d)
{
    d.Modified = 1;
    d.InputCount = D::kMaxChannels;
    d.OutputCount = D::kMaxChannels;
}

// The configuration and the channels in use.
template <typename D>
void SetModifiedChannels(D& d, bool flag)
{
    const uint8_t f = flag ? 1 : 0;
    d.Modified = f;
    d.Config.SetModified(f);
    for (int i = 0; i < d.UsedInputs(); ++i)
        d.Inputs[i].SetModified(f);
    for (int j = 0; j < d.UsedOutputs(); ++j)
        d.Outputs[j].SetModified(f);
}

// Clamps the channels in use; true when a value changed.
template <typename D>
bool ClampChannels(D& d)
{
    bool changed = false;
    for (int i = 0; i < d.UsedInputs(); ++i)
        changed = d.Inputs[i].ClampValues() || changed;
    for (int j = 0; j < d.UsedOutputs(); ++j)
        changed = d.Outputs[j].ClampValues() || changed;
    return changed;
}

} // namespace sonvia

#pragma once

#include <algorithm>
#include <cstdint>

// What the device data of every family with a configuration block and input and output
// channels does the same way. `D` has `Modified`, `Config`, `InputCount`, `OutputCount`,
// `Inputs`, `Outputs`, `kMaxChannels` (or `kMaxInputs` and `kMaxOutputs` where the two
// sides differ) and `UsedInputs`/`UsedOutputs`.
namespace sonvia {

template <typename D>
constexpr int32_t MaxInputs()
{
    if constexpr (requires { D::kMaxInputs; })
        return D::kMaxInputs;
    else
        return D::kMaxChannels;
}

template <typename D>
constexpr int32_t MaxOutputs()
{
    if constexpr (requires { D::kMaxOutputs; })
        return D::kMaxOutputs;
    else
        return D::kMaxChannels;
}

// A channel count as loops may use it: within 0 and the family's channel count.
template <typename D>
int UsedChannels(int32_t count)
{
    return static_cast<int>(std::clamp<int32_t>(count, 0, D::kMaxChannels));
}
template <typename D>
int UsedInputChannels(int32_t count)
{
    return static_cast<int>(std::clamp<int32_t>(count, 0, MaxInputs<D>()));
}
template <typename D>
int UsedOutputChannels(int32_t count)
{
    return static_cast<int>(std::clamp<int32_t>(count, 0, MaxOutputs<D>()));
}

template <typename D>
void ResetChannelCounts(D& d)
{
    d.Modified = 1;
    d.InputCount = MaxInputs<D>();
    d.OutputCount = MaxOutputs<D>();
}

// The factory-defaults step: the set (when there is one) copied over the device, then the
// modified flags and the type code, the latter also when no set was copied.
template <typename D>
void LoadFactoryCopy(D& d, const D* set, int type, bool modified)
{
    if (set != nullptr)
        d.Copy(*set);
    d.SetModifiedAll(modified);
    d.SetType(type);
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

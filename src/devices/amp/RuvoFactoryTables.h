#pragma once

#include "devices/FactoryTree.h"

// The amplifiers' factory parameter sets as data trees. A set's tree has the blocks
// "cfg" (Name, Password and the 24 configuration parameters), "dev" (PresetName,
// PresetStatus, PresetKind and the six channel-pair fields), "in1".."in4" and
// "out1".."out4". An input holds its Name and the blocks "level", "routing", "meter",
// "comp" (with its "meter"), "seq" (bands "b0".."b4") and "delay"; an output its Name and
// "delay", "xover" (filters "f0", "f1"), "seq", "deq" (bands with "inmeter" and
// "gainmeter"), "level", "meter" and "comp".
namespace sonvia {

// Set 1 to 6: type 70, 71, 72, each at access level 0 and at any other level.
enum class RuvoSet { Set1, Set2, Set3, Set4, Set5, Set6 };

struct RuvoSetTree {
    BlockNode tree;
    int inputs = 4;
    int outputs = 4;
};

// Built on first use, read only afterwards.
const RuvoSetTree& RuvoFactoryTree(RuvoSet set);

inline constexpr int kRuvoChannels = 4;
inline constexpr int kRuvoFactoryPresets = 1;
inline constexpr int kRuvoUserPresets = 16;

} // namespace sonvia

#pragma once

#include "devices/FactoryTree.h"

// The loudspeakers' factory parameter sets as data trees. The tree of a set has the
// blocks "cfg" (configuration: Name, Password and the 23 Cfg parameters), "dev"
// (PresetName, PresetModified, PresetKind), "pwr" (ReductThresh0 ... Byp1), "in",
// "out1" and "out2"; a channel holds "level", "routing", "meter", "comp" (with its
// "meter"), "seq" (bands "b0".."b4"), "deq" (input; bands with "inmeter" and
// "gainmeter"), "delay" and "xover" (outputs; filters "f0", "f1").
namespace sonvia {

enum class CoreSet { Set1, Set2, Set3, CoreDemo, Line2Virtual, Line2Demo };

struct CoreSetTree {
    BlockNode tree;
    int inputs = 1;
    int outputs = 2;
};

// Built on first use, read only afterwards.
const CoreSetTree& CoreFactoryTree(CoreSet set);

inline constexpr int kCoreFactoryPresets = 3;
inline constexpr int kCoreUserPresets = 16;

} // namespace sonvia

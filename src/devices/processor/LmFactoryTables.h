#pragma once

#include "devices/FactoryTree.h"

// The processors' factory parameter sets as data trees. A set's tree has the blocks "cfg"
// (Name, Password and P0..P20), "dev" (PresetName, PresetStatus, PresetKind), "util"
// (blocks "rta", "ase", "mute1", "mute2", "ingang", "outgang"), "gang3" (the third
// ganging), "in1", "in2" and "out1".."out6". An input holds its Name and "level",
// "routing", "meter", "comp" (with its "meter"), "geq" (bands "b0".."b27"), "seq" (bands
// "b0".."b4"), "deq" (bands with "inmeter" and "gainmeter") and "delay"; an output its Name
// and "routing", "delay", "xover" (filters "f0", "f1"), "seq", "level", "meter", "comp".
namespace sonvia {

// Set 1 and 2: type 64 at access level 0 and above; set 3 and 4: type 65.
enum class LmSet { Set1, Set2, Set3, Set4 };

struct LmSetTree {
    BlockNode tree;
    int type = 64;
    int outputs = 4;
    // Preset entries 1..factoryPresets are the factory presets (kind 10); "FLAT" entries
    // from there up to flatKind3Last have kind 3, the rest kind 0.
    int factoryPresets = 14;
    int flatKind3Last = 0;
};

// Built on first use, read only afterwards.
const LmSetTree& LmFactoryTree(LmSet set);

inline constexpr int kLmInputs = 2;
inline constexpr int kLmOutputs = 6;

} // namespace sonvia

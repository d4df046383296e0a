#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "model/CBaseData.h"
#include "model/CGraphInfo.h"

// The factory parameter sets are written as data: tables of parameter rows grouped
// into a tree of named blocks, and tables of differences applied to such a tree by
// path. The device-data classes are then built from the finished tree.
namespace sonvia {

// Parameter classes of the factory rows (the `kind` of the limits); the program carries
// and saves them and never branches on them.
enum ParamKind : int {
    kKindNone = 0,
    // Level mutes; the loudspeakers' static-EQ bank parameters.
    kKindSwitch = 1,
    // The input chain, the configuration values and the texts.
    kKindInputChain = 2,
    // Amplifier and processor outputs; loudspeaker output level and mute; most registers.
    kKindOutputChain = 3,
    // The loudspeaker output chain.
    kKindSpeakerOutput = 9,
    // Meters, routing, power protection and the read-only registers.
    kKindReadOnly = 13,
};

// The widest value a field of `bits` bits carries: the limit of a value that a record,
// image or live word carries where the set gives no range of its own.
constexpr int FieldMax(int bits)
{
    return bits >= 31 ? std::numeric_limits<int32_t>::max() : (1 << bits) - 1;
}

// One parameter row: register inside its page, byte count, kind, the visible and
// editable flags, limits, default and the reserved limits field.
struct ParamRow {
    const char* name;
    int reg;
    int size;
    ParamKind kind;
    int visible;
    int editable;
    int min;
    int max;
    int value;
    int reserved = 0;
};

struct ParamNode {
    std::string name;
    CBaseData data;
    std::string text;  // the twelve characters of a name parameter
};

struct BlockNode {
    std::string name;
    CGlobalInfo head;
    CGraphInfo graph;
    std::vector<ParamNode> params;
    std::vector<BlockNode> blocks;

    // Lookups by name; a missing name is a fault of the tables and throws.
    const ParamNode& Param(const std::string& n) const;
    const BlockNode& Block(const std::string& n) const;
    const CBaseData& Data(const std::string& n) const { return Param(n).data; }

    // Number of parameters in the whole tree.
    int CountParams() const;
};

// Block header: modified 1, the given kind and flags, limits 0.
CGlobalInfo Header(ParamKind kind, int visible = 1, int editable = 1);

// A block of the given rows on one register page; registers are offset by regBase.
BlockNode MakeBlock(const std::string& name, int page, const CGlobalInfo& head, const CGraphInfo& graph,
                    const std::vector<ParamRow>& rows, int regBase = 0);

// A difference: the path names blocks and parameters by their names, separated by
// ".", where a segment ending in "*" matches every name with that prefix. The last
// segment may name a block (its header changes) or a parameter.
enum class Field { Kind, Flags, Range, Value, Stage, Text };

struct Patch {
    const char* path;
    Field field;
    int a = 0;  // kind, visible, min, value or stage
    int b = 0;  // editable or max
    const char* text = nullptr;
};

// Applies every patch in order; a patch that matches nothing throws.
void ApplyPatches(BlockNode& tree, const std::vector<Patch>& patches);

} // namespace sonvia

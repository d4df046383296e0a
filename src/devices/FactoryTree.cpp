/*
 * Builds trees of named parameter blocks from row tables, edits them by dotted path and looks
 * entries up by name. MakeBlock turns rows into a block; ApplyPatches splits each path and lets
 * Apply descend one segment per level until PatchBlock or PatchParam makes the change. Mistakes in
 * the tables, such as a path without a match, surface as std::logic_error. A name must not contain
 * a dot if a path is to reach it.
 */
#include "devices/FactoryTree.h"

#include <stdexcept>

namespace sonvia {

namespace {

bool SegmentMatches(const std::string& pattern, const std::string& name)
{
    // Only the part before the star is compared, so "Out*" matches "Out" and "Out12" but not "Ou",
    // and a lone "*" matches every name.
    if (!pattern.empty() && pattern.back() == '*')
        return name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == name;
}

// The result has at least one element, even for an empty path, so Apply can read parts[0] without
// a check.
std::vector<std::string> SplitPath(const char* path)
{
    std::vector<std::string> parts;
    std::string s(path);
    size_t start = 0;
    for (;;) {
        size_t dot = s.find('.', start);
        parts.push_back(s.substr(start, dot - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return parts;
}

// Handles the fields that blocks and parameters share. Value, Text and Stage throw when they
// arrive here, which is how a Value patch aimed at a block is caught.
void PatchLimits(CGlobalInfo& g, const Patch& p)
{
    switch (p.field) {
    case Field::Kind: g.kind = p.a; break;
    case Field::Flags:
        g.visible = static_cast<uint8_t>(p.a);
        g.editable = static_cast<uint8_t>(p.b);
        break;
    case Field::Range:
        g.min = p.a;
        g.max = p.b;
        break;
    default: throw std::logic_error("patch field does not apply");
    }
}

void PatchParam(ParamNode& param, const Patch& p)
{
    if (p.field == Field::Value)
        param.data.value = p.a;
    else if (p.field == Field::Text)
        param.text = p.text;
    else
        PatchLimits(param.data.GlobalInfo, p);
}

void PatchBlock(BlockNode& block, const Patch& p)
{
    if (p.field == Field::Stage)
        block.graph.stage = p.a;
    else
        PatchLimits(block.head, p);
}

// Returns how many nodes were changed below this one. Parameters are tried only at the last
// segment because they have no children, and a last segment that fits both a block and a parameter
// changes both.
int Apply(BlockNode& node, const std::vector<std::string>& parts, size_t level, const Patch& p)
{
    int hits = 0;
    const std::string& seg = parts[level];
    const bool last = level + 1 == parts.size();
    for (BlockNode& child : node.blocks) {
        if (!SegmentMatches(seg, child.name))
            continue;
        if (last) {
            PatchBlock(child, p);
            ++hits;
        } else {
            hits += Apply(child, parts, level + 1, p);
        }
    }
    if (last) {
        for (ParamNode& param : node.params) {
            if (SegmentMatches(seg, param.name)) {
                PatchParam(param, p);
                ++hits;
            }
        }
    }
    return hits;
}

} // namespace

// Searches this block's own parameters, not nested ones; the reference holds only while the params
// vector is unchanged.
const ParamNode& BlockNode::Param(const std::string& n) const
{
    for (const ParamNode& p : params) {
        if (p.name == n)
            return p;
    }
    throw std::logic_error("no parameter " + n + " in " + name);
}

const BlockNode& BlockNode::Block(const std::string& n) const
{
    for (const BlockNode& b : blocks) {
        if (b.name == n)
            return b;
    }
    throw std::logic_error("no block " + n + " in " + name);
}

int BlockNode::CountParams() const
{
    int n = static_cast<int>(params.size());
    for (const BlockNode& b : blocks)
        n += b.CountParams();
    return n;
}

CGlobalInfo Header(ParamKind kind, int visible, int editable)
{
    return CGlobalInfo(1, static_cast<uint8_t>(visible), static_cast<uint8_t>(editable), kind, 0, 0);
}

BlockNode MakeBlock(const std::string& name, int page, const CGlobalInfo& head, const CGraphInfo& graph,
                    const std::vector<ParamRow>& rows, int regBase)
{
    BlockNode b{name, head, graph, {}, {}};
    for (const ParamRow& r : rows) {
        // CGlobalInfo takes the maximum before the minimum, the reverse of the row's order. With
        // regBase 20, a row at register 3 ends up at register 23.
        CGlobalInfo limits(1, static_cast<uint8_t>(r.visible), static_cast<uint8_t>(r.editable), r.kind, r.max,
                           r.min, r.reserved);
        b.params.push_back({r.name, CBaseData(CVscpInfo(page, regBase + r.reg, r.size), limits, r.value), {}});
    }
    return b;
}

// Later patches overwrite earlier ones, so a wildcard can set a common value and a following patch
// an exception. If one throws, those before it stay applied.
void ApplyPatches(BlockNode& tree, const std::vector<Patch>& patches)
{
    for (const Patch& p : patches) {
        if (Apply(tree, SplitPath(p.path), 0, p) == 0)
            throw std::logic_error(std::string("patch matches nothing: ") + p.path);
    }
}

} // namespace sonvia
